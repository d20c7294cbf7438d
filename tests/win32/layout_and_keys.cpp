// The Win32 window tests' steps for the layout and the keys: every control in its place at
// the window's DPI, the tabs whole, Tab in reading order, Ctrl+Tab and the menu keys.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "layout_check.h"
#include "user_input.h"
#include "win32/dpi.h"
#include "window/window_layout.h"
#include "window/window_texts.h"
#include "window_steps.h"

namespace velgarin::win32_test {

namespace {

// The layout's name of a control of the window.
std::string name_of(const Win32MainWindow& window, HWND handle) {
    for (const auto& row : layout::controls()) {
        if (handle && window.control(row.id) == handle)
            return std::string(row.name);
    }
    return handle ? "a window outside the layout" : "nothing";
}

// Each tab lies inside the tab control and the window, wide enough for its caption in the
// tab control's font and, on each side of it, the room a tab has at 100 % grown as the font
// grew: at 150 % and 200 % as at 100 %.
bool tabs_show_whole(Win32MainWindow& window) {
    const int room = scaled(6, window.dpi());
    HWND tabs = window.control(Id::tabs);
    RECT window_area;
    ::GetClientRect(window.handle(), &window_area);
    RECT tab_area;
    ::GetClientRect(tabs, &tab_area);
    HDC dc = ::GetDC(tabs);
    const HGDIOBJ old_font =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(tabs, WM_GETFONT, 0, 0)));
    std::optional<std::string> cut;
    const auto& captions = layout::kPageCaptions;
    for (std::size_t page = 0; page < captions.size() && !cut; ++page) {
        RECT item;
        ::SendMessageW(tabs, TCM_GETITEMRECT, page, reinterpret_cast<LPARAM>(&item));
        RECT in_window = item;
        ::MapWindowPoints(tabs, window.handle(), reinterpret_cast<POINT*>(&in_window), 2);
        const std::wstring caption = wide(std::string(captions[page]));
        SIZE text{};
        ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
        if (item.right > tab_area.right || in_window.right > window_area.right ||
            item.right - item.left < text.cx + 2 * room) {
            cut = std::string(captions[page]);
        }
    }
    ::SelectObject(dc, old_font);
    ::ReleaseDC(tabs, dc);
    return cut ? fail("the tab " + *cut + " does not show whole, with room round it, at " +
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

// The key on the generals list opens its menu: a timer, run by the menu's own message loop,
// sees the thread in a menu and closes it.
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

}  // namespace

// The window before any save: its title, its client area at the window's DPI, every control
// where the layout puts it, the 说明 page's text and the tabs whole.
bool the_window_is_as_laid_out(Win32MainWindow& window, const std::string&) {
    const std::string title = window_text(window.handle());
    if (title != layout::kTitle)
        return fail("the title is " + title);
    // The layout's size at the window's DPI: 631 x 446 at 96, 946 x 669 at 144.
    RECT client;
    ::GetClientRect(window.handle(), &client);
    const int width = scaled(layout::kClientWidth, window.dpi());
    const int height = scaled(layout::kClientHeight, window.dpi());
    if (std::abs(client.right - width) > 1 || std::abs(client.bottom - height) > 1) {
        return fail("the client area is " + std::to_string(client.right) + " x " +
                    std::to_string(client.bottom) + " at " + std::to_string(window.dpi()) +
                    " DPI, not " + std::to_string(width) + " x " + std::to_string(height));
    }
    if (auto difference = differs_from_layout(window))
        return fail(*difference);
    if (text_of(window, Id::help_text) != windows_lines(help_page_text()))
        return fail("the 说明 page does not hold the help text");
    return tabs_show_whole(window);
}

// Tab goes round each page as it reads, column by column from the left and each column from
// the top, then to the bottom bar and up to the tab control; Shift+Tab goes back. Boxes that
// are shown but disabled (the counts, the level) are passed over. Each round starts where a
// click on the page's tab leaves the focus, on the tab control. Ends on the first page.
bool tab_goes_round_in_reading_order(Win32MainWindow& window, const std::string&) {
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
                const auto from = layout::control(page.round[(i + n - 1) % n]).name;
                return fail("Tab from " + std::string(from) + " reached " +
                            name_of(window, ::GetFocus()));
            }
        }
        for (std::size_t i = n - 1; i-- > 0;) {
            press_tab(window, true);
            if (::GetFocus() != window.control(page.round[i])) {
                const auto from = layout::control(page.round[i + 1]).name;
                return fail("Shift+Tab from " + std::string(from) + " reached " +
                            name_of(window, ::GetFocus()));
            }
        }
        press_tab(window, true);
        if (::GetFocus() != window.control(Id::tabs))
            return fail("Shift+Tab from " + std::string(layout::control(page.round[0]).name) +
                        " reached " + name_of(window, ::GetFocus()));
    }
    return true;
}

// Ctrl+Tab as the keyboard gives it: the page after the current one, read again.
bool ctrl_tab_switches_page(Win32MainWindow& window, const std::string&) {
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
    const auto pages = static_cast<int>(layout::kPageCaptions.size());
    return (window.current_page() == (before + 1) % pages && reloading) ||
           fail("Ctrl+Tab does not move to the next page");
}

// The context-menu key and Shift+F10 on the generals list open its menu.
bool menu_keys_open_the_generals_menu(Win32MainWindow& window, const std::string&) {
    if (!menu_opens(window, WM_KEYUP, VK_APPS, false))
        return fail("the context-menu key does not open the generals list's menu");
    return menu_opens(window, WM_SYSKEYDOWN, VK_F10, true) ||
           fail("Shift+F10 does not open the generals list's menu");
}

}  // namespace velgarin::win32_test
