// The Win32 window tests' steps for the generals: the one a click, an arrow key or a right
// click points at is the one shown, and a build carried from one to another by the menu.
#include <filesystem>
#include <string>

#include "base/utf8_path.h"
#include "user_input.h"
#include "window/window_actions.h"
#include "window_steps.h"

namespace velgarin::win32_test {

namespace {

// A right click on an entry of the generals list: the menu opens on that general, which the
// pane then shows; a timer, run by the menu's own loop, closes the menu.
bool right_click_shows(Win32MainWindow& window, int entry) {
    const UINT_PTR timer =
        ::SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); });
    click_entry(window, Id::generals_list, entry, true);
    ::KillTimer(nullptr, timer);
    return shown_general(window) == entry;
}

}  // namespace

// The mouse and the arrow keys pick the general the pane shows and the boxes edit.
bool pointing_picks_the_general(Win32MainWindow& window, const std::string&) {
    click_tab(window, 0);
    click_entry(window, Id::generals_list, 2);
    if (shown_general(window) != 2)
        return fail("a click on the third general shows general " +
                    std::to_string(shown_general(window) + 1));
    send(window, window.control(Id::generals_list), WM_KEYDOWN, VK_UP);
    if (shown_general(window) != 1)
        return fail("the up arrow does not show the general above");
    if (!right_click_shows(window, 2))
        return fail("a right click on the third general does not show it");
    click_entry(window, Id::generals_list, 1);
    return shown_general(window) == 1 || fail("a click on the second general does not show it");
}

// 刘备's build exported beside the save through the generals list's menu, imported into
// 关羽 and saved.
bool carry_a_build(Win32MainWindow& window, const std::string& save) {
    const auto& menu = actions::general_menu();
    const std::string build = utf8_of(path_from_utf8(save).parent_path() / "build.json");
    // A right click on the general, then the menu's entry, by the keys.
    const auto chosen = [&](int general, int entry) {
        window.general_file_dialog().answer_with(build);
        const bool done =
            while_open({choose_menu_entry(entry, menu[static_cast<std::size_t>(entry)].caption)},
                       [&] { click_entry(window, Id::generals_list, general, true); });
        return done && shown_general(window) == general;
    };
    if (!chosen(0, 0) || !std::filesystem::exists(path_from_utf8(build)))
        return fail("export: " + window.status());
    if (!chosen(1, 1))
        return fail("import: " + window.status());
    return click_save(window, Id::generals_save_button, "save of the import");
}

}  // namespace velgarin::win32_test
