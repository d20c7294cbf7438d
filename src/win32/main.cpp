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
#include "save/save_file.h"
#include "win32/dpi.h"
#include "win32/main_window.h"
#include "window/window_actions.h"
#include "window/window_layout.h"

namespace {

using velgarin::Win32MainWindow;

// Tab and Shift+Tab move between the controls, Enter and Space press buttons, as in a dialog.
void dispatch(Win32MainWindow& window, MSG& message) {
    if (window.on_key(message) || ::IsDialogMessageW(window.handle(), &message))
        return;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

void pump_until_loaded(Win32MainWindow& window) {
    MSG message;
    while (window.load_pending() && ::GetMessageW(&message, nullptr, 0, 0) > 0)
        dispatch(window, message);
}

// Ctrl+Tab as the keyboard gives it: the page after the current one, read again.
bool ctrl_tab_switches_page(Win32MainWindow& window) {
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] |= 0x80;
    ::SetKeyboardState(keys);
    const int before = window.current_page();
    MSG message{window.handle(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    dispatch(window, message);
    keys[VK_CONTROL] &= 0x7F;
    ::SetKeyboardState(keys);
    const bool reloading = window.load_pending();
    pump_until_loaded(window);
    const auto pages = static_cast<int>(velgarin::layout::kPageCaptions.size());
    return window.current_page() == (before + 1) % pages && reloading;
}

bool press(Win32MainWindow& window, velgarin::layout::ControlId control) {
    for (const auto& command : velgarin::actions::commands()) {
        if (command.control != control)
            continue;
        const bool done = window.controller().command(command);
        pump_until_loaded(window);
        return done;
    }
    return false;
}

void pick(velgarin::ListBox& list, const std::string& text) {
    for (int i = 0; i < list.count(); ++i) {
        if (list.text(i) == text)
            list.select(i);
    }
}

using Id = velgarin::layout::ControlId;

bool fail(const std::string& why) {
    std::fprintf(stderr, "self-test: %s\n", why.c_str());
    return false;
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

// A click on a page's tab, as the mouse gives it; the page is shown and read again.
void click_tab(Win32MainWindow& window, int page) {
    HWND tabs = window.control(Id::tabs);
    RECT item;
    ::SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(page),
                   reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    MSG down{tabs, WM_LBUTTONDOWN, MK_LBUTTON, at, 0, {}};
    dispatch(window, down);
    MSG up{tabs, WM_LBUTTONUP, 0, at, 0, {}};
    dispatch(window, up);
    pump_until_loaded(window);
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
// are shown but disabled (the counts, the level) are passed over. Ends on the first page.
bool tab_goes_round_in_reading_order(Win32MainWindow& window) {
    struct Page {
        int index;
        std::vector<Id> round;  // from the page's first control round to it again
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
        {4, {Id::open_button, Id::tabs}},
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
        ::SetFocus(window.control(page.round.front()));
        for (std::size_t i = 1; i <= n; ++i) {
            press_tab(window, false);
            if (::GetFocus() != window.control(page.round[i % n])) {
                const auto from = velgarin::layout::control(page.round[i - 1]).name;
                return fail("Tab from " + std::string(from) + " reached " +
                            name_of(window, ::GetFocus()));
            }
        }
        for (std::size_t i = n; i-- > 0;) {
            press_tab(window, true);
            if (::GetFocus() != window.control(page.round[i])) {
                const auto from = velgarin::layout::control(page.round[(i + 1) % n]).name;
                return fail("Shift+Tab from " + std::string(from) + " reached " +
                            name_of(window, ::GetFocus()));
            }
        }
    }
    return true;
}

void select_general(Win32MainWindow& window, int entry) {
    window.controls().generals->select(entry);
    velgarin::actions::general_selected(window.state(), window.controls());
}

// The context-menu key and Shift+F10 on the generals list open its menu: a timer, run by
// the menu's own message loop, sees the thread in a menu and closes it.
bool menu_opens(Win32MainWindow& window, UINT message, WPARAM key, bool shift) {
    static bool in_menu;
    in_menu = false;
    HWND list = window.control(Id::generals_list);
    ::SetFocus(list);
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
    select_general(window, 0);
    window.general_file_dialog().answer_with(build);
    if (!window.controller().menu_chosen(menu[0]))
        return fail("export: " + window.status());
    select_general(window, 1);
    window.general_file_dialog().answer_with(build);
    if (!window.controller().menu_chosen(menu[1]))
        return fail("import: " + window.status());
    if (!press(window, Id::generals_save_button))
        return fail("save of the import: " + window.status());
    return true;
}

// Opens the save, checks the window, makes one edit on each page through the page handlers
// and saves each, and carries one general's build onto another; the file then holds what
// the command line's same edits give.
bool self_test(Win32MainWindow& window, const std::string& save) {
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
    if (auto difference = window.differs_from_layout())
        return fail(*difference);
    if (!tabs_show_whole(window))
        return false;
    window.open_path(save);
    pump_until_loaded(window);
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

    select_general(window, 1);
    controls.attributes[0]->set_text("60");
    velgarin::actions::edit_rules()[0].run(window.state(), controls);
    if (!press(window, Id::generals_save_button))
        return fail("general save: " + window.status());
    if (!menu_opens(window, WM_KEYUP, VK_APPS, false))
        return fail("the context-menu key does not open the generals list's menu");
    if (!menu_opens(window, WM_SYSKEYDOWN, VK_F10, true))
        return fail("Shift+F10 does not open the generals list's menu");
    if (!carry_a_build(window, save))
        return false;
    pick(*controls.team_pool, "孔明");
    if (!press(window, Id::team_add_button) || !press(window, Id::team_save_button))
        return fail("team: " + window.status());
    pick(*controls.office_pool, "邓艾");
    if (!press(window, Id::office_add_button) || !press(window, Id::office_save_button)) {
        return fail("office: " + window.status());
    }
    controls.gold->set_text("12345");
    if (!press(window, Id::other_save_button))
        return fail("party: " + window.status());
    if (!press(window, Id::unlock_button))
        return fail("unlock: " + window.status());
    // Ctrl+Z brings back the file from before the unlock; unlocking again ends as before.
    window.answer_questions_with(true);
    window.controller().undo();
    pump_until_loaded(window);
    if (window.status().rfind("已恢复", 0) != 0)
        return fail("Ctrl+Z: " + window.status());
    if (!press(window, Id::unlock_button))
        return fail("unlock after Ctrl+Z: " + window.status());
    return true;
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
    if (args.size() == 2 && args[0] == "--self-test") {
        if (!self_test(window, args[1]))
            return 1;
        std::fprintf(stderr, "self-test: passed at %d DPI\n", window.dpi());
        return 0;
    }
    if (args.size() == 1)
        window.open_path(args[0]);
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0)
        dispatch(window, message);
    return 0;
}
