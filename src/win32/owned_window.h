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

}  // namespace velgarin
