// The Win32 window tests' steps for the team and the office: members added from the pools,
// taken away with Delete as the rules allow, and saved.
#include <string>

#include "user_input.h"
#include "window_steps.h"

namespace velgarin::win32_test {

namespace {

// The pool's entry picked and 增 clicked: the list ends with it.
bool add_from_the_pool(Win32MainWindow& window, Id pool, Id add, const ListBox& list,
                       const std::string& name) {
    if (!click_entry_reading(window, pool, name) || !click(window, add))
        return false;
    return (list.count() > 0 && list.text(list.count() - 1) == name) ||
           fail(name + " added: " + window.status());
}

}  // namespace

// Delete on the team: the story keeps 刘备, and a member just added goes again.
bool delete_takes_away_what_the_rules_allow(Win32MainWindow& window, const std::string&) {
    const auto& controls = window.controls();
    HWND team = window.control(Id::team_list);
    click_tab(window, 1);
    click_entry(window, Id::team_list, 0);
    send(window, team, WM_KEYDOWN, VK_DELETE);
    if (window.status().find("由剧情固定在队伍中") == std::string::npos)
        return fail("Delete on 刘备 says " + window.status());
    if (!add_from_the_pool(window, Id::team_pool_list, Id::team_add_button, *controls.team, "孔明"))
        return false;
    click_entry(window, Id::team_list, controls.team->count() - 1);
    send(window, team, WM_KEYDOWN, VK_DELETE);
    return controls.team->count() == 3 || fail("Delete on 孔明: " + window.status());
}

// 孔明 joins the team and 邓艾 the office, each page saved.
bool team_and_office_gain_a_member(Win32MainWindow& window, const std::string&) {
    const auto& controls = window.controls();
    click_tab(window, 1);
    if (!add_from_the_pool(window, Id::team_pool_list, Id::team_add_button, *controls.team,
                           "孔明") ||
        !click_save(window, Id::team_save_button, "team"))
        return false;
    click_tab(window, 2);
    return add_from_the_pool(window, Id::office_pool_list, Id::office_add_button, *controls.office,
                             "邓艾") &&
           click_save(window, Id::office_save_button, "office");
}

}  // namespace velgarin::win32_test
