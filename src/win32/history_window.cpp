// The history window's controls at the window's DPI, its keys, and a restore through the
// controller.
#include "win32/history_window.h"

#include <algorithm>

#include "win32/dpi.h"
#include "win32/win32_controls.h"
#include "window/window_layout.h"

namespace velgarin {

namespace {

constexpr wchar_t kClassName[] = L"VelgarinHistoryWindow";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
// The window's client area and its margins, in 96-DPI pixels.
constexpr int kWidth = 600;
constexpr int kHeight = 360;
constexpr int kMargin = 10;
constexpr int kGap = 8;
constexpr int kButtonHeight = 28;
constexpr int kRestoreWidth = 110;
constexpr int kCloseWidth = 80;

}  // namespace

HistoryWindow::HistoryWindow(HWND owner, HFONT font, int dpi, WindowController& controller)
    : owner_(owner), controller_(controller), dpi_(dpi) {
    register_owned_class<HistoryWindow>(kClassName, nullptr);

    // Centred over the main window, inside the work area of the screen that shows it.
    const SIZE frame = frame_size(kWidth, kHeight, kStyle, dpi_);
    RECT over;
    ::GetWindowRect(owner_, &over);
    const RECT work = work_area_of(owner_);
    const int left = std::max<int>(
        work.left, std::min<int>((over.left + over.right - frame.cx) / 2, work.right - frame.cx));
    const int top = std::max<int>(
        work.top, std::min<int>((over.top + over.bottom - frame.cy) / 2, work.bottom - frame.cy));
    window_ = ::CreateWindowExW(
        WS_EX_DLGMODALFRAME, kClassName, wide(std::string(layout::kHistoryTitle)).c_str(), kStyle,
        left, top, frame.cx, frame.cy, owner_, nullptr, ::GetModuleHandleW(nullptr), this);
    if (!window_)
        return;
    create_controls(font);
    fill();
}

HistoryWindow::~HistoryWindow() {
    close();
}

void HistoryWindow::create_controls(HFONT font) {
    const auto make = [&](const wchar_t* class_name, const std::string& text, DWORD style, int id) {
        HWND control =
            ::CreateWindowExW(0, class_name, wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0,
                              0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              ::GetModuleHandleW(nullptr), nullptr);
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return control;
    };
    // Made in Tab's order: the list, 恢复此版本, 关闭.
    heading_ = make(L"STATIC", "", SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, kHeading);
    list_ = make(L"LISTBOX", "",
                 WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, kList);
    restore_ = make(L"BUTTON", std::string(layout::kRestoreVersionButton),
                    WS_TABSTOP | BS_DEFPUSHBUTTON, kRestore);
    HWND close =
        make(L"BUTTON", std::string(layout::kCloseButton), WS_TABSTOP | BS_PUSHBUTTON, kClose);
    const int button_top = kHeight - kMargin - kButtonHeight;
    const int close_left = kWidth - kMargin - kCloseWidth;
    const auto place = [this](HWND control, int left, int top, int width, int height) {
        ::SetWindowPos(control, nullptr, scaled(left, dpi_), scaled(top, dpi_), scaled(width, dpi_),
                       scaled(height, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
    };
    place(close, close_left, button_top, kCloseWidth, kButtonHeight);
    place(restore_, close_left - kGap - kRestoreWidth, button_top, kRestoreWidth, kButtonHeight);
}

// The heading as tall as its text needs; the list takes what is left above the buttons.
void HistoryWindow::fill() {
    const auto row = static_cast<int>(::SendMessageW(list_, LB_GETCURSEL, 0, 0));
    const std::filesystem::path chosen =
        row >= 0 && static_cast<std::size_t>(row) < shown_.versions.size()
            ? shown_.versions[static_cast<std::size_t>(row)].file
            : std::filesystem::path();
    shown_ = controller_.versions();
    const std::wstring heading = wide(version_list_heading(controller_.state(), shown_));
    ::SetWindowTextW(heading_, heading.c_str());
    const int width = scaled(kWidth - 2 * kMargin, dpi_);
    RECT text{0, 0, width, 0};
    HDC dc = ::GetDC(heading_);
    const HGDIOBJ old_font =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(heading_, WM_GETFONT, 0, 0)));
    ::DrawTextW(dc, heading.c_str(), -1, &text,
                DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    ::SelectObject(dc, old_font);
    ::ReleaseDC(heading_, dc);
    const int margin = scaled(kMargin, dpi_);
    const int list_bottom = scaled(kHeight - kMargin - kButtonHeight - kGap, dpi_);
    const int heading_height = std::min<int>(text.bottom, list_bottom / 2);
    ::SetWindowPos(heading_, nullptr, margin, margin, width, heading_height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    const int list_top = margin + heading_height + scaled(kGap, dpi_);
    ::SetWindowPos(list_, nullptr, margin, list_top, width, list_bottom - list_top,
                   SWP_NOZORDER | SWP_NOACTIVATE);

    ::SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    WPARAM current = shown_.versions.empty() ? static_cast<WPARAM>(-1) : 0;
    for (const SaveVersion& version : shown_.versions) {
        const LRESULT added = ::SendMessageW(
            list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(version_row(version)).c_str()));
        if (version.file == chosen)
            current = static_cast<WPARAM>(added);  // the one chosen, wherever saves since moved it
    }
    ::SendMessageW(list_, LB_SETCURSEL, current, 0);
    ::EnableWindow(restore_, !shown_.versions.empty());
}

void HistoryWindow::run() {
    if (!window_)
        return;
    ::EnableWindow(owner_, FALSE);
    ::ShowWindow(window_, SW_SHOW);
    ::SetFocus(list_);
    MSG message;
    while (!closed_) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // WM_QUIT belongs to the main loop: handed back once this window is gone.
            ::PostQuitMessage(got == 0 ? static_cast<int>(message.wParam) : 1);
            break;
        }
        if (on_key(message) || ::IsDialogMessageW(window_, &message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    close();
}

// Escape closes; Enter on the list restores its chosen version and on a button presses it.
// Tab is the dialog keys'.
bool HistoryWindow::on_key(const MSG& message) {
    if (message.message != WM_KEYDOWN ||
        (message.hwnd != window_ && !::IsChild(window_, message.hwnd))) {
        return false;
    }
    if (message.wParam == VK_ESCAPE) {
        close();
        return true;
    }
    if (message.wParam != VK_RETURN)
        return false;
    if (message.hwnd == list_)
        restore_chosen();
    else if (::GetDlgCtrlID(message.hwnd) == kRestore || ::GetDlgCtrlID(message.hwnd) == kClose)
        ::SendMessageW(message.hwnd, BM_CLICK, 0, 0);
    return true;
}

void HistoryWindow::restore_chosen() {
    const auto row = static_cast<int>(::SendMessageW(list_, LB_GETCURSEL, 0, 0));
    if (row < 0 || static_cast<std::size_t>(row) >= shown_.versions.size())
        return;
    // A copy: filling the list again replaces what it was read from.
    const SaveVersion chosen = shown_.versions[static_cast<std::size_t>(row)];
    if (controller_.restore_version(chosen))
        close();
    else
        fill();  // refused or declined: the list as it is now
}

void HistoryWindow::close() {
    if (closed_)
        return;
    closed_ = true;
    // Enabled before this window goes, so that the activation returns to it.
    ::EnableWindow(owner_, TRUE);
    ::DestroyWindow(window_);
    ::SetActiveWindow(owner_);
}

LRESULT HistoryWindow::handle_message(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(w) == kRestore && HIWORD(w) == BN_CLICKED)
                restore_chosen();
            else if (LOWORD(w) == kClose && HIWORD(w) == BN_CLICKED)
                close();
            else if (LOWORD(w) == kList && HIWORD(w) == LBN_DBLCLK)
                restore_chosen();
            else if (LOWORD(w) == kList && HIWORD(w) == LBN_SELCHANGE)
                ::EnableWindow(restore_, ::SendMessageW(list_, LB_GETCURSEL, 0, 0) >= 0);
            return 0;
        // As a dialog does: the focus leaves with the window and comes back where it was,
        // not to the window itself.
        case WM_ACTIVATE:
            if (LOWORD(w) == WA_INACTIVE) {
                HWND focus = ::GetFocus();
                focus_ = ::IsChild(window_, focus) ? focus : nullptr;
            }
            return ::DefWindowProcW(window_, message, w, l);
        case WM_SETFOCUS:
            ::SetFocus(focus_ ? focus_ : list_);
            return 0;
        case WM_CLOSE:
            close();
            return 0;
        case WM_NCDESTROY:
            ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
            return ::DefWindowProcW(window_, message, w, l);
        default:
            return ::DefWindowProcW(window_, message, w, l);
    }
}

}  // namespace velgarin
