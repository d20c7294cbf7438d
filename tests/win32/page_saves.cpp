// The Win32 window tests' steps for opening and saving: the save opened, unsaved typing asked
// about, the unlock's line, and Ctrl+Z sparing a save the game made since.
#include <cstdio>
#include <filesystem>
#include <string>

#include "save/save_file.h"
#include "user_input.h"
#include "window_steps.h"

namespace velgarin::win32_test {

namespace {

// The game saves after the window did: Ctrl+Z restores nothing. Once the file holds the
// window's save again, Ctrl+Z brings back the file from before it.
bool ctrl_z_spares_the_games_save(Win32MainWindow& window, const std::string& save,
                                  const Bytes& games_save) {
    const std::filesystem::path path = path_from_utf8(save);
    const Bytes ours = read_save_file(path).value();
    const auto write = [&](const Bytes& bytes) {
        std::FILE* file = _wfopen(path.c_str(), L"wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        pump_for(window, 300);
    };
    write(games_save);
    window.answer_questions_with(true);
    press_ctrl_z_on_the_tab(window);
    if (read_save_file(path).value() != games_save)
        return fail("Ctrl+Z after the game saved replaced the game's file: " + window.status());
    if (window.status().find("未撤销") == std::string::npos)
        return fail("Ctrl+Z after the game saved says " + window.status());
    write(ours);
    press_ctrl_z_on_the_tab(window);
    return window.status().rfind("已恢复", 0) == 0 || fail("Ctrl+Z: " + window.status());
}

}  // namespace

// 打开存档 opens the save and lists its generals; the open dialog would start in its folder.
bool the_save_opens(Win32MainWindow& window, const std::string& save) {
    if (!open_with_the_button(window, save))
        return false;
    if (path_from_utf8(window.file_dialog().start_folder()) !=
        std::filesystem::absolute(path_from_utf8(save)).parent_path())
        return fail("the open dialog would not start in the save's folder");
    return window.controls().generals->count() > 0 ||
           fail("the save's generals are not listed: " + window.status());
}

// Unsaved gold asked about: 取消 keeps the window and the typing; 保存 writes it before
// the save opens again.
bool unsaved_changes_are_asked_about(Win32MainWindow& window, const std::string& save) {
    click_tab(window, 3);
    type_into(window, Id::gold_edit, "12345");
    if (text_of(window, Id::other_save_button).find('*') == std::string::npos)
        return fail("the 其他 page's 保存 does not show the unsaved change");
    window.answer_unsaved_with(UnsavedChoice::cancel);
    // What the title bar's close button sends.
    send(window, window.handle(), WM_SYSCOMMAND, SC_CLOSE);
    if (!::IsWindow(window.handle()) || text_of(window, Id::gold_edit) != "12345")
        return fail("取消 on closing did not keep the window and the typing");
    open_with_the_button(window, save);
    if (text_of(window, Id::gold_edit) != "12345")
        return fail("取消 on opening did not keep the typing");
    window.answer_unsaved_with(UnsavedChoice::save);
    open_with_the_button(window, save);
    if (window.status().rfind("已保存", 0) != 0)
        return fail("保存 on opening: " + window.status());
    return text_of(window, Id::other_save_button).find('*') == std::string::npos ||
           fail("the 其他 page still shows an unsaved change after 保存");
}

// 解除武将锁定 saves, and a click on the message line shows all it says; Ctrl+Z then spares
// the game's own save, and the unlock is made again.
bool unlock_is_said_and_undone(Win32MainWindow& window, const std::string& save) {
    const Bytes before_unlock = read_save_file(path_from_utf8(save)).value();
    if (!click_save(window, Id::unlock_button, "unlock"))
        return false;
    send(window, window.status_strip(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    send(window, window.status_strip(), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    if (!window.status_details() ||
        window_text(window.status_details()).find("解除") == std::string::npos)
        return fail("a click on the message line does not show all of it");
    return ctrl_z_spares_the_games_save(window, save, before_unlock) &&
           click_save(window, Id::unlock_button, "unlock after Ctrl+Z");
}

}  // namespace velgarin::win32_test
