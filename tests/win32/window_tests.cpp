// win32_window_tests.exe SAVE: the Win32 window opened on SAVE and used as a user uses it, each
// page's save made; it exits 0 when every step did what it should. With --start-times it times
// velgarin.exe's start on a save beside its start without one (start_times.h).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue/unpack.h"
#include "start_times.h"
#include "user_input.h"
#include "win32/main_window.h"
#include "win32/program_start.h"
#include "window_steps.h"

namespace {

using velgarin::Win32MainWindow;
using namespace velgarin::win32_test;

// In this order, each from where the one before left the window. The save then holds what
// the command line's same edits give (scripts/windows-tests compares them): 关羽's 武 60 and
// 刘备's build, 孔明 in the team, 邓艾 in the office, the gold 12345 and the locks lifted.
// The history window comes last: it restores a copy, leaving the save as the edits made it.
const struct {
    const char* what;
    Step run;
} kSteps[] = {
    {"the window as laid out", the_window_is_as_laid_out},
    {"opening", the_save_opens},
    {"keys while a save opens", keys_wait_for_the_save_being_opened},
    {"Tab", tab_goes_round_in_reading_order},
    {"Ctrl+Tab", ctrl_tab_switches_page},
    {"pointing at a general", pointing_picks_the_general},
    {"numbers typed", number_boxes_hold_numbers},
    {"the generals' filter", filters_keep_the_generals_typed},
    {"a pool's filter", a_pools_hidden_selection_moves_in_sight},
    {"an equipment id typed", a_typed_id_picks_equipment},
    {"the number boxes' words", number_boxes_say_what_they_do},
    {"the place kept", the_window_keeps_the_place},
    {"a read-only general", a_read_only_general_blocks_nothing},
    {"the menu keys", menu_keys_open_the_generals_menu},
    {"a build carried", carry_a_build},
    {"Delete", delete_takes_away_what_the_rules_allow},
    {"team and office", team_and_office_gain_a_member},
    {"unsaved changes", unsaved_changes_are_asked_about},
    {"unlock and Ctrl+Z", unlock_is_said_and_undone},
    {"entries, tips and Ctrl+Z", entries_tips_and_ctrl_z},
    {"history", history_lists_and_restores},
    // Each on a copy of the save, the save open again afterwards.
    {"leaving 说明", leaving_the_help_page_leaves_no_trace},
    {"the filter lines' hints", filter_hints_fit_their_lines},
    {"a save held by another program", a_held_save_takes_no_input},
    {"the whole message line", the_whole_line_opens_beside_the_window},
    {"a save deep in folders", a_save_deep_in_folders_is_edited},
    {"a relative name", a_relative_name_is_shown_whole},
    {"the questions' buttons", questions_speak_the_windows_words},
    {"a larger window", a_larger_window_grows_the_lists_and_keeps_the_boxes},
    {"the size and place across starts", the_size_and_place_outlive_the_window},
    {"the longest names", the_longest_names_show_whole},
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    const std::vector<std::string> args = velgarin::program_arguments();
    if (args.size() == 4 && args[0] == "--start-times" && std::atoi(args[3].c_str()) > 0)
        return print_start_times(args[1], args[2], std::atoi(args[3].c_str()));
    if (args.size() != 1) {
        std::fprintf(stderr,
                     "usage: win32_window_tests SAVE\n"
                     "       win32_window_tests --start-times VELGARIN_EXE SAVE RUNS\n");
        return 2;
    }

    Win32MainWindow window(velgarin::unpack_catalogue(velgarin::program_folder()));
    ::ShowWindow(window.handle(), show);
    for (const auto& step : kSteps) {
        // A step that goes on past a failure still fails the run, at the step it happened in.
        if (!step.run(window, args[0]) || anything_failed()) {
            std::fprintf(stderr, "win32_window_tests: failed at %s\n", step.what);
            return 1;
        }
    }
    std::fprintf(stderr, "win32_window_tests: passed at %d DPI\n", window.dpi());
    return 0;
}
