// The steps of win32_window_tests, in the order the run takes them, each in the file of its
// topic.
#pragma once

#include <string>

#include "win32/main_window.h"

namespace velgarin::win32_test {

// A step acts on the window as a user does and checks what it shows; false, said, when the
// window did not do what it should. `save` is the save the run opened; a step leaves it open
// and, but for the edits the run means to make, as it found it.
using Step = bool (*)(Win32MainWindow& window, const std::string& save);

// layout_and_keys.cpp
bool the_window_is_as_laid_out(Win32MainWindow& window, const std::string& save);
bool tab_goes_round_in_reading_order(Win32MainWindow& window, const std::string& save);
bool ctrl_tab_switches_page(Win32MainWindow& window, const std::string& save);
bool menu_keys_open_the_generals_menu(Win32MainWindow& window, const std::string& save);

// page_saves.cpp
bool the_save_opens(Win32MainWindow& window, const std::string& save);
bool unsaved_changes_are_asked_about(Win32MainWindow& window, const std::string& save);
bool unlock_is_said_and_undone(Win32MainWindow& window, const std::string& save);

// opening_input.cpp
bool keys_wait_for_the_save_being_opened(Win32MainWindow& window, const std::string& save);

// generals.cpp
bool pointing_picks_the_general(Win32MainWindow& window, const std::string& save);
// 刘备's build exported through the generals list's menu, imported into 关羽 and saved.
bool carry_a_build(Win32MainWindow& window, const std::string& save);

// number_boxes.cpp
bool number_boxes_hold_numbers(Win32MainWindow& window, const std::string& save);
// Number boxes corrected, cleared and pasted into; the save is opened again afterwards.
bool number_boxes_say_what_they_do(Win32MainWindow& window, const std::string& save);

// filters_tips_and_history.cpp
bool filters_keep_the_generals_typed(Win32MainWindow& window, const std::string& save);
bool a_pools_hidden_selection_moves_in_sight(Win32MainWindow& window, const std::string& save);
bool a_typed_id_picks_equipment(Win32MainWindow& window, const std::string& save);
bool history_lists_and_restores(Win32MainWindow& window, const std::string& save);

// keeps_place.cpp
// The chosen general across a save, and typing across a page switch.
bool the_window_keeps_the_place(Win32MainWindow& window, const std::string& save);
// A general the window cannot change, in the odd_generals.sav beside the save.
bool a_read_only_general_blocks_nothing(Win32MainWindow& window, const std::string& save);

// rosters.cpp
bool delete_takes_away_what_the_rules_allow(Win32MainWindow& window, const std::string& save);
bool team_and_office_gain_a_member(Win32MainWindow& window, const std::string& save);

// busy_and_questions.cpp
bool a_held_save_takes_no_input(Win32MainWindow& window, const std::string& save);
bool questions_speak_the_windows_words(Win32MainWindow& window, const std::string& save);

// paths_and_views.cpp
bool leaving_the_help_page_leaves_no_trace(Win32MainWindow& window, const std::string& save);
bool the_whole_line_opens_beside_the_window(Win32MainWindow& window, const std::string& save);
bool a_save_deep_in_folders_is_edited(Win32MainWindow& window, const std::string& save);
bool a_relative_name_is_shown_whole(Win32MainWindow& window, const std::string& save);
bool filter_hints_fit_their_lines(Win32MainWindow& window, const std::string& save);

// entries_tips_and_ctrl_z.cpp: namesakes and the pools' tooltips, Ctrl+Z after a click on a
// tab, and where a general's file dialog starts.
bool entries_tips_and_ctrl_z(Win32MainWindow& window, const std::string& save);

// window_size.cpp: the window dragged to the screen's size, then back. The other windows
// these steps open and close leave the registry's place as it was, forgotten.
bool a_larger_window_grows_the_lists_and_keeps_the_boxes(Win32MainWindow& window,
                                                         const std::string& save);
bool the_size_and_place_outlive_the_window(Win32MainWindow& window, const std::string& save);
bool the_longest_names_show_whole(Win32MainWindow& window, const std::string& save);

}  // namespace velgarin::win32_test
