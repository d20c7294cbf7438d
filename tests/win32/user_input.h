// What a user does to the Win32 window with the mouse and the keys, for the window tests.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "win32/main_window.h"
#include "window/window_layout.h"

// win32_window_tests.exe SAVE acts on the window with the messages a user's keys and pointer
// make, through the message loop's own step.
namespace velgarin::win32_test {

using Id = layout::ControlId;

// Says why the tests failed; false. The run fails once anything failed, even where a step
// goes on.
bool fail(const std::string& why);
bool anything_failed();

// Whether a user could act on the control: it is shown and enabled. Says why not.
bool can_act_on(HWND control, const std::string& what);

void dispatch(Win32MainWindow& window, MSG& message);
void send(Win32MainWindow& window, HWND to, UINT message, WPARAM w, LPARAM l = 0);
// Holds a modifier key down, as the keyboard state the controls read says.
void hold_key(int key, bool down);
// Keys typed on whatever has the focus, each as the keyboard gives it: a character as
// WM_CHAR, and {esc}, {enter}, {up}, {down}, {tab} and {ctrl+f} as their key presses.
void type_keys(Win32MainWindow& window, std::string_view keys);
void pump_until_loaded(Win32MainWindow& window);
// Messages that wait in the queue (a file change seen, a load handed back) for a while.
void pump_for(Win32MainWindow& window, DWORD milliseconds);

// What a list's row reads.
std::string row_text(HWND list, int row);
// Ctrl+Z on the tab control, where a click on the page's tab leaves the focus: not in an edit
// box, which would undo its own typing.
void press_ctrl_z_on_the_tab(Win32MainWindow& window);
// A press and release of a mouse button in the middle of a list's row.
bool click_entry(Win32MainWindow& window, Id list, int row, bool right = false);
// A click on the row that reads `text`, the list first turned to it with the mouse wheel.
bool click_entry_reading(Win32MainWindow& window, Id list, const std::string& text);
// A press and release of the left button on a control: a button, a box, a drop-down.
bool click(Win32MainWindow& window, Id control);
// A click on a page's tab, as the mouse gives it; the page is shown and read again.
bool click_tab(Win32MainWindow& window, int page);
// A click on the box, then Home and Shift+End: what it holds is selected.
bool select_in_box(Win32MainWindow& window, Id box);
// What the box holds selected, then each character typed over it.
bool type_into(Win32MainWindow& window, Id box, const std::string& text);
// A page's 保存 (or another button that saves) clicked: the line then says 已保存, else the
// run fails, naming `what`.
bool click_save(Win32MainWindow& window, Id button, const std::string& what);
// 打开存档 clicked, its dialog answered with `path`, and the load waited for.
bool open_with_the_button(Win32MainWindow& window, const std::string& path);
std::string text_of(Win32MainWindow& window, Id control);
// The general the pane shows, by its place in the list.
int shown_general(Win32MainWindow& window);

// Steps taken while a menu or a modal window runs its own message loop, a timer's tick apart,
// each until it says it is done: `act` opens the menu or the window and returns once it
// closed. True when every step was done; one that never is closes what is open.
bool while_open(std::deque<std::function<bool()>> steps, const std::function<void()>& act);
// A key pressed on a window of another message loop (a menu's, a modal window's).
void post_key(HWND to, WPARAM key);
// The context menu shown now, or null.
HMENU open_menu();
std::string menu_text(HMENU menu, int position);
// While a context menu is open: its entry at `position` read, checked to be `caption`, and
// chosen with the arrow keys and Enter.
std::function<bool()> choose_menu_entry(int position, std::string_view caption);

}  // namespace velgarin::win32_test
