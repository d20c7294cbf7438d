// Making the Win32 window: controls at their layout places and DPI, adapters for the page
// logic, events and keys to the controller.
#include "win32/main_window.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

#include "save/save_file.h"
#include "win32/dpi.h"
#include "win32/history_window.h"
#include "win32/off_thread.h"
#include "win32/questions.h"
#include "window/weapons/weapon_stock.h"
#include "window/window_actions.h"
#include "window/window_growth.h"
#include "window/window_layout.h"
#include "window/window_messages.h"
#include "window/window_roles.h"
#include "window/window_texts.h"

namespace velgarin {

namespace {

using layout::Kind;

constexpr wchar_t kClassName[] = L"VelgarinMainWindow";
constexpr UINT kRunPosted = WM_APP + 1;
constexpr UINT kFolderChanged = WM_APP + 2;
// The tab control's own room around a caption at 96 DPI, beside it and above and below it.
constexpr SIZE kTabPadding{6, 3};
// Sized and maximized by the user; the scroll bars show only while the client area is smaller
// than the layout.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL;

struct ControlClass {
    const wchar_t* name;
    DWORD style;
};

ControlClass class_of(Kind kind) {
    switch (kind) {
        case Kind::group:
            return {L"BUTTON", BS_GROUPBOX};
        case Kind::tab:
            return {WC_TABCONTROLW, 0};
        case Kind::label:
        case Kind::transparent_label:
            return {L"STATIC", SS_LEFT};
        case Kind::button:
            return {L"BUTTON", BS_PUSHBUTTON};
        case Kind::edit:
            return {L"EDIT", WS_BORDER | ES_AUTOHSCROLL};
        case Kind::list:
            return {L"LISTBOX", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT};
        case Kind::combo:
            return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL};
        case Kind::report:
            return {WC_LISTVIEWW, WS_BORDER | LVS_REPORT | LVS_SINGLESEL};
        case Kind::text_view:
            return {L"EDIT", WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL};
        case Kind::file_dialog:
            break;
    }
    return {nullptr, 0};
}

}  // namespace

Win32MainWindow::Win32MainWindow(CatalogueSource catalogue)
    : controller_(std::move(catalogue), *this) {
    const INITCOMMONCONTROLSEX common{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&common);
    register_owned_class<Win32MainWindow>(kClassName, program_icon());

    const SIZE frame = frame_size(layout::kClientWidth, layout::kClientHeight, kStyle, kLayoutDpi);
    window_ = ::CreateWindowExW(0, kClassName, wide(std::string(layout::kTitle)).c_str(), kStyle,
                                layout::kLeft, layout::kTop, frame.cx, frame.cy, nullptr, nullptr,
                                ::GetModuleHandleW(nullptr), this);
    create_controls();
    dpi_ = window_dpi(window_);
    place_on_screen();
    apply_dpi();
    make_adapters();
    make_filters_and_tips();
    // Set once: what it tells holds for every save.
    HWND help = control(layout::ControlId::help_text);
    ::SendMessageW(help, EM_SETLIMITTEXT, 0, 0);
    ::SetWindowTextW(help, wide(windows_lines(help_page_text())).c_str());
    controller_.attach(controls_);
    wire_events();
    ::DragAcceptFiles(window_, TRUE);
    // Run as administrator, the window takes a drop from Explorer (these three messages,
    // 0x0049 being WM_COPYGLOBALDATA) only when it says so.
    for (const UINT drop_message : {UINT{WM_DROPFILES}, UINT{WM_COPYDATA}, UINT{0x0049}})
        ::ChangeWindowMessageFilterEx(window_, drop_message, MSGFLT_ALLOW, nullptr);
    watch_ = std::make_unique<FileWatch>(window_, kFolderChanged);
    show_page(0);
}

Win32MainWindow::~Win32MainWindow() {
    watch_.reset();
    controller_.stop();
    if (font_)
        ::DeleteObject(font_);
}

HWND Win32MainWindow::control(layout::ControlId id) const {
    return handles_[static_cast<std::size_t>(id)];
}

// Every control is a child of the window itself at the place its parents' offsets add up
// to, so all their notifications reach this window; a tab page shows its controls only.
void Win32MainWindow::create_controls() {
    const auto rows = layout::controls();
    const std::vector<layout::ControlId> order = layout::tab_order();
    std::vector<POINT> origin(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const layout::Control& row = rows[i];
        POINT parent{0, 0};
        int page = row.page;
        if (row.parent != layout::ControlId::none) {
            const auto p = static_cast<std::size_t>(row.parent);
            parent = origin[p];
            if (page < 0)
                page = page_of_[p];
        }
        origin[i] = {parent.x + row.geometry.left, parent.y + row.geometry.top};
        page_of_.push_back(page);
        const ControlClass control_class = class_of(row.kind);
        if (!control_class.name) {
            handles_.push_back(nullptr);
            continue;
        }
        const int height = row.kind == Kind::combo ? row.geometry.height * 10 : row.geometry.height;
        const DWORD tab_stop =
            std::find(order.begin(), order.end(), row.id) != order.end() ? WS_TABSTOP : 0;
        HWND handle = ::CreateWindowExW(
            0, control_class.name, wide(std::string(row.text)).c_str(),
            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | control_class.style | tab_stop, origin[i].x,
            origin[i].y, row.geometry.width, height, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + i)),
            ::GetModuleHandleW(nullptr), nullptr);
        if (row.starts_disabled)
            ::EnableWindow(handle, FALSE);
        handles_.push_back(handle);
        if (row.kind == Kind::tab) {
            for (std::size_t tab = 0; tab < layout::kPageCaptions.size(); ++tab) {
                std::wstring caption = wide(std::string(layout::kPageCaptions[tab]));
                TCITEMW item{};
                item.mask = TCIF_TEXT;
                item.pszText = caption.data();
                ::SendMessageW(handle, TCM_INSERTITEMW, tab, reinterpret_cast<LPARAM>(&item));
            }
        }
        if (row.kind == Kind::report) {
            for (int column = 0; column < 2; ++column) {
                std::wstring title = wide(std::string(layout::kReportColumns[column]));
                LVCOLUMNW header{};
                header.mask = LVCF_TEXT | LVCF_WIDTH;
                header.cx = row.geometry.width / 2 - 2;
                header.pszText = title.data();
                ::SendMessageW(handle, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column),
                               reinterpret_cast<LPARAM>(&header));
            }
        }
    }
    // Tab follows the z-order: the controls Tab visits go on top, in its order.
    for (auto id = order.rbegin(); id != order.rend(); ++id)
        ::SetWindowPos(control(*id), HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The containers paint their whole area; they go beneath what they contain, the tab
    // control beneath everything. The tab control is first of Tab's round, and being last in
    // the z-order puts it there too: Tab goes from the last control round to it, then on.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].kind == Kind::group)
            ::SetWindowPos(handles_[i], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    ::SetWindowPos(control(layout::ControlId::tabs), HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE);
    // A '&' in a file name is shown, not taken for a keyboard mnemonic; a line the strip
    // cannot hold ends in an ellipsis, and its tooltip holds the whole text.
    const layout::Geometry& strip = layout::kMessageLine;
    status_ = ::CreateWindowExW(
        0, L"STATIC", L"",
        WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS | SS_NOTIFY, strip.left,
        strip.top, strip.width, strip.height, window_, nullptr, ::GetModuleHandleW(nullptr),
        nullptr);
    status_tip_ = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX, 0, 0, 0,
                                    0, window_, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    TOOLINFOW tool = tool_of(window_, status_);
    tool.lpszText = const_cast<wchar_t*>(L"");
    ::SendMessageW(status_tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The font at the window's DPI and every control at its place: at first, and again when the
// window moves to a screen of another scale.
void Win32MainWindow::apply_dpi() {
    HFONT font = window_font(dpi_);
    const auto rows = layout::controls();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!handles_[i])
            continue;
        // The room around a tab's caption grows with the font, as it would not by itself.
        if (rows[i].kind == Kind::tab)
            ::SendMessageW(handles_[i], TCM_SETPADDING, 0,
                           MAKELPARAM(scaled(kTabPadding.cx, dpi_), scaled(kTabPadding.cy, dpi_)));
        ::SendMessageW(handles_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        if (rows[i].kind == Kind::report) {
            for (int column = 0; column < 2; ++column) {
                ::SendMessageW(handles_[i], LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column),
                               scaled(rows[i].geometry.width / 2 - 2, dpi_));
            }
        }
    }
    ::SendMessageW(status_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    ::SendMessageW(status_tip_, TTM_SETMAXTIPWIDTH, 0, scaled(layout::kClientWidth, dpi_));
    for (const auto& [list, filter] : filters_)
        filter->set_font(font);
    if (tips_)
        tips_->set_max_width(scaled(layout::kClientWidth / 2, dpi_));
    if (font_)
        ::DeleteObject(font_);
    font_ = font;
    lay_out();
}

void Win32MainWindow::make_adapters() {
    for (const roles::EditRole& role : roles::kEdits) {
        edits_.push_back(std::make_unique<Win32EditBox>(control(role.control)));
        controls_.*role.role = edits_.back().get();
    }
    for (std::size_t a = 0; a < kBonusCount; ++a) {
        edits_.push_back(std::make_unique<Win32EditBox>(control(roles::kBonusBoxes[a])));
        controls_.bonuses[a] = edits_.back().get();
    }
    for (const roles::ListRole& role : roles::kLists) {
        lists_.push_back(std::make_unique<Win32ListBox>(control(role.control)));
        controls_.*role.role = lists_.back().get();
    }
    for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
        combos_.push_back(std::make_unique<Win32ComboBox>(control(roles::kEquipmentBoxes[e])));
        controls_.equipment[e] = combos_.back().get();
    }
    shown_general_name_ =
        std::make_unique<Win32Label>(control(layout::ControlId::shown_general_label));
    controls_.shown_general_name = shown_general_name_.get();
    report_ = std::make_unique<Win32ReportList>(control(roles::kWeaponStock));
    controls_.weapon_stock = report_.get();
    dialog_ = std::make_unique<Win32FileDialog>(window_, layout::kOpenFilter, L"LastSaveFolder");
    controls_.open_dialog = dialog_.get();
    // A general's build goes beside the save it came from, and comes from there.
    general_dialog_ = std::make_unique<Win32FileDialog>(
        window_, layout::kGeneralFileFilter, L"LastGeneralFolder", [this] {
            const std::string& save = controller_.state().chosen_file;
            return save.empty() ? std::string() : utf8_of(path_from_utf8(save).parent_path());
        });
    controls_.general_file_dialog = general_dialog_.get();
    fill_weapon_pool(*controls_.weapon_pool);
    // Digits only as the user types; the boxes' rule takes or refuses what a paste leaves.
    for (layout::ControlId id : roles::kNumberBoxes) {
        HWND box = control(id);
        ::SetWindowLongPtrW(box, GWL_STYLE, ::GetWindowLongPtrW(box, GWL_STYLE) | ES_NUMBER);
    }
}

void Win32MainWindow::wire_events() {
    auto on = [this](layout::ControlId id, int code, std::function<void()> handler) {
        handlers_[{static_cast<int>(id), code}] = std::move(handler);
    };
    on(layout::ControlId::open_button, BN_CLICKED, [this] { controller_.open_clicked(); });
    on(layout::ControlId::generals_list, LBN_SELCHANGE, [this] { controller_.general_selected(); });
    for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
        on(roles::kEquipmentBoxes[e], CBN_SELCHANGE,
           [this, e] { controller_.equipment_chosen(e); });
        on(roles::kEquipmentBoxes[e], CBN_DROPDOWN,
           [this, e] { fit_open_list(control(roles::kEquipmentBoxes[e])); });
    }
    for (const actions::EditRule& rule : actions::edit_rules())
        on(rule.control, EN_CHANGE, [this, &rule] { controller_.text_edited(rule); });
    for (const actions::Command& command : actions::commands()) {
        on(command.control, command.double_click ? LBN_DBLCLK : BN_CLICKED,
           [this, &command] { controller_.command(command); });
    }
}

void Win32MainWindow::while_writing(const std::function<void()>& write) {
    std::vector<std::pair<HWND, bool>> buttons;
    for (const layout::ControlId id : roles::kPageSaveButtons) {
        HWND button = control(id);
        buttons.emplace_back(button, ::IsWindowEnabled(button) != FALSE);
        ::EnableWindow(button, FALSE);
    }
    writing_ = true;
    ::SetCursor(::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)));
    // The line and the grey buttons shown before the wait begins.
    ::UpdateWindow(window_);
    run_off_window_thread(write);
    writing_ = false;
    for (const auto& [button, enabled] : buttons)
        ::EnableWindow(button, enabled);
    ::SetCursor(::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
}

void Win32MainWindow::enable(layout::ControlId id, bool enabled) {
    ::EnableWindow(control(id), enabled);
}

void Win32MainWindow::clear_filters() {
    for (const auto& [list, filter] : filters_)
        filter->clear();
}

void Win32MainWindow::show_page(int page) {
    for (std::size_t i = 0; i < handles_.size(); ++i) {
        if (handles_[i] && page_of_[i] >= 0)
            ::ShowWindow(handles_[i], page_of_[i] == page ? SW_SHOW : SW_HIDE);
    }
    for (const auto& [list, filter] : filters_)
        filter->follow_list(page_of_[static_cast<std::size_t>(list)] == page);
    // The page is painted again from the tab control up: where a hidden control of the page
    // before lay over no group box of this one (the 说明 page has none), the tab control and
    // the group box over it would otherwise leave the window's bare background.
    RECT area;
    ::GetWindowRect(control(layout::ControlId::tabs), &area);
    ::MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&area), 2);
    ::RedrawWindow(window_, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32MainWindow::open_path(const std::string& path) {
    dialog_->answer_with(path);
    controller_.open_clicked();
}

void Win32MainWindow::on_command(int id, int code) {
    // The program's own writes to the controls must not run their handlers again.
    if (applying_)
        return;
    const auto found = handlers_.find({id - kFirstControlId, code});
    if (found == handlers_.end())
        return;
    applying_ = true;
    found->second();
    applying_ = false;
}

void Win32MainWindow::open_history() {
    if (history_)
        return;
    // The main window is disabled while the history window runs, which takes its focus.
    HWND focused = ::GetFocus();
    HistoryWindow history(window_, font_, dpi_, controller_);
    history_ = &history;
    history.run();
    history_ = nullptr;
    if (focused && ::IsWindow(focused))
        ::SetFocus(focused);
}

HWND Win32MainWindow::question_owner() const {
    return history_ ? history_->handle() : window_;
}

void Win32MainWindow::file_read() {
    if (history_)
        history_->fill();
}

int Win32MainWindow::current_page() const {
    return static_cast<int>(::SendMessageW(control(layout::ControlId::tabs), TCM_GETCURSEL, 0, 0));
}

// A page chosen on the tab control, by a click or a key: shown, and the save read again.
void Win32MainWindow::page_chosen() {
    show_page(current_page());
    controller_.page_chosen();
}

bool Win32MainWindow::next_message(MSG& message) {
    while (controller_.opening_pending()) {
        input_held_ = true;
        if (::PeekMessageW(&message, nullptr, 0, 0,
                           PM_REMOVE | PM_QS_SENDMESSAGE | PM_QS_POSTMESSAGE | PM_QS_PAINT))
            return message.message != WM_QUIT;
        // Woken by what is sent or posted to the window (the load handed back) or needs
        // painting, not by input.
        ::MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT & ~QS_INPUT, 0);
    }
    if (input_held_) {
        input_held_ = false;
        MSG click;
        while (::PeekMessageW(&click, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
    }
    return ::GetMessageW(&message, nullptr, 0, 0) > 0;
}

void Win32MainWindow::dispatch(MSG& message) {
    tips_->relay(message);
    HWND focused = ::GetFocus();
    if (!on_key(message) && !::IsDialogMessageW(window_, &message)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    // Tab, or a key that moved the focus, scrolls the control it reached into sight.
    if (::GetFocus() != focused)
        scroll_into_sight(::GetFocus());
}

bool Win32MainWindow::on_key(const MSG& message) {
    for (const auto& [list, filter] : filters_) {
        if (filter->on_key(message))
            return true;
    }
    // Windows turns the context-menu key into WM_CONTEXTMENU by itself, wine does not: taken
    // here, it opens the menu once on both.
    if (message.message == WM_KEYUP && message.wParam == VK_APPS &&
        message.hwnd == control(layout::ControlId::generals_list)) {
        show_general_menu(MAKELPARAM(-1, -1));
        return true;
    }
    // A multi-line box keeps Tab for itself; read-only, it has no use for it.
    if (message.message == WM_KEYDOWN && message.wParam == VK_TAB &&
        message.hwnd == control(layout::ControlId::help_text) && !key_held(VK_CONTROL)) {
        ::SetFocus(::GetNextDlgTabItem(window_, message.hwnd, key_held(VK_SHIFT)));
        return true;
    }
    if (message.message == WM_KEYDOWN && message.wParam == VK_DELETE) {
        for (const actions::ListRemoval& removal : actions::removals()) {
            if (message.hwnd == control(removal.list)) {
                // The pane's boxes are filled again: their change events are not the user's.
                quietly([&] { controller_.removal(removal); });
                return true;
            }
        }
    }
    if (message.message != WM_KEYDOWN || !key_held(VK_CONTROL))
        return false;
    const bool shift = key_held(VK_SHIFT);
    const int step = message.wParam == VK_TAB     ? (shift ? -1 : 1)
                     : message.wParam == VK_NEXT  ? 1
                     : message.wParam == VK_PRIOR ? -1
                                                  : 0;
    if (step != 0) {
        ::SendMessageW(control(layout::ControlId::tabs), TCM_SETCURSEL,
                       static_cast<WPARAM>(actions::next_page(current_page(), step)), 0);
        page_chosen();
        return true;
    }
    if (message.wParam == 'H') {
        open_history();
        return true;
    }
    if (message.wParam != 'Z')
        return false;
    wchar_t focused_class[16] = {};
    ::GetClassNameW(::GetFocus(), focused_class, 16);
    // An edit box undoes its own typing while it holds some, else the save is undone.
    if (::lstrcmpiW(focused_class, L"Edit") == 0 && ::SendMessageW(::GetFocus(), EM_CANUNDO, 0, 0))
        return false;
    controller_.undo();
    return true;
}

bool Win32MainWindow::ask(const std::string& question) {
    return answer_ ? *answer_ : ask_yes_or_no(question_owner(), question);
}

UnsavedChoice Win32MainWindow::ask_unsaved(const std::string& question) {
    return unsaved_answer_ ? *unsaved_answer_ : ask_save_or_discard(question_owner(), question);
}

void Win32MainWindow::mark_unsaved(std::size_t page, bool unsaved) {
    const layout::ControlId button = roles::kPageSaveButtons[page];
    const std::string caption = std::string(layout::control(button).text) +
                                (unsaved ? std::string(roles::kUnsavedMark) : std::string());
    ::SetWindowTextW(control(button), wide(caption).c_str());
}

// Called from the worker thread: the task waits in the window's queue until the window's
// thread takes it; tasks still queued when the window closes go with it.
void Win32MainWindow::post_to_window(std::function<void()> task) {
    {
        const std::lock_guard<std::mutex> lock(posted_mutex_);
        posted_.push_back(std::move(task));
    }
    ::PostMessageW(window_, kRunPosted, 0, 0);
}

void Win32MainWindow::run_posted() {
    std::function<void()> task;
    {
        const std::lock_guard<std::mutex> lock(posted_mutex_);
        if (posted_.empty())
            return;
        task = std::move(posted_.front());
        posted_.pop_front();
    }
    task();
}

void Win32MainWindow::watch(const std::string& path) {
    watch_->watch(path_from_utf8(path));
}

void Win32MainWindow::quietly(const std::function<void()>& fill) {
    const bool applying = applying_;
    applying_ = true;
    fill();
    applying_ = applying;
}

void Win32MainWindow::show_status(const std::string& line, const std::string& whole) {
    status_text_ = whole;
    ::SetWindowTextW(status_, wide(line).c_str());
    std::wstring tip = wide(whole);
    TOOLINFOW tool = tool_of(window_, status_);
    tool.lpszText = tip.data();
    ::SendMessageW(status_tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// Every line of the strip's text in a window of its own, in place of one shown before.
void Win32MainWindow::show_status_details() {
    if (status_text_.empty())
        return;
    details_.reset();
    details_ = std::make_unique<StatusDetailsWindow>(window_, dpi_, windows_lines(status_text_));
}

LRESULT Win32MainWindow::handle_message(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_COMMAND:
            if (reinterpret_cast<HWND>(l) == status_ && HIWORD(w) == STN_CLICKED) {
                show_status_details();
                return 0;
            }
            if (on_filter_command(reinterpret_cast<HWND>(l), HIWORD(w)))
                return 0;
            on_command(LOWORD(w), HIWORD(w));
            return 0;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(l);
            if (header->code == TCN_SELCHANGE)
                page_chosen();
            return 0;
        }
        case WM_CONTEXTMENU:
            if (on_save_path(reinterpret_cast<HWND>(w), l)) {
                show_save_path_menu(l);
                return 0;
            }
            if (reinterpret_cast<HWND>(w) == control(layout::ControlId::generals_list)) {
                show_general_menu(l);
                return 0;
            }
            for (const actions::ListRemoval& removal : actions::removals()) {
                if (reinterpret_cast<HWND>(w) == control(removal.list)) {
                    show_removal_menu(removal, l);
                    return 0;
                }
            }
            return ::DefWindowProcW(window_, message, w, l);
        case WM_DPICHANGED: {
            // Moved to a screen of another scale: the size Windows suggests, then the controls.
            dpi_ = HIWORD(w);
            const auto* suggested = reinterpret_cast<const RECT*>(l);
            ::SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                           suggested->right - suggested->left, suggested->bottom - suggested->top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            apply_dpi();
            return 0;
        }
        case WM_SETCURSOR:
            // Over any of its controls, which ask the window first.
            if (writing_) {
                ::SetCursor(::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)));
                return TRUE;
            }
            return ::DefWindowProcW(window_, message, w, l);
        case kRunPosted:
            run_posted();
            return 0;
        case kFolderChanged:
            controller_.file_changed();
            return 0;
        case kFilterClosed:
            if (w < filters_.size())
                filters_[w].second->clear();
            return 0;
        case WM_DROPFILES: {
            auto drop = reinterpret_cast<HDROP>(w);
            std::wstring path(MAX_PATH * 4, L'\0');
            path.resize(::DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size())));
            ::DragFinish(drop);
            if (!path.empty())
                open_path(narrow(path));
            return 0;
        }
        case WM_SIZE:
            if (w != SIZE_MINIMIZED)
                lay_out();
            return 0;
        case WM_GETMINMAXINFO:
            keep_least_size(*reinterpret_cast<MINMAXINFO*>(l));
            return 0;
        case WM_HSCROLL:
        case WM_VSCROLL:
            scroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(w));
            return 0;
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
            // Turned over the window, or over a control that has no use for it.
            if (!scroll_by_wheel(message == WM_MOUSEHWHEEL ? SB_HORZ : SB_VERT,
                                 GET_WHEEL_DELTA_WPARAM(w)))
                return ::DefWindowProcW(window_, message, w, l);
            return 0;
        case WM_CLOSE:
            if (!controller_.may_close())
                return 0;
            remember_place();
            watch_.reset();
            controller_.stop();
            ::DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(window_, message, w, l);
    }
}

}  // namespace velgarin
