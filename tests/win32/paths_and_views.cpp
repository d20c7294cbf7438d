// The Win32 window tests' steps for saves named by long and relative paths, for what a page
// switch leaves on the screen, for the window of the message line's whole text and for the
// filter lines' hints.
#include <windows.h>

#include <filesystem>
#include <string>

#include "base/utf8_path.h"
#include "save/save_file.h"
#include "user_input.h"
#include "win32/dpi.h"
#include "window/window_layout.h"
#include "window_steps.h"

namespace velgarin::win32_test {

namespace {

namespace fs = std::filesystem;

RECT client_rect_of(Win32MainWindow& window, HWND control) {
    RECT rect;
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, window.handle(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool inside(const RECT& rect, POINT point) {
    return ::PtInRect(&rect, point) != FALSE;
}

// A click on a page's tab with the pointer itself, through the system's input queue (a
// message sent straight to the tab control paints as the real click does not); returns once
// the page is shown and read again.
bool click_tab_with_the_pointer(Win32MainWindow& window, int page) {
    HWND tabs = window.control(Id::tabs);
    RECT item;
    ::SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(page),
                   reinterpret_cast<LPARAM>(&item));
    POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ::ClientToScreen(tabs, &at);
    ::SetCursorPos(at.x, at.y);
    INPUT press[2] = {};
    press[0].type = INPUT_MOUSE;
    press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    press[1].type = INPUT_MOUSE;
    press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, press, sizeof(INPUT));
    for (int waited = 0; waited < 100 && window.current_page() != page; ++waited)
        pump_for(window, 50);
    pump_until_loaded(window);
    return window.current_page() == page ||
           fail("a click on the tab of page " + std::to_string(page) + " does not show it");
}

// A gold edit saved on the open save: the line then says 已保存.
bool gold_saved(Win32MainWindow& window, const std::string& gold) {
    return click_tab(window, 3) && type_into(window, Id::gold_edit, gold) &&
           click_save(window, Id::other_save_button, "gold " + gold);
}

}  // namespace

// 说明, then 其他: nothing of 说明 stays, neither its controls nor their look, where the 其他
// page shows its own background.
bool leaving_the_help_page_leaves_no_trace(Win32MainWindow& window, const std::string&) {
    if (!click_tab_with_the_pointer(window, 4) || !click_tab_with_the_pointer(window, 3))
        return false;
    pump_for(window, 200);
    HWND note = window.control(Id::note_label);
    HWND help = window.control(Id::help_text);
    if (::IsWindowVisible(note) || ::IsWindowVisible(help))
        return fail("the 说明 page's text shows on the 其他 page");
    const RECT note_place = client_rect_of(window, note);
    const RECT help_place = client_rect_of(window, help);
    const RECT group = client_rect_of(window, window.control(Id::other_group));
    const POINT where_help_was{(help_place.left + help_place.right) / 2,
                               (help_place.top + help_place.bottom) / 2};
    // Inside the page's group, beside where the 说明 page had its text.
    const POINT background{group.right - (group.right - help_place.right) / 2, where_help_was.y};
    if (inside(help_place, background) || inside(note_place, background) ||
        !inside(group, background))
        return fail("the 其他 page has no free spot beside where the 说明 text was");
    HDC dc = ::GetDC(window.handle());
    const COLORREF there = ::GetPixel(dc, where_help_was.x, where_help_was.y);
    const COLORREF page = ::GetPixel(dc, background.x, background.y);
    ::ReleaseDC(window.handle(), dc);
    return there == page || fail("where the 说明 text was, the 其他 page shows " +
                                 std::to_string(there) + ", not its " + std::to_string(page));
}

// A click on the message line shows it whole in a window with a title and a close box, beside
// the main window where the screen has room and inside the screen's work area; Escape closes
// it.
bool the_whole_line_opens_beside_the_window(Win32MainWindow& window, const std::string& save) {
    const fs::path copy = fs::absolute(path_from_utf8(save)).parent_path() / "whole-line.sav";
    fs::copy_file(path_from_utf8(save), copy, fs::copy_options::overwrite_existing);
    if (!open_with_the_button(window, utf8_of(copy)) || !gold_saved(window, "5"))
        return false;
    send(window, window.status_strip(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    send(window, window.status_strip(), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    HWND text = window.status_details();
    HWND whole = text ? ::GetAncestor(text, GA_ROOT) : nullptr;
    if (!whole || window_text(text).find("5") == std::string::npos)
        return fail("a click on the message line does not show all of it");
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(whole, GWL_STYLE));
    if ((style & WS_CAPTION) != WS_CAPTION || !(style & WS_SYSMENU) || window_text(whole).empty())
        return fail("the message line's window has no title bar, title or close box");
    RECT main;
    RECT shown;
    ::GetWindowRect(window.handle(), &main);
    ::GetWindowRect(whole, &shown);
    const RECT work = work_area_of(window.handle());
    if (shown.left < work.left || shown.top < work.top || shown.right > work.right ||
        shown.bottom > work.bottom)
        return fail("the message line's window reaches past the screen's work area");
    const LONG width = shown.right - shown.left;
    if (main.right + width <= work.right && shown.left != main.right)
        return fail("the message line's window is not beside the main window");
    send(window, text, WM_KEYDOWN, VK_ESCAPE);
    if (::IsWindow(whole) || window.status_details())
        return fail("Escape does not close the message line's window");
    return open_with_the_button(window, save) && fs::remove(copy);
}

// A save in folders nested past 300 characters: opened, shown whole in the path box, and its
// page saved.
bool a_save_deep_in_folders_is_edited(Win32MainWindow& window, const std::string& save) {
    const fs::path top = fs::absolute(path_from_utf8(save)).parent_path();
    fs::path deep = top;
    while (deep.u32string().size() < 300)
        deep /= path_from_utf8("长路径的存档 saves");
    fs::create_directories(deep);
    const fs::path copy = deep / "deep.sav";
    fs::copy_file(path_from_utf8(save), copy, fs::copy_options::overwrite_existing);
    const Bytes before = read_save_file(copy).value();
    if (!open_with_the_button(window, utf8_of(copy)))
        return false;
    if (text_of(window, Id::save_path_edit) != utf8_of(copy))
        return fail("the path box reads " + text_of(window, Id::save_path_edit));
    if (!gold_saved(window, "31"))
        return false;
    const bool written = read_save_file(copy).value() != before;
    open_with_the_button(window, save);
    // Bottom up: the library's folder walk stops at 260 characters.
    fs::remove(copy);
    for (; deep != top; deep = deep.parent_path())
        fs::remove(deep);
    return written || fail("the deep save's gold was not written");
}

// `velgarin 存档\x.sav` from the save's parent folder: the path box and the folder the open
// dialog starts in next time hold the whole path, which still names the save once the current
// folder is another.
bool a_relative_name_is_shown_whole(Win32MainWindow& window, const std::string& save) {
    const fs::path folder = fs::absolute(path_from_utf8(save)).parent_path();
    const fs::path copy = folder / "relative.sav";
    fs::copy_file(path_from_utf8(save), copy, fs::copy_options::overwrite_existing);
    const fs::path started_in = fs::current_path();
    fs::current_path(folder.parent_path());
    const bool opened = open_with_the_button(window, utf8_of(folder.filename() / copy.filename()));
    fs::current_path(started_in);
    const std::string shown = text_of(window, Id::save_path_edit);
    const std::string next_start = window.file_dialog().start_folder();
    open_with_the_button(window, save);
    fs::remove(copy);
    if (!opened)
        return false;
    if (shown != utf8_of(copy))
        return fail("a save opened by a relative name shows as " + shown);
    return path_from_utf8(next_start) == folder ||
           fail("the open dialog would start next in " + next_start);
}

// Each filter line, opened by Ctrl+F on its list, shows a hint its width holds whole.
bool filter_hints_fit_their_lines(Win32MainWindow& window, const std::string&) {
    const struct {
        Id list;
        int page;
    } lists[] = {{Id::generals_list, 0},
                 {Id::skill_pool_list, 0},
                 {Id::team_pool_list, 1},
                 {Id::office_pool_list, 2}};
    for (const auto [list, page] : lists) {
        const std::string name(layout::control(list).name);
        if (!click_tab(window, page) || !click_entry(window, list, 0))
            return false;
        type_keys(window, "{ctrl+f}");
        HWND line = window.filter_line(list);
        if (!line || !::IsWindowVisible(line))
            return fail("Ctrl+F does not open the filter line of " + name);
        wchar_t hint[128] = {};
        ::SendMessageW(line, EM_GETCUEBANNER, reinterpret_cast<WPARAM>(hint), 128);
        RECT client;
        ::GetClientRect(line, &client);
        const auto margins = static_cast<DWORD>(::SendMessageW(line, EM_GETMARGINS, 0, 0));
        HDC dc = ::GetDC(line);
        const HGDIOBJ old_font =
            ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(line, WM_GETFONT, 0, 0)));
        SIZE text{};
        ::GetTextExtentPoint32W(dc, hint, static_cast<int>(::lstrlenW(hint)), &text);
        ::SelectObject(dc, old_font);
        ::ReleaseDC(line, dc);
        type_keys(window, "{esc}");
        if (hint[0] == L'\0' ||
            text.cx > client.right - client.left - LOWORD(margins) - HIWORD(margins))
            return fail("the filter line of " + name + " cuts its hint \"" + narrow(hint) + "\"");
    }
    return true;
}

}  // namespace velgarin::win32_test
