#pragma once
// The window procedure that hands a window's messages to the object it was made for.

#include <windows.h>

namespace velgarin {

// The window procedure of a window made for an object (handed to CreateWindowExW as its last
// argument): the object learns its handle as the window is made and answers every message
// from then on. The object's class befriends it for `window_` and `handle_message`.
template <class Owner>
LRESULT CALLBACK owned_window_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        owner->window_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    auto* owner = reinterpret_cast<Owner*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    return owner ? owner->handle_message(message, w, l) : ::DefWindowProcW(window, message, w, l);
}

// Registers the window class of such windows: the arrow, the dialog colour, the icon given
// (none: the system's). Registering it again, for a second window, fails harmlessly.
template <class Owner>
void register_owned_class(const wchar_t* name, HICON icon) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = owned_window_procedure<Owner>;
    window_class.hInstance = ::GetModuleHandleW(nullptr);
    window_class.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    window_class.hIcon = icon;
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = name;
    ::RegisterClassExW(&window_class);
}

// The program's own icon, from its resources.
inline HICON program_icon() {
    return ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
}

}  // namespace velgarin
