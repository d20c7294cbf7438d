// The Win32 window tests' step for what a user does while a save opens: keys wait for it and
// act on it once it is shown, clicks aimed at the window before it are dropped.
#include "user_input.h"
#include "window_steps.h"

namespace velgarin::win32_test {

namespace {

// A key pressed and let go on the keyboard: it reaches the window through the input queue.
void press_on_the_keyboard(WORD key) {
    INPUT strokes[2]{};
    for (INPUT& stroke : strokes) {
        stroke.type = INPUT_KEYBOARD;
        stroke.ki.wVk = key;
        stroke.ki.dwFlags = KEYEVENTF_EXTENDEDKEY;
    }
    strokes[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    ::SendInput(2, strokes, sizeof(INPUT));
}

// The mouse moved to the middle of the list's row.
void move_the_mouse(HWND list, int row) {
    RECT item{};
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ::ClientToScreen(list, &at);
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = at.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    move.mi.dy = at.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &move, sizeof(INPUT));
}

// The left button pressed and let go where the mouse is.
void click_the_mouse() {
    INPUT clicks[2]{};
    for (INPUT& click : clicks)
        click.type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, clicks, sizeof(INPUT));
}

// velgarin.exe's own message loop, until the load is shown and no key or click waits; a few
// seconds at most, should the window never get there.
void run_the_message_loop(Win32MainWindow& window) {
    const UINT_PTR give_up = ::SetTimer(nullptr, 0, 5000, nullptr);
    MSG message;
    while ((window.load_pending() || HIWORD(::GetQueueStatus(QS_INPUT)) != 0) &&
           window.next_message(message) &&
           !(message.message == WM_TIMER && message.hwnd == nullptr && message.wParam == give_up))
        dispatch(window, message);
    ::KillTimer(nullptr, give_up);
}

}  // namespace

// The save opened again as a drop or the command line opens it, the down arrow and a click on
// the last general made meanwhile: the save shows its first general, the arrow moves on to
// the second, the click is gone.
bool keys_wait_for_the_save_being_opened(Win32MainWindow& window, const std::string& save) {
    HWND list = window.control(Id::generals_list);
    const int last = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0)) - 1;
    if (last < 2)
        return fail("the save lists fewer than three generals");
    if (!click_entry(window, Id::generals_list, 1))
        return false;
    ::SetForegroundWindow(window.handle());
    // The pointer comes to rest over the last general before the save is opened.
    move_the_mouse(list, last);
    run_the_message_loop(window);
    press_on_the_keyboard(VK_DOWN);
    click_the_mouse();
    window.open_path(save);
    run_the_message_loop(window);
    if (window.load_pending())
        return fail("the save opened never showed: " + window.status());
    return shown_general(window) == 1 ||
           fail("the down arrow and a click made while the save opened show general " +
                std::to_string(shown_general(window) + 1) + ", not the second");
}

}  // namespace velgarin::win32_test
