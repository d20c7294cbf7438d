// The Win32 window tests' steps for the window keeping the player's place: the chosen general
// across saves, the line naming him, typing carried across a page switch, and a read-only general.
#include "user_input.h"
#include "window_steps.h"

#include "save/save_file.h"

namespace velgarin::win32_test {

namespace {

bool pane_names(Win32MainWindow& window, const std::string& caption, const std::string& when) {
    const std::string shown = text_of(window, Id::shown_general_label);
    return shown == caption || fail(when + " the pane is named \"" + shown + "\"");
}

}  // namespace

// 关羽, the second general, edited and saved: he stays shown, named above the boxes, with
// the value saved; the gold typed on 其他 survives a switch to 武将 and back, then goes.
bool the_window_keeps_the_place(Win32MainWindow& window, const std::string&) {
    click_tab(window, 0);
    click_entry(window, Id::generals_list, 1);
    if (!pane_names(window, "关羽（编号 3）", "after a click on 关羽"))
        return false;
    type_into(window, Id::might_edit, "60");
    click(window, Id::generals_save_button);
    if (window.status().rfind("已保存", 0) != 0)
        return fail("general save: " + window.status());
    if (shown_general(window) != 1 || window.controls().generals->selected() != 1)
        return fail("after a save the pane shows general " + std::to_string(shown_general(window)));
    if (!pane_names(window, "关羽（编号 3）", "after a save") ||
        text_of(window, Id::might_edit) != "60")
        return false;

    click_tab(window, 3);
    const std::string gold = text_of(window, Id::gold_edit);
    type_into(window, Id::gold_edit, "777");
    click_tab(window, 0);
    click_tab(window, 3);
    if (text_of(window, Id::gold_edit) != "777")
        return fail("a page switch left the typed gold as " + text_of(window, Id::gold_edit));
    if (text_of(window, Id::other_save_button).find('*') == std::string::npos)
        return fail("after a page switch 其他 does not show its unsaved change");
    type_into(window, Id::gold_edit, gold);
    click_tab(window, 0);
    return true;
}

// odd_generals.sav beside the save: 关羽's attribute array holds seven values. His controls
// are disabled and the line says 只读; 张飞's save goes through; the save is opened again.
bool a_read_only_general_blocks_nothing(Win32MainWindow& window, const std::string& save) {
    if (!open_with_the_button(window,
                              utf8_of(path_from_utf8(save).parent_path() / "odd_generals.sav")))
        return false;
    click_entry(window, Id::generals_list, 1);
    if (!pane_names(window, "关羽（编号 3）：只读", "on 关羽 of odd_generals.sav"))
        return false;
    for (const Id control :
         {Id::might_edit, Id::weapon_combo, Id::skills_list, Id::skill_add_button}) {
        if (::IsWindowEnabled(window.control(control)))
            return fail(std::string(layout::control(control).name) + " is enabled on 关羽");
    }
    click_entry(window, Id::generals_list, 2);
    if (!::IsWindowEnabled(window.control(Id::might_edit)))
        return fail("张飞's 武 is disabled");
    type_into(window, Id::might_edit, "12");
    click(window, Id::generals_save_button);
    if (window.status().rfind("已保存", 0) != 0)
        return fail("张飞's save beside the read-only 关羽: " + window.status());
    return open_with_the_button(window, save);
}

}  // namespace velgarin::win32_test
