// What a user does to the Win32 window with the mouse and the keys, as the messages they make.
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/utf8_path.h"
#include "user_input.h"

namespace velgarin::win32_test {

namespace {

// Set by fail and never cleared, so a failure still counts when a caller ignores the false that
// fail returned.
bool g_failed = false;

POINT middle(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::string name_of(Id control) {
    return std::string(layout::control(control).name);
}

RECT row_rect(HWND list, int row) {
    RECT item{};
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return item;
}

// One notch of the mouse wheel over the list, towards the row; false when the list did not
// move (the row is in sight, or the list at its end).
bool turn_wheel_towards(Win32MainWindow& window, HWND list, int row) {
    RECT sight;
    ::GetClientRect(list, &sight);
    const RECT item = row_rect(list, row);
    // A row cut off at either edge counts as out of sight, so the wheel goes on turning for it.
    if (item.top >= sight.top && item.bottom <= sight.bottom)
        return false;
    const auto top = ::SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    POINT at = middle(sight);
    ::ClientToScreen(list, &at);
    // A notch away from the user shows what lies above.
    const short notch = item.top < sight.top ? WHEEL_DELTA : -WHEEL_DELTA;
    // A wheel message carries screen coordinates, unlike the button messages below, which use the
    // control's own.
    send(window, list, WM_MOUSEWHEEL, MAKEWPARAM(0, notch), MAKELPARAM(at.x, at.y));
    // An unmoved top row means the list can go no further; this ends the caller's loop when the
    // row cannot be reached.
    return ::SendMessageW(list, LB_GETTOPINDEX, 0, 0) != top;
}

// Steps that run in another message loop, as while_open takes them.
struct Steps {
    // Only the front step is tried at a tick, and it stays in front until it returns true.
    std::deque<std::function<bool()>> left;
    int ticks_waited = 0;
    // Giving up empties the queue just as finishing does; this flag tells the two apart.
    bool gave_up = false;
};
// A timer callback takes no pointer of the caller's, so the steps are reached through here. Set
// only while while_open runs its act; calls must not nest, since the inner one would leave null
// behind.
Steps* g_steps = nullptr;

void CALLBACK next_step(HWND, UINT, UINT_PTR, DWORD) {
    Steps& steps = *g_steps;
    if (steps.left.empty())
        return;
    if (steps.left.front()()) {
        steps.left.pop_front();
        steps.ticks_waited = 0;
    } else if (++steps.ticks_waited > 40) {
        // The 41st false in a row from one step lands here, about 4 seconds at 100 ms a tick.
        // Closing the menu and the history window ends the loops that would otherwise keep act
        // from returning.
        steps.gave_up = true;
        steps.left.clear();
        ::EndMenu();
        if (HWND history = ::FindWindowW(L"VelgarinHistoryWindow", nullptr))
            ::PostMessageW(history, WM_CLOSE, 0, 0);
    }
}

}  // namespace

std::string row_text(HWND list, int row) {
    // The row must exist. The length leaves out the terminating null that LB_GETTEXT writes, hence
    // one more.
    std::wstring text(static_cast<std::size_t>(::SendMessageW(list, LB_GETTEXTLEN, row, 0)) + 1,
                      L'\0');
    text.resize(static_cast<std::size_t>(
        ::SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()))));
    return narrow(text);
}

// The key goes to whatever holds the focus after the click on the current page's tab. Any load it
// starts is finished on return, so the status and the file can be read at once.
void press_ctrl_z_on_the_tab(Win32MainWindow& window) {
    click_tab(window, window.current_page());
    hold_key(VK_CONTROL, true);
    send(window, ::GetFocus(), WM_KEYDOWN, 'Z');
    hold_key(VK_CONTROL, false);
    pump_until_loaded(window);
}

void dispatch(Win32MainWindow& window, MSG& message) {
    window.dispatch(message);
}

// Returns at once when no load is pending; otherwise it blocks for messages until the load is
// done, or until WM_QUIT or an error ends the loop.
void pump_until_loaded(Win32MainWindow& window) {
    MSG message;
    while (window.load_pending() && ::GetMessageW(&message, nullptr, 0, 0) > 0)
        dispatch(window, message);
}

bool fail(const std::string& why) {
    std::fprintf(stderr, "win32_window_tests: %s\n", why.c_str());
    g_failed = true;
    return false;
}

bool anything_failed() {
    return g_failed;
}

// Messages made here name their control directly, so the system does not hold them back from a
// hidden or disabled one as it would a real click. This check does it instead.
bool can_act_on(HWND control, const std::string& what) {
    if (!control || !::IsWindowVisible(control))
        return fail(what + " is not shown");
    return ::IsWindowEnabled(control) || fail(what + " is disabled");
}

void pump_for(Win32MainWindow& window, DWORD milliseconds) {
    const DWORD start = ::GetTickCount();
    MSG message;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    while (::GetTickCount() - start < milliseconds) {
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            dispatch(window, message);
        ::Sleep(10);
    }
    // A load still pending is waited for, so the call can last longer than asked.
    pump_until_loaded(window);
}

// Changes only this thread's key table, which GetKeyState reads. The whole table is read first
// because SetKeyboardState replaces all 256 entries; the high bit, 0x80, means held down.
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

// Does not scroll: a row out of sight gives a point outside the list, so click_entry_reading turns
// the wheel first. Unlike click, it does not wait for a load.
bool click_entry(Win32MainWindow& window, Id list_id, int row, bool right) {
    HWND list = window.control(list_id);
    if (!can_act_on(list, name_of(list_id)))
        return false;
    if (row < 0 || row >= static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0)))
        return fail(name_of(list_id) + " has no row " + std::to_string(row));
    const POINT middle_of_row = middle(row_rect(list, row));
    const LPARAM at = MAKELPARAM(middle_of_row.x, middle_of_row.y);
    send(window, list, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON,
         at);
    send(window, list, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
    return true;
}

bool click_entry_reading(Win32MainWindow& window, Id list_id, const std::string& text) {
    HWND list = window.control(list_id);
    const int rows = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    int row = 0;
    // The whole text must match; of equal rows the first is taken.
    while (row < rows && row_text(list, row) != text)
        ++row;
    if (row == rows)
        return fail(name_of(list_id) + " shows no " + text);
    while (turn_wheel_towards(window, list, row)) {
    }
    RECT sight;
    ::GetClientRect(list, &sight);
    const RECT item = row_rect(list, row);
    if (item.top < sight.top || item.bottom > sight.bottom)
        return fail("the mouse wheel does not bring " + text + " into sight in " +
                    name_of(list_id));
    return click_entry(window, list_id, row);
}

bool click(Win32MainWindow& window, Id control) {
    HWND handle = window.control(control);
    if (!can_act_on(handle, name_of(control)))
        return false;
    send(window, handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    send(window, handle, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    pump_until_loaded(window);
    return true;
}

// Home drops any selection and puts the caret at the start, then Shift+End selects to the end of
// the line.
bool select_in_box(Win32MainWindow& window, Id box_id) {
    HWND box = window.control(box_id);
    if (!can_act_on(box, name_of(box_id)))
        return false;
    send(window, box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    send(window, box, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    send(window, box, WM_KEYDOWN, VK_HOME);
    hold_key(VK_SHIFT, true);
    send(window, box, WM_KEYDOWN, VK_END);
    hold_key(VK_SHIFT, false);
    return true;
}

// The first character replaces the selected text. An empty text sends no characters, so a
// backspace deletes the selection instead. Each byte goes as one character, so the text must be
// ASCII.
bool type_into(Win32MainWindow& window, Id box_id, const std::string& text) {
    if (!select_in_box(window, box_id))
        return false;
    HWND box = window.control(box_id);
    if (text.empty())
        send(window, box, WM_CHAR, '\b');
    for (char c : text)
        send(window, box, WM_CHAR, static_cast<unsigned char>(c));
    return true;
}

bool click_save(Win32MainWindow& window, Id button, const std::string& what) {
    return (click(window, button) && window.status().rfind("已保存", 0) == 0) ||
           fail(what + ": " + window.status());
}

// The answer is set first because the click is handled before click returns. A relative path is
// resolved again for the comparison, so the current folder must stay the same until then.
bool open_with_the_button(Win32MainWindow& window, const std::string& path) {
    window.file_dialog().answer_with(path);
    if (!click(window, Id::open_button))
        return false;
    // The window keeps the whole path of what it was given.
    return path_from_utf8(window.state().chosen_file) ==
               std::filesystem::absolute(path_from_utf8(path)) ||
           fail("打开存档 did not open " + path);
}

std::string text_of(Win32MainWindow& window, Id control) {
    return window_text(window.control(control));
}

// Slots count from 1 and list rows from 0: slot 2 gives 1, the second general.
int shown_general(Win32MainWindow& window) {
    return static_cast<int>(window.state().pages.generals.current_general_slot) - 1;
}

// True means the click was sent, not that the page changed; callers that need to know check
// current_page.
bool click_tab(Win32MainWindow& window, int page) {
    HWND tabs = window.control(Id::tabs);
    if (!can_act_on(tabs, name_of(Id::tabs)))
        return false;
    RECT item;
    ::SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(page),
                   reinterpret_cast<LPARAM>(&item));
    const POINT tab = middle(item);
    const LPARAM at = MAKELPARAM(tab.x, tab.y);
    send(window, tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    send(window, tabs, WM_LBUTTONUP, 0, at);
    pump_until_loaded(window);
    return true;
}

// A listed name in braces becomes a key press; anything else, an unlisted name included, is typed
// byte by byte. The focus is asked for anew each time, since a key may move it.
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
        // Only the {ctrl+f} entry has this key, as a plain F goes out as a character above.
        // Another Ctrl entry would need this test widened.
        const bool control = named->key == 'F';
        hold_key(VK_CONTROL, control);
        send(window, ::GetFocus(), WM_KEYDOWN, named->key);
        hold_key(VK_CONTROL, false);
        keys.remove_prefix(named->name.size());
    }
}

// The act must run a message loop, such as an open menu's, for the timer to fire in. If it returns
// before every step is done, the result is false.
bool while_open(std::deque<std::function<bool()>> steps, const std::function<void()>& act) {
    Steps running{std::move(steps)};
    g_steps = &running;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, next_step);
    act();
    ::KillTimer(nullptr, timer);
    g_steps = nullptr;
    return running.left.empty() && !running.gave_up;
}

// Posted, not sent, so that the menu's own loop takes the key from the queue after the step has
// returned.
void post_key(HWND to, WPARAM key) {
    ::PostMessageW(to, WM_KEYDOWN, key, 0);
}

HMENU open_menu() {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    ::GetGUIThreadInfo(::GetCurrentThreadId(), &thread);
    HWND menu_window = ::FindWindowW(L"#32768", nullptr);
    // The class is shared by menus of other programs, so this thread must also be in menu mode.
    if (!(thread.flags & GUI_INMENUMODE) || !menu_window || !::IsWindowVisible(menu_window))
        return nullptr;
    return reinterpret_cast<HMENU>(::SendMessageW(menu_window, MN_GETHMENU, 0, 0));
}

std::string menu_text(HMENU menu, int position) {
    wchar_t text[128] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
    return narrow(text);
}

// The returned function keeps only a view of the caption, whose characters must outlive it. No
// menu yet gives a plain false, so the step is tried again at the next tick.
std::function<bool()> choose_menu_entry(int position, std::string_view caption) {
    return [position, caption] {
        HMENU menu = open_menu();
        if (!menu)
            return false;
        if (menu_text(menu, position) != caption) {
            ::EndMenu();
            // Also false, so with the menu closed the step stays in front until next_step gives
            // up.
            return fail("the menu's entry " + std::to_string(position + 1) + " reads " +
                        menu_text(menu, position));
        }
        HWND menu_window = ::FindWindowW(L"#32768", nullptr);
        // Nothing is highlighted as the menu opens: the first Down arrow takes the first entry.
        for (int step = 0; step <= position; ++step)
            post_key(menu_window, VK_DOWN);
        // Position 2 takes three Downs, then Enter. The true below means the keys are queued, not
        // that the entry has run.
        post_key(menu_window, VK_RETURN);
        return true;
    };
}

}  // namespace velgarin::win32_test
