// win32_window_tests.exe SAVE: the Win32 window opened on SAVE and used as a user uses it, each
// page's save made; it exits 0 when every step did what it should.
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/unpack.h"
#include "layout_check.h"
#include "save/save_file.h"
#include "win32/dpi.h"
#include "win32/main_window.h"
#include "window/window_actions.h"
#include "window/window_layout.h"
#include "window/window_texts.h"
#include "window_test.h"

namespace {

using velgarin::Win32MainWindow;
using namespace velgarin::win32_test;

// Ctrl+Tab as the keyboard gives it: the page after the current one, read again.
bool ctrl_tab_switches_page(Win32MainWindow& window) {
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] |= 0x80;
    ::SetKeyboardState(keys);
    const int before = window.current_page();
    MSG message{::GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    dispatch(window, message);
    keys[VK_CONTROL] &= 0x7F;
    ::SetKeyboardState(keys);
    const bool reloading = window.load_pending();
    pump_until_loaded(window);
    const auto pages = static_cast<int>(velgarin::layout::kPageCaptions.size());
    return window.current_page() == (before + 1) % pages && reloading;
}

// The pool's entry picked and 增 clicked: the list ends with it.
bool add_from_the_pool(Win32MainWindow& window, Id pool, Id add, const velgarin::ListBox& list,
                       const std::string& name) {
    if (!click_entry_reading(window, pool, name) || !click(window, add))
        return false;
    return (list.count() > 0 && list.text(list.count() - 1) == name) ||
           fail(name + " added: " + window.status());
}

bool saved(Win32MainWindow& window, Id save_button, const std::string& what) {
    return (click(window, save_button) && window.status().rfind("已保存", 0) == 0) ||
           fail(what + ": " + window.status());
}

// A right click on an entry of the generals list: the menu opens on that general, which the
// pane then shows; a timer, run by the menu's own loop, closes the menu.
bool right_click_shows(Win32MainWindow& window, int entry) {
    const UINT_PTR timer =
        ::SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); });
    click_entry(window, Id::generals_list, entry, true);
    ::KillTimer(nullptr, timer);
    return shown_general(window) == entry;
}

// The mouse and the arrow keys pick the general the pane shows and the boxes edit.
bool pointing_picks_the_general(Win32MainWindow& window) {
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

// What each kind of text typed in a number box leaves there: the box takes digits only,
// and an emptied box stays empty.
bool number_boxes_hold_numbers(Win32MainWindow& window) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"12x", "12"}, {" 7 ", "7"}, {"1e3", "13"}, {"", ""}};
    const struct {
        Id box;
        int page;
    } boxes[] = {
        {Id::gold_edit, 3}, {Id::training_edit, 3}, {Id::talent_cap_edit, 3}, {Id::might_edit, 0}};
    for (const auto [box, page] : boxes) {
        click_tab(window, page);
        for (const auto& c : cases) {
            type_into(window, box, c.typed);
            if (text_of(window, box) != c.kept)
                return fail("\"" + std::string(c.typed) + "\" typed leaves \"" +
                            text_of(window, box) + "\"");
        }
    }
    return true;
}

// The layout's name of a control of the window.
std::string name_of(const Win32MainWindow& window, HWND handle) {
    for (const auto& row : velgarin::layout::controls()) {
        if (handle && window.control(row.id) == handle)
            return std::string(row.name);
    }
    return handle ? "a window outside the layout" : "nothing";
}

// Each tab lies inside the tab control and the window, wide enough for its caption in the
// tab control's font: at 150 % and 200 % as at 100 %.
bool tabs_show_whole(Win32MainWindow& window) {
    HWND tabs = window.control(Id::tabs);
    RECT window_area;
    ::GetClientRect(window.handle(), &window_area);
    RECT tab_area;
    ::GetClientRect(tabs, &tab_area);
    HDC dc = ::GetDC(tabs);
    const HGDIOBJ old_font =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(tabs, WM_GETFONT, 0, 0)));
    std::optional<std::string> cut;
    const auto& captions = velgarin::layout::kPageCaptions;
    for (std::size_t page = 0; page < captions.size() && !cut; ++page) {
        RECT item;
        ::SendMessageW(tabs, TCM_GETITEMRECT, page, reinterpret_cast<LPARAM>(&item));
        RECT in_window = item;
        ::MapWindowPoints(tabs, window.handle(), reinterpret_cast<POINT*>(&in_window), 2);
        const std::wstring caption = velgarin::wide(std::string(captions[page]));
        SIZE text{};
        ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
        if (item.right > tab_area.right || in_window.right > window_area.right ||
            item.right - item.left < text.cx) {
            cut = std::string(captions[page]);
        }
    }
    ::SelectObject(dc, old_font);
    ::ReleaseDC(tabs, dc);
    return cut ? fail("the tab " + *cut + " does not show whole at " +
                      std::to_string(window.dpi()) + " DPI")
               : true;
}

// Tab, or Shift+Tab, as the keyboard gives it to the focused control.
void press_tab(Win32MainWindow& window, bool shift) {
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    ::SetKeyboardState(keys);
    MSG tab{::GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    dispatch(window, tab);
    keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
}

// Tab goes round each page as it reads, column by column from the left and each column from
// the top, then to the bottom bar and up to the tab control; Shift+Tab goes back. Boxes that
// are shown but disabled (the counts, the level) are passed over. Each round starts where a
// click on the page's tab leaves the focus, on the tab control. Ends on the first page.
bool tab_goes_round_in_reading_order(Win32MainWindow& window) {
    struct Page {
        int index;
        std::vector<Id> round;  // from the page's first control round to the tab control
    };
    const Page pages[] = {
        {1,
         {Id::team_list, Id::team_replace_button, Id::team_add_button, Id::team_save_button,
          Id::team_pool_list, Id::open_button, Id::tabs}},
        {2,
         {Id::office_list, Id::office_replace_button, Id::office_add_button, Id::office_save_button,
          Id::office_pool_list, Id::open_button, Id::tabs}},
        {3,
         {Id::unlock_button, Id::gold_edit, Id::training_edit, Id::talent_cap_edit,
          Id::other_save_button, Id::open_button, Id::tabs}},
        {4, {Id::help_text, Id::open_button, Id::tabs}},
        {0,
         {Id::generals_list, Id::attack_edit, Id::defence_edit, Id::might_edit, Id::technique_edit,
          Id::intellect_edit, Id::speed_edit, Id::generals_save_button, Id::weapon_combo,
          Id::shield_combo, Id::helmet_combo, Id::armour_combo, Id::accessory_combo,
          Id::skills_list, Id::skill_replace_button, Id::skill_add_button, Id::skill_pool_list,
          Id::open_button, Id::tabs}},
    };
    for (const Page& page : pages) {
        click_tab(window, page.index);
        if (window.current_page() != page.index)
            return fail("a click on tab " + std::to_string(page.index) + " does not choose it");
        const std::size_t n = page.round.size();
        if (::GetFocus() != window.control(Id::tabs))
            return fail("a click on tab " + std::to_string(page.index) + " leaves the focus on " +
                        name_of(window, ::GetFocus()));
        for (std::size_t i = 0; i < n; ++i) {
            press_tab(window, false);
            if (::GetFocus() != window.control(page.round[i])) {
                const auto from = velgarin::layout::control(page.round[(i + n - 1) % n]).name;
                return fail("Tab from " + std::string(from) + " reached " +
                            name_of(window, ::GetFocus()));
            }
        }
        for (std::size_t i = n - 1; i-- > 0;) {
            press_tab(window, true);
            if (::GetFocus() != window.control(page.round[i])) {
                const auto from = velgarin::layout::control(page.round[i + 1]).name;
                return fail("Shift+Tab from " + std::string(from) + " reached " +
                            name_of(window, ::GetFocus()));
            }
        }
        press_tab(window, true);
        if (::GetFocus() != window.control(Id::tabs))
            return fail("Shift+Tab from " +
                        std::string(velgarin::layout::control(page.round[0]).name) + " reached " +
                        name_of(window, ::GetFocus()));
    }
    return true;
}

// The context-menu key and Shift+F10 on the generals list open its menu: a timer, run by
// the menu's own message loop, sees the thread in a menu and closes it.
bool menu_opens(Win32MainWindow& window, UINT message, WPARAM key, bool shift) {
    static bool in_menu;
    in_menu = false;
    HWND list = window.control(Id::generals_list);
    // A click on the general shown gives the list the focus.
    click_entry(window, Id::generals_list, shown_general(window));
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    ::SetKeyboardState(keys);
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR, DWORD) {
        GUITHREADINFO thread{};
        thread.cbSize = sizeof thread;
        ::GetGUIThreadInfo(::GetCurrentThreadId(), &thread);
        in_menu = (thread.flags & GUI_INMENUMODE) != 0;
        ::EndMenu();
    });
    MSG press{list, message, key, 0, 0, {}};
    dispatch(window, press);
    ::KillTimer(nullptr, timer);
    keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
    return in_menu;
}

// 刘备's build exported beside the save through the generals list's menu, imported into
// 关羽 and saved.
bool carry_a_build(Win32MainWindow& window, const std::string& save) {
    const auto& menu = velgarin::actions::general_menu();
    const std::string build =
        velgarin::utf8_of(velgarin::path_from_utf8(save).parent_path() / "build.json");
    // A right click on the general, then the menu's entry, by the keys.
    const auto chosen = [&](int general, int entry) {
        window.general_file_dialog().answer_with(build);
        const bool done =
            while_open({choose_menu_entry(entry, menu[static_cast<std::size_t>(entry)].caption)},
                       [&] { click_entry(window, Id::generals_list, general, true); });
        return done && shown_general(window) == general;
    };
    if (!chosen(0, 0) || !std::filesystem::exists(velgarin::path_from_utf8(build)))
        return fail("export: " + window.status());
    if (!chosen(1, 1))
        return fail("import: " + window.status());
    return saved(window, Id::generals_save_button, "save of the import");
}

// Delete on the team: the story keeps 刘备, and a member just added goes again.
bool delete_takes_away_what_the_rules_allow(Win32MainWindow& window) {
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

// Unsaved gold asked about: 取消 keeps the window and the typing; 保存 writes it before
// the save opens again.
bool unsaved_changes_are_asked_about(Win32MainWindow& window, const std::string& save) {
    click_tab(window, 3);
    type_into(window, Id::gold_edit, "12345");
    if (text_of(window, Id::other_save_button).find('*') == std::string::npos)
        return fail("the 其他 page's 保存 does not show the unsaved change");
    window.answer_unsaved_with(velgarin::UnsavedChoice::cancel);
    // What the title bar's close button sends.
    send(window, window.handle(), WM_SYSCOMMAND, SC_CLOSE);
    if (!::IsWindow(window.handle()) || text_of(window, Id::gold_edit) != "12345")
        return fail("取消 on closing did not keep the window and the typing");
    open_with_the_button(window, save);
    if (text_of(window, Id::gold_edit) != "12345")
        return fail("取消 on opening did not keep the typing");
    window.answer_unsaved_with(velgarin::UnsavedChoice::save);
    open_with_the_button(window, save);
    if (window.status().rfind("已保存", 0) != 0)
        return fail("保存 on opening: " + window.status());
    return text_of(window, Id::other_save_button).find('*') == std::string::npos ||
           fail("the 其他 page still shows an unsaved change after 保存");
}

// On the tab control, where a click on the page's tab leaves the focus: not in an edit box,
// which would undo its own typing.
void press_ctrl_z(Win32MainWindow& window) {
    click_tab(window, window.current_page());
    hold_key(VK_CONTROL, true);
    send(window, ::GetFocus(), WM_KEYDOWN, 'Z');
    hold_key(VK_CONTROL, false);
    pump_until_loaded(window);
}

// The game saves after the window did: Ctrl+Z restores nothing. Once the file holds the
// window's save again, Ctrl+Z brings back the file from before it.
bool ctrl_z_spares_the_games_save(Win32MainWindow& window, const std::string& save,
                                  const velgarin::Bytes& games_save) {
    const std::filesystem::path path = velgarin::path_from_utf8(save);
    const velgarin::Bytes ours = velgarin::read_save_file(path).value();
    const auto write = [&](const velgarin::Bytes& bytes) {
        std::FILE* file = _wfopen(path.c_str(), L"wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        pump_for(window, 300);
    };
    write(games_save);
    window.answer_questions_with(true);
    press_ctrl_z(window);
    if (velgarin::read_save_file(path).value() != games_save)
        return fail("Ctrl+Z after the game saved replaced the game's file: " + window.status());
    if (window.status().find("未撤销") == std::string::npos)
        return fail("Ctrl+Z after the game saved says " + window.status());
    write(ours);
    press_ctrl_z(window);
    return window.status().rfind("已恢复", 0) == 0 || fail("Ctrl+Z: " + window.status());
}

// Opens the save, checks the window, makes one edit on each page with the clicks and keys a
// user makes and saves each, and carries one general's build onto another; the file then
// holds what the command line's same edits give. Filters, tooltips and the history window
// are tried on the way, leaving the file as those edits make it.
bool use_the_window(Win32MainWindow& window, const std::string& save) {
    const std::string title = velgarin::window_text(window.handle());
    if (title != velgarin::layout::kTitle)
        return fail("the title is " + title);
    // The layout's size at the window's DPI: 631 x 446 at 96, 946 x 669 at 144.
    RECT client;
    ::GetClientRect(window.handle(), &client);
    const int width = velgarin::scaled(velgarin::layout::kClientWidth, window.dpi());
    const int height = velgarin::scaled(velgarin::layout::kClientHeight, window.dpi());
    if (std::abs(client.right - width) > 1 || std::abs(client.bottom - height) > 1) {
        return fail("the client area is " + std::to_string(client.right) + " x " +
                    std::to_string(client.bottom) + " at " + std::to_string(window.dpi()) +
                    " DPI, not " + std::to_string(width) + " x " + std::to_string(height));
    }
    if (auto difference = differs_from_layout(window))
        return fail(*difference);
    if (text_of(window, Id::help_text) != velgarin::windows_lines(velgarin::help_page_text()))
        return fail("the 说明 page does not hold the help text");
    if (!tabs_show_whole(window) || !open_with_the_button(window, save))
        return false;
    if (velgarin::path_from_utf8(window.file_dialog().start_folder()) !=
        velgarin::path_from_utf8(save).parent_path()) {
        return fail("the open dialog would not start in the save's folder");
    }
    const auto& controls = window.controls();
    if (controls.generals->count() == 0)
        return fail("the save's generals are not listed: " + window.status());
    if (!tab_goes_round_in_reading_order(window))
        return false;
    if (!ctrl_tab_switches_page(window))
        return fail("Ctrl+Tab does not move to the next page");

    if (!pointing_picks_the_general(window) || !number_boxes_hold_numbers(window))
        return false;
    // The typing above is dropped: 放弃 when opening the save again.
    window.answer_unsaved_with(velgarin::UnsavedChoice::discard);
    if (!open_with_the_button(window, save))
        return false;
    if (!filters_keep_the_generals_typed(window) ||
        !a_pools_hidden_selection_moves_in_sight(window) || !a_typed_id_picks_equipment(window))
        return false;
    if (!number_boxes_say_what_they_do(window, save))
        return false;
    if (!the_window_keeps_the_place(window) || !a_read_only_general_blocks_nothing(window, save))
        return false;
    if (!menu_opens(window, WM_KEYUP, VK_APPS, false))
        return fail("the context-menu key does not open the generals list's menu");
    if (!menu_opens(window, WM_SYSKEYDOWN, VK_F10, true))
        return fail("Shift+F10 does not open the generals list's menu");
    if (!carry_a_build(window, save))
        return false;
    if (!delete_takes_away_what_the_rules_allow(window))
        return false;
    if (!add_from_the_pool(window, Id::team_pool_list, Id::team_add_button, *controls.team,
                           "孔明") ||
        !saved(window, Id::team_save_button, "team"))
        return false;
    click_tab(window, 2);
    if (!add_from_the_pool(window, Id::office_pool_list, Id::office_add_button, *controls.office,
                           "邓艾") ||
        !saved(window, Id::office_save_button, "office"))
        return false;
    if (!unsaved_changes_are_asked_about(window, save))
        return false;
    const velgarin::Bytes before_unlock =
        velgarin::read_save_file(velgarin::path_from_utf8(save)).value();
    if (!saved(window, Id::unlock_button, "unlock"))
        return false;
    send(window, window.status_strip(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    send(window, window.status_strip(), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    if (!window.status_details() ||
        velgarin::window_text(window.status_details()).find("解除") == std::string::npos)
        return fail("a click on the message line does not show all of it");
    if (!ctrl_z_spares_the_games_save(window, save, before_unlock))
        return false;
    if (!saved(window, Id::unlock_button, "unlock after Ctrl+Z"))
        return false;
    // Last: it leaves the save as the edits above made it.
    return entries_tips_and_ctrl_z(window, save) && history_lists_and_restores(window, save);
}

std::string program_folder() {
    std::wstring path(MAX_PATH * 4, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return velgarin::utf8_of(std::filesystem::path(path).parent_path());
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i)
        args.push_back(velgarin::narrow(arguments[i]));
    ::LocalFree(arguments);

    Win32MainWindow window(velgarin::unpack_catalogue(velgarin::path_from_utf8(program_folder())));
    ::ShowWindow(window.handle(), show);
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: win32_window_tests SAVE\n");
        return 2;
    }
    if (!use_the_window(window, args[0]) || anything_failed())
        return 1;
    std::fprintf(stderr, "win32_window_tests: passed at %d DPI\n", window.dpi());
    return 0;
}
