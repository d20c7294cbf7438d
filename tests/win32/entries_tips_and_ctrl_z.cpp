// The Win32 window tests' steps for what the lists call their entries, what the pools'
// tooltips tell, Ctrl+Z after a tab is clicked and where a general's file dialog starts.
#include <filesystem>
#include <vector>

#include "save/save_file.h"
#include "user_input.h"
#include "window/entry_names.h"
#include "window_steps.h"

namespace velgarin::win32_test {

namespace {

// The pointer comes to rest over a row of a list: its tooltip then.
std::string tip_of_row(Win32MainWindow& window, HWND list, int row) {
    RECT item{};
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    send(window, list, WM_MOUSEMOVE, 0,
         MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2));
    return window.tips().text(list);
}

bool focus_is_an_edit_box() {
    wchar_t focused_class[16] = {};
    ::GetClassNameW(::GetFocus(), focused_class, 16);
    return ::lstrcmpiW(focused_class, L"Edit") == 0;
}

// Ctrl+Z as the keyboard gives it to whatever has the focus.
void press_ctrl_z_on_focus(Win32MainWindow& window) {
    hold_key(VK_CONTROL, true);
    send(window, ::GetFocus(), WM_KEYDOWN, 'Z');
    hold_key(VK_CONTROL, false);
    pump_for(window, 50);
}

bool namesakes_and_pools_tell_their_ids(Win32MainWindow& window) {
    click_tab(window, 0);
    HWND pool = window.control(Id::skill_pool_list);
    click_entry(window, Id::skill_pool_list, 0);
    type_keys(window, "haofeng");
    std::vector<std::string> rows;
    for (int row = 0; row < static_cast<int>(::SendMessageW(pool, LB_GETCOUNT, 0, 0)); ++row)
        rows.push_back(row_text(pool, row));
    const std::vector<std::string> namesakes = {"豪风〖庞统〗", "豪风〖将技〗 #406",
                                                "豪风〖将技〗 #407", "豪风〖将技〗 #408"};
    const std::string tip = rows == namesakes ? tip_of_row(window, pool, 2) : std::string();
    type_keys(window, "{esc}");
    if (rows != namesakes) {
        std::string shown;
        for (const std::string& row : rows)
            shown += " [" + row + "]";
        return fail("\"haofeng\" in the skill pool keeps" + shown);
    }
    if (tip != id_tip(407))
        return fail("豪风〖将技〗 #407's tooltip reads \"" + tip + "\"");

    click_tab(window, 1);
    HWND team_pool = window.control(Id::team_pool_list);
    const std::string held = tip_of_row(window, team_pool, 0);
    const std::string absent = tip_of_row(window, team_pool, 3);
    click_tab(window, 0);
    if (held != pool_general_tip(window.state(), 2) || held.find("等级 50") == std::string::npos)
        return fail("刘备's tooltip in the team pool reads \"" + held + "\"");
    return absent == "编号 5，存档里还没有这位武将" ||
           fail("赵云's tooltip in the team pool reads \"" + absent + "\"");
}

// A save of the gold, then a click on a tab: the focus is on the tabs, and Ctrl+Z undoes the
// save. In a box with nothing typed Ctrl+Z is the save's too; with typing, the box's own. The
// file is left as it was before.
bool ctrl_z_after_a_tab_click_undoes_the_save(Win32MainWindow& window, const std::string& save) {
    const std::filesystem::path path = path_from_utf8(save);
    const Bytes before = read_save_file(path).value();
    click_tab(window, 3);
    const std::string gold = text_of(window, Id::gold_edit);
    type_into(window, Id::gold_edit, "777");
    click(window, Id::other_save_button);
    if (window.status().rfind("已保存", 0) != 0)
        return fail("the gold's save: " + window.status());
    click(window, Id::gold_edit);  // the caret in a box of the page left
    click_tab(window, 1);
    if (::GetFocus() != window.control(Id::tabs))
        return fail("a click on the 队伍 tab leaves the focus elsewhere than on the tabs");
    window.answer_questions_with(true);
    press_ctrl_z_on_focus(window);
    if (window.status().rfind("已恢复", 0) != 0 || read_save_file(path).value() != before)
        return fail("Ctrl+Z after a click on a tab: " + window.status());

    click_tab(window, 3);
    click(window, Id::gold_edit);
    if (!focus_is_an_edit_box())
        return fail("a click on the GOLD box leaves the focus elsewhere");
    press_ctrl_z_on_focus(window);
    if (window.status().find("没有可撤销的保存") == std::string::npos)
        return fail("Ctrl+Z in a box with nothing typed: " + window.status());
    type_into(window, Id::gold_edit, "5");
    press_ctrl_z_on_focus(window);
    const std::string undone = text_of(window, Id::gold_edit);
    click_tab(window, 0);
    if (undone != gold)
        return fail("Ctrl+Z after typing 5 over " + gold + " leaves " + undone);
    return read_save_file(path).value() == before || fail("Ctrl+Z's tries leave the save changed");
}

bool a_generals_file_starts_beside_the_save(Win32MainWindow& window, const std::string& save) {
    return path_from_utf8(window.general_file_dialog().start_folder()) ==
               std::filesystem::absolute(path_from_utf8(save)).parent_path() ||
           fail("a general's file dialog starts in " + window.general_file_dialog().start_folder());
}

}  // namespace

bool entries_tips_and_ctrl_z(Win32MainWindow& window, const std::string& save) {
    return namesakes_and_pools_tell_their_ids(window) &&
           ctrl_z_after_a_tab_click_undoes_the_save(window, save) &&
           a_generals_file_starts_beside_the_save(window, save);
}

}  // namespace velgarin::win32_test
