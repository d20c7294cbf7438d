// The filter line's keys, the room the list leaves it, its place over a drop-down's face, and a
// kept entry chosen as a click would choose it.
#include "win32/list_filter_line.h"

#include <commctrl.h>

#include <algorithm>

#include "window/window_layout.h"
#include "window/window_messages.h"

namespace velgarin {

namespace {

// A character from the keyboard or, as a whole, from an input method.
bool typed_character(const MSG& message) {
    return message.message == WM_CHAR || message.message == WM_IME_CHAR;
}

bool printable(WPARAM c) {
    return c >= 0x20 && c != 0x7F;
}

// What the line shows before anything is typed, the longest first.
constexpr const MessageText* kHints[] = {&window_text("filter.hint"),
                                         &window_text("filter.hint-short"),
                                         &window_text("filter.hint-shortest")};

}  // namespace

ListFilterLine::ListFilterLine(HWND window, Win32Entries& entries, bool drop_down)
    : window_(window), entries_(entries), list_(entries.handle()), drop_down_(drop_down) {
    // No tab stop: Tab reaches it from its list alone, and goes on from it as from the list.
    line_ =
        ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_BORDER | WS_CLIPSIBLINGS | ES_AUTOHSCROLL,
                          0, 0, 0, 0, window_, nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

ListFilterLine::~ListFilterLine() {
    if (!drop_down_)
        ::RemoveWindowSubclass(list_, make_room, 0);
}

LRESULT CALLBACK ListFilterLine::make_room(HWND list, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                           DWORD_PTR self) {
    if (message == WM_NCDESTROY)  // the list goes before its line: it takes its hook along
        ::RemoveWindowSubclass(list, make_room, 0);
    const LRESULT result = ::DefSubclassProc(list, message, w, l);
    const auto* filter = reinterpret_cast<ListFilterLine*>(self);
    if (message == WM_PAINT && filter->open_ && filter->entries_.matches_none())
        filter->say_no_match();
    if (message == WM_NCCALCSIZE) {
        RECT& client =
            w ? reinterpret_cast<NCCALCSIZE_PARAMS*>(l)->rgrc[0] : *reinterpret_cast<RECT*>(l);
        client.bottom =
            std::max(client.top, client.bottom - reinterpret_cast<ListFilterLine*>(self)->room_);
    }
    return result;
}

// Over the empty entries, greyed, as a note rather than an entry.
void ListFilterLine::say_no_match() const {
    HDC dc = ::GetDC(list_);
    RECT client;
    ::GetClientRect(list_, &client);
    const HGDIOBJ old_font =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(list_, WM_GETFONT, 0, 0)));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
    std::wstring text = wide(std::string(layout::kNoMatch));
    ::DrawTextW(dc, text.data(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(dc, old_font);
    ::ReleaseDC(list_, dc);
}

// The frame is worked out again: the client area, and with it the scroll bar, ends above the
// room, and the list scrolls within what is left.
void ListFilterLine::reserve_room(int height) {
    if (height == room_)
        return;
    room_ = height;
    ::SetWindowPos(list_, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool ListFilterLine::on_key(const MSG& message) {
    if (message.hwnd == line_)
        return line_key(message);
    if (message.hwnd != list_)
        return false;
    return drop_down_ ? drop_down_key(message) : list_key(message);
}

bool ListFilterLine::list_key(const MSG& message) {
    if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && open_ && !key_held(VK_SHIFT) &&
        !key_held(VK_CONTROL)) {
        ::SetFocus(line_);  // the line comes next after its list
        return true;
    }
    if (message.message == WM_KEYDOWN && message.wParam == 'F' && key_held(VK_CONTROL)) {
        start(L"");
        return true;
    }
    if (typed_character(message) && printable(message.wParam) && message.wParam != L' ') {
        start(std::wstring(1, static_cast<wchar_t>(message.wParam)));
        return true;
    }
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE && open_) {
        clear();
        return true;
    }
    return false;
}

// The keys go on to the line the drop-down's focus cannot leave; Escape is the drop-down's
// own, and its closing clears the line.
bool ListFilterLine::drop_down_key(const MSG& message) {
    if (entries_.empty())
        return false;  // an empty drop-down opens no list
    if (message.message == WM_KEYDOWN && message.wParam == 'F' && key_held(VK_CONTROL)) {
        start(L"");
        return true;
    }
    if (typed_character(message)) {
        const WPARAM c = message.wParam;
        if (c == L'\b' && open_) {
            std::wstring text = wide_window_text(line_);
            if (!text.empty()) {
                const bool pair = text.size() >= 2 && IS_LOW_SURROGATE(text.back()) &&
                                  IS_HIGH_SURROGATE(text[text.size() - 2]);
                text.resize(text.size() - (pair ? 2 : 1));
                ::SetWindowTextW(line_, text.c_str());
            }
            return true;
        }
        // A space only within the text: alone it is no name's beginning.
        if (printable(c) && (c != L' ' || open_)) {
            start(std::wstring(1, static_cast<wchar_t>(c)));
            return true;
        }
        return false;
    }
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && open_) {
        choose(current_or_first_row());
        return true;
    }
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE && open_ &&
        !::SendMessageW(list_, CB_GETDROPPEDSTATE, 0, 0)) {
        clear();
        return true;
    }
    return false;
}

bool ListFilterLine::line_key(const MSG& message) {
    if (message.message != WM_KEYDOWN)
        return false;
    switch (message.wParam) {
        case 'F':
            if (!key_held(VK_CONTROL))
                return false;
            ::SendMessageW(line_, EM_SETSEL, 0, -1);
            return true;
        case VK_ESCAPE:
            clear();
            ::SetFocus(list_);
            return true;
        case VK_TAB:
            if (key_held(VK_CONTROL))
                return false;
            tab_on(key_held(VK_SHIFT));
            return true;
        case VK_UP:
        case VK_DOWN:
            if (const int row = next_row(message.wParam == VK_UP ? -1 : 1); row >= 0) {
                ::SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
                selection_changed();
            }
            return true;
        case VK_RETURN:
            choose(current_or_first_row());
            return true;
        default:
            return false;
    }
}

void ListFilterLine::start(const std::wstring& typed) {
    if (!open_) {
        open_ = true;
        if (!drop_down_)
            ::SetWindowSubclass(list_, make_room, 0, reinterpret_cast<DWORD_PTR>(this));
        ::SetWindowTextW(line_, L"");
        place();
        ::ShowWindow(line_, SW_SHOWNA);
    }
    if (drop_down_) {
        const auto end = static_cast<WPARAM>(::GetWindowTextLengthW(line_));
        ::SendMessageW(line_, EM_SETSEL, end, static_cast<LPARAM>(end));
    } else {
        ::SetFocus(line_);
        if (typed.empty())
            ::SendMessageW(line_, EM_SETSEL, 0, -1);
    }
    if (!typed.empty())
        ::SendMessageW(line_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(typed.c_str()));
    if (drop_down_ && !::SendMessageW(list_, CB_GETDROPPEDSTATE, 0, 0)) {
        ::SendMessageW(list_, CB_SHOWDROPDOWN, TRUE, 0);
        fit_open_list();
    }
}

void ListFilterLine::tab_on(bool back) {
    if (back) {
        ::SetFocus(list_);
        return;
    }
    // On to the next control, the line closed: the list shows whole again.
    clear();
    ::SetFocus(::GetNextDlgTabItem(::GetParent(list_), list_, FALSE));
}

void ListFilterLine::text_changed() {
    entries_.set_filter(open_ ? window_text(line_) : std::string());
    if (drop_down_ && ::SendMessageW(list_, CB_GETDROPPEDSTATE, 0, 0))
        fit_open_list();
}

void ListFilterLine::fit_open_list() {
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    ::GetComboBoxInfo(list_, &parts);
    RECT box;
    ::GetWindowRect(list_, &box);
    RECT dropped;  // the drop-down with its list at the most
    ::SendMessageW(list_, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    RECT open;
    ::GetWindowRect(parts.hwndList, &open);
    const auto row = static_cast<int>(::SendMessageW(parts.hwndList, LB_GETITEMHEIGHT, 0, 0));
    // One empty row when nothing is kept, so that the list still shows under the line.
    const int height =
        std::min<int>(dropped.bottom - box.bottom,
                      std::max(entries_.rows(), 1) * row + 2 * ::GetSystemMetrics(SM_CYBORDER));
    // A list the screen's lower edge sent above the box keeps its lower edge at the box.
    const bool above = open.top < box.top;
    ::SetWindowPos(parts.hwndList, nullptr, open.left, above ? box.top - height : open.top,
                   open.right - open.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ListFilterLine::clear() {
    if (!open_)
        return;
    open_ = false;
    if (::GetFocus() == line_)
        ::SetFocus(list_);
    ::ShowWindow(line_, SW_HIDE);
    ::SetWindowTextW(line_, L"");
    if (!drop_down_) {
        // Without its hook the list's client area is whole again, and the entries it is
        // handed back reach it at no cost of the hook's.
        ::RemoveWindowSubclass(list_, make_room, 0);
        reserve_room(0);
    }
    entries_.set_filter("");
}

void ListFilterLine::follow_list(bool shown) {
    ::ShowWindow(line_, open_ && shown ? SW_SHOWNA : SW_HIDE);
}

void ListFilterLine::follow_place() {
    if (open_)
        place();
}

void ListFilterLine::set_font(HFONT font) {
    ::SendMessageW(line_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (open_)
        place();
}

// One line high, inside the list's border beneath the room the list left for it; over the
// whole face of a drop-down. Just above the list in the z-order, so that it shows over it.
void ListFilterLine::place() {
    HDC dc = ::GetDC(line_);
    const HGDIOBJ old_font =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(line_, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old_font);
    ::ReleaseDC(line_, dc);
    RECT list;
    ::GetWindowRect(list_, &list);
    ::MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&list), 2);
    const int border = drop_down_ ? 0 : ::GetSystemMetrics(SM_CXBORDER);
    const int whole = list.bottom - list.top - 2 * border;
    const int height =
        drop_down_ ? whole : std::min(whole / 2, static_cast<int>(metrics.tmHeight) + 6);
    if (!drop_down_)
        reserve_room(height);
    HWND above = ::GetWindow(list_, GW_HWNDPREV);
    const UINT keep_order = above == line_ ? SWP_NOZORDER : 0;
    ::SetWindowPos(line_, above ? above : HWND_TOP, list.left + border,
                   list.bottom - border - height, list.right - list.left - 2 * border, height,
                   SWP_NOACTIVATE | keep_order);
    show_hint_that_fits();
}

// The longest hint whose text the line shows whole between its margins, in its font; the
// shortest where none does.
void ListFilterLine::show_hint_that_fits() {
    RECT client;
    ::GetClientRect(line_, &client);
    const auto margins = static_cast<DWORD>(::SendMessageW(line_, EM_GETMARGINS, 0, 0));
    const int room = client.right - client.left - LOWORD(margins) - HIWORD(margins);
    HDC dc = ::GetDC(line_);
    const HGDIOBJ old_font =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(line_, WM_GETFONT, 0, 0)));
    std::wstring hint;
    for (const MessageText* text : kHints) {
        hint = wide(render(*text, {}, kWindowLanguage));
        SIZE size{};
        ::GetTextExtentPoint32W(dc, hint.c_str(), static_cast<int>(hint.size()), &size);
        if (size.cx <= room)
            break;
    }
    ::SelectObject(dc, old_font);
    ::ReleaseDC(line_, dc);
    ::SendMessageW(line_, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(hint.c_str()));
}

int ListFilterLine::current_or_first_row() const {
    // The general kept in sight only because he is shown gives way to the first match.
    const int selected = entries_.selected_entry();
    if (entries_.matches(selected))
        return entries_.row_of_entry(selected);
    for (int row = 0; row < entries_.rows(); ++row) {
        if (entries_.matches(entries_.entry_of_row(row)))
            return row;
    }
    return -1;
}

int ListFilterLine::next_row(int step) const {
    const int current = entries_.selected_entry();
    if (step > 0) {
        for (int row = 0; row < entries_.rows(); ++row) {
            if (entries_.entry_of_row(row) > current)
                return row;
        }
        return -1;
    }
    for (int row = entries_.rows() - 1; row >= 0; --row) {
        if (entries_.entry_of_row(row) < current && current >= 0)
            return row;
    }
    return -1;
}

void ListFilterLine::choose(int row) {
    if (row < 0)
        return;
    if (!drop_down_) {
        ::SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        selection_changed();
        // Taken: the line closes, and Tab goes on from the list to the next control.
        clear();
        ::SetFocus(list_);
        return;
    }
    ::SendMessageW(list_, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    ::SendMessageW(list_, CB_SHOWDROPDOWN, FALSE, 0);
    selection_changed();
}

// What the list tells its window when the user changes its selection.
void ListFilterLine::selection_changed() {
    const WORD code = drop_down_ ? CBN_SELCHANGE : LBN_SELCHANGE;
    ::SendMessageW(window_, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(::GetDlgCtrlID(list_)), code),
                   reinterpret_cast<LPARAM>(list_));
}

}  // namespace velgarin
