// The Win32 window tests' means of acting on the window as a user does, and their steps.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "win32/main_window.h"
#include "window/window_layout.h"

// win32_window_tests.exe SAVE acts on the window with the messages a user's keys and pointer
// make, through the message loop's own step.
namespace velgarin::win32_test {

using Id = layout::ControlId;

// Says why the tests failed; false.
bool fail(const std::string& why);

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

// A press and release of a mouse button in the middle of a list's entry.
void click_entry(Win32MainWindow& window, Id list, int entry, bool right = false);
void click_button(Win32MainWindow& window, Id button);
// A click on a page's tab, as the mouse gives it; the page is shown and read again.
void click_tab(Win32MainWindow& window, int page);
// Home, then Shift+End to select what the box holds, then each character typed over it.
void type_into(Win32MainWindow& window, Id box, const std::string& text);
std::string text_of(Win32MainWindow& window, Id control);
// The general the pane shows, by its place in the list.
int shown_general(Win32MainWindow& window);

// The chosen general across a save, and typing across a page switch (keeps_place.cpp).
bool the_window_keeps_the_place(Win32MainWindow& window);
// A general the window cannot change, in the odd_generals.sav beside the save; the save is
// open again afterwards.
bool a_read_only_general_blocks_nothing(Win32MainWindow& window, const std::string& save);

// The filter lines, the tooltips and the history window, as filters_tips_and_history.cpp tells.
bool filters_keep_the_generals_typed(Win32MainWindow& window);
bool a_pools_hidden_selection_moves_in_sight(Win32MainWindow& window);
bool a_typed_id_picks_equipment(Win32MainWindow& window);
bool history_lists_and_restores(Win32MainWindow& window, const std::string& save);
// Number boxes corrected, cleared and pasted into, as number_boxes.cpp tells; the save is
// opened again afterwards, as it was.
bool number_boxes_say_what_they_do(Win32MainWindow& window, const std::string& save);

// Namesakes and the pools' tooltips, Ctrl+Z after a click on a tab, and where a general's
// file dialog starts, as entries_tips_and_ctrl_z.cpp tells; the save is left as it was.
bool entries_tips_and_ctrl_z(Win32MainWindow& window, const std::string& save);

}  // namespace velgarin::win32_test
