// The window of the message line's whole text: made beside the main window, closed by its
// close box or Escape.
#include "win32/status_details_window.h"

#include <commctrl.h>

#include <algorithm>

#include "win32/dpi.h"
#include "win32/win32_controls.h"
#include "window/window_layout.h"

namespace velgarin {

namespace {

constexpr wchar_t kClassName[] = L"VelgarinStatusDetails";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
// The client area at 96 DPI.
constexpr int kWidth = 520;
constexpr int kHeight = 360;

// Right of the owner where the work area has room, else left of it, else against the work
// area's right edge; level with the owner's top, and wholly inside the work area.
RECT beside(HWND owner, SIZE frame) {
    // Worked example: with a work area 0 to 1920 and a frame 540 wide, an owner spanning 300 to
    // 1300 puts the window at 1300. An owner spanning 500 to 1500 leaves no room at the right
    // (2040) nor at the left (-40), so it goes to 1380, over the owner.
    RECT over;
    ::GetWindowRect(owner, &over);
    const RECT work = work_area_of(owner);
    // Cutting the size to the work area first keeps the clamp's upper bound from falling below its
    // lower one.
    const LONG width = std::min<LONG>(frame.cx, work.right - work.left);
    const LONG height = std::min<LONG>(frame.cy, work.bottom - work.top);
    LONG left = over.right;
    if (left + width > work.right)
        left = over.left - width;
    if (left < work.left)
        left = work.right - width;
    const LONG top = std::clamp<LONG>(over.top, work.top, work.bottom - height);
    return {left, top, left + width, top + height};
}

}  // namespace

StatusDetailsWindow::StatusDetailsWindow(HWND owner, int dpi, const std::string& text)
    : font_(window_font(dpi)) {
    register_owned_class<StatusDetailsWindow>(kClassName, program_icon());

    const RECT place = beside(owner, frame_size(kWidth, kHeight, kStyle, dpi));
    ::CreateWindowExW(0, kClassName, wide(std::string(layout::kTitle)).c_str(), kStyle, place.left,
                      place.top, place.right - place.left, place.bottom - place.top, owner, nullptr,
                      ::GetModuleHandleW(nullptr), this);
    // The handle arrives through owned_window_procedure during WM_NCCREATE, so the call's result
    // is not kept. Null here means the window could not be made; text_ then stays null too.
    if (!window_)
        return;
    RECT client;
    ::GetClientRect(window_, &client);
    text_ = ::CreateWindowExW(
        0, L"EDIT", wide(text).c_str(),
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0,
        client.right, client.bottom, window_, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(text_, EM_SETLIMITTEXT, 0, 0);
    ::SetWindowTextW(text_, wide(text).c_str());
    ::SendMessageW(text_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    ::SetWindowSubclass(text_, text_keys, 0, reinterpret_cast<DWORD_PTR>(this));
    ::ShowWindow(window_, SW_SHOW);
    ::SetFocus(text_);
}

// An open window goes first, its box with it, so the font is deleted when no control draws with
// it. After a close window_ is already null and only the font is left.
StatusDetailsWindow::~StatusDetailsWindow() {
    if (window_)
        ::DestroyWindow(window_);
    ::DeleteObject(font_);
}

LRESULT CALLBACK StatusDetailsWindow::text_keys(HWND box, UINT message, WPARAM w, LPARAM l,
                                                UINT_PTR, DWORD_PTR self) {
    if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(box, text_keys, 0);
    // WM_CLOSE destroys this box before the send returns, so the key must not go on to
    // DefSubclassProc.
    if (message == WM_KEYDOWN && w == VK_ESCAPE) {
        ::SendMessageW(reinterpret_cast<StatusDetailsWindow*>(self)->window_, WM_CLOSE, 0, 0);
        return 0;
    }
    if (message == WM_CHAR && w == VK_ESCAPE)  // the key's character: no beep
        return 0;
    return ::DefSubclassProc(box, message, w, l);
}

LRESULT StatusDetailsWindow::handle_message(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_SIZE:
            // WM_SIZE can come before the constructor has made the box.
            if (text_)
                ::SetWindowPos(text_, nullptr, 0, 0, LOWORD(l), HIWORD(l),
                               SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        // Focus goes on to the box, where text_keys can see Escape.
        case WM_SETFOCUS:
            if (text_)
                ::SetFocus(text_);
            return 0;
        case WM_CLOSE:
            ::DestroyWindow(window_);
            return 0;
        // Reached by the close box, the destructor or the owner's end alike. Clearing the user
        // data keeps later messages from the object, and a null window_ tells handle() and the
        // destructor that the window is gone; `going` keeps the handle for the default handling.
        case WM_NCDESTROY: {
            HWND going = window_;
            ::SetWindowLongPtrW(going, GWLP_USERDATA, 0);
            window_ = nullptr;
            return ::DefWindowProcW(going, message, w, l);
        }
        default:
            return ::DefWindowProcW(window_, message, w, l);
    }
}

}  // namespace velgarin
