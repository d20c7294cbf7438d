// What a user does to the Win32 window with the mouse and the keys, as the messages they make.
#include <cstdio>

#include "window_test.h"

namespace velgarin::win32_test {

void dispatch(Win32MainWindow& window, MSG& message) {
    window.dispatch(message);
}

void pump_until_loaded(Win32MainWindow& window) {
    MSG message;
    while (window.load_pending() && ::GetMessageW(&message, nullptr, 0, 0) > 0)
        dispatch(window, message);
}

bool fail(const std::string& why) {
    std::fprintf(stderr, "win32_window_tests: %s\n", why.c_str());
    return false;
}

void pump_for(Win32MainWindow& window, DWORD milliseconds) {
    const DWORD start = ::GetTickCount();
    MSG message;
    while (::GetTickCount() - start < milliseconds) {
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            dispatch(window, message);
        ::Sleep(10);
    }
    pump_until_loaded(window);
}

void hold_key(int key, bool down) {
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[key] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

void send(Win32MainWindow& window, HWND to, UINT message, WPARAM w, LPARAM l) {
    MSG sent{to, message, w, l, 0, {}};
    dispatch(window, sent);
}

void click_entry(Win32MainWindow& window, Id list_id, int entry, bool right) {
    HWND list = window.control(list_id);
    RECT item{};
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(entry),
                   reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    send(window, list, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON,
         at);
    send(window, list, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
}

void click_button(Win32MainWindow& window, Id button) {
    HWND handle = window.control(button);
    send(window, handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    send(window, handle, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    pump_until_loaded(window);
}

void type_into(Win32MainWindow& window, Id box_id, const std::string& text) {
    HWND box = window.control(box_id);
    ::SetFocus(box);
    send(window, box, WM_KEYDOWN, VK_HOME);
    hold_key(VK_SHIFT, true);
    send(window, box, WM_KEYDOWN, VK_END);
    hold_key(VK_SHIFT, false);
    if (text.empty())
        send(window, box, WM_CHAR, '\b');
    for (char c : text)
        send(window, box, WM_CHAR, static_cast<unsigned char>(c));
}

std::string text_of(Win32MainWindow& window, Id control) {
    return window_text(window.control(control));
}

int shown_general(Win32MainWindow& window) {
    return static_cast<int>(window.state().pages.generals.current_general_slot) - 1;
}

void click_tab(Win32MainWindow& window, int page) {
    HWND tabs = window.control(Id::tabs);
    RECT item;
    ::SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(page),
                   reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    MSG down{tabs, WM_LBUTTONDOWN, MK_LBUTTON, at, 0, {}};
    dispatch(window, down);
    MSG up{tabs, WM_LBUTTONUP, 0, at, 0, {}};
    dispatch(window, up);
    pump_until_loaded(window);
}

void type_keys(Win32MainWindow& window, std::string_view keys) {
    struct Named {
        std::string_view name;
        WPARAM key;
    };
    constexpr Named kNamed[] = {{"{esc}", VK_ESCAPE}, {"{enter}", VK_RETURN}, {"{up}", VK_UP},
                                {"{down}", VK_DOWN},  {"{tab}", VK_TAB},      {"{ctrl+f}", 'F'}};
    while (!keys.empty()) {
        const Named* named = nullptr;
        for (const Named& n : kNamed) {
            if (keys.starts_with(n.name))
                named = &n;
        }
        if (!named) {
            send(window, ::GetFocus(), WM_CHAR, static_cast<unsigned char>(keys.front()));
            keys.remove_prefix(1);
            continue;
        }
        const bool control = named->key == 'F';
        hold_key(VK_CONTROL, control);
        send(window, ::GetFocus(), WM_KEYDOWN, named->key);
        hold_key(VK_CONTROL, false);
        keys.remove_prefix(named->name.size());
    }
}

}  // namespace velgarin::win32_test
