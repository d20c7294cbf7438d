// The filter lines, the tooltips and the history window, driven as a user drives them.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "layout_check.h"
#include "save/history.h"
#include "save/save_file.h"
#include "user_input.h"
#include "win32/history_window.h"
#include "window/window_texts.h"
#include "window_steps.h"

namespace velgarin::win32_test {

namespace {

// The rows a list box or a drop-down shows, as the user reads them.
std::vector<std::string> shown_rows(HWND list, bool drop_down) {
    const UINT count = drop_down ? CB_GETCOUNT : LB_GETCOUNT;
    const UINT length = drop_down ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
    const UINT text = drop_down ? CB_GETLBTEXT : LB_GETTEXT;
    std::vector<std::string> rows;
    for (WPARAM row = 0; row < static_cast<WPARAM>(::SendMessageW(list, count, 0, 0)); ++row) {
        std::wstring buffer(static_cast<std::size_t>(::SendMessageW(list, length, row, 0)) + 1,
                            L'\0');
        buffer.resize(static_cast<std::size_t>(
            ::SendMessageW(list, text, row, reinterpret_cast<LPARAM>(buffer.data()))));
        rows.push_back(narrow(buffer));
    }
    return rows;
}

std::string joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows)
        text += (text.empty() ? "" : " ") + row;
    return "[" + text + "]";
}

POINT middle(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

RECT row_rect(HWND list, int row) {
    RECT item{};
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return item;
}

// The pointer comes to rest over a point of a control, as the tooltip sees it.
void point_at(Win32MainWindow& window, HWND control, POINT at) {
    send(window, control, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
}

// A click opens the drop-down and gives it the focus; Escape closes it again.
bool focus_closed_drop_down(Win32MainWindow& window, Id drop_down) {
    if (!click(window, drop_down))
        return false;
    type_keys(window, "{esc}");
    pump_for(window, 50);
    HWND box = window.control(drop_down);
    return (::GetFocus() == box && !::SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0)) ||
           fail("a click and Escape on " + std::string(layout::control(drop_down).name) +
                " leave it without the focus or open");
}

HWND open_list_of(HWND drop_down) {
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    ::GetComboBoxInfo(drop_down, &parts);
    return parts.hwndList;
}

// A press and release of the right button at a point of the screen, as the mouse gives
// them: the system, not the test, decides which window hears of them and how.
void right_click_on_screen(POINT at) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT clicks[3]{};
    for (INPUT& input : clicks) {
        input.type = INPUT_MOUSE;
        input.mi.dx = (at.x * 65535 + width / 2) / (width - 1);
        input.mi.dy = (at.y * 65535 + height / 2) / (height - 1);
        input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    }
    clicks[1].mi.dwFlags |= MOUSEEVENTF_RIGHTDOWN;
    clicks[2].mi.dwFlags |= MOUSEEVENTF_RIGHTUP;
    ::SendInput(3, clicks, sizeof(INPUT));
}

void post_click(HWND to, POINT at) {
    ::PostMessageW(to, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    ::PostMessageW(to, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

}  // namespace

// Typed on the generals list, a pinyin prefix leaves the generals it starts, and the shown
// general stays in sight and selected beside them; Escape brings the whole list back; Enter
// takes the first match as a click would and closes the line; the line's arrows move in the
// list.
bool filters_keep_the_generals_typed(Win32MainWindow& window, const std::string&) {
    click_tab(window, 0);
    HWND list = window.control(Id::generals_list);
    HWND line = window.filter_line(Id::generals_list);
    const ListBox& generals = *window.controls().generals;
    const auto& filtered = dynamic_cast<const Win32ListBox&>(generals);
    std::vector<std::string> every;
    for (int i = 0; i < generals.count(); ++i)
        every.push_back(generals.text(i));
    if (every != std::vector<std::string>{"刘备", "关羽", "李进", "邓艾"})
        return fail("the save's generals are " + joined(every));
    click_entry(window, Id::generals_list, 1);
    if (::GetFocus() != list)
        return fail("a click on the generals list leaves the focus elsewhere");
    struct Step {
        const char* keys;
        std::vector<std::string> rows;  // none: every general
        int shown;
        bool line_open;
    };
    const Step steps[] = {
        {"l", {"刘备", "关羽", "李进"}, 1, true},  // 关羽, whom the boxes show, stays in sight
        {"j", {"关羽", "李进"}, 1, true},
        {"{esc}", {}, 1, false},          // in the line
        {"l{enter}", {}, 0, false},       // the first match, as a click, and the line closes
        {"{esc}", {}, 0, false},          // in the list
        {"{ctrl+f}{down}", {}, 1, true},  // the line's arrows move in the list
        {"{esc}", {}, 1, false},
        {"qqq", {"关羽"}, 1, true},  // no match: the shown general alone, and a word
    };
    for (const Step& step : steps) {
        type_keys(window, step.keys);
        const std::vector<std::string> rows = shown_rows(list, false);
        const std::string after = std::string("after \"") + step.keys + "\" ";
        if (rows != (step.rows.empty() ? every : step.rows))
            return fail(after + "the generals list shows " + joined(rows));
        if (shown_general(window) != step.shown || generals.selected() != step.shown)
            return fail(after + "the pane shows general " + std::to_string(shown_general(window)));
        if ((::IsWindowVisible(line) != FALSE) != step.line_open)
            return fail(after + "the filter line is " + (step.line_open ? "hidden" : "shown"));
        // The row of the shown general is selected.
        const auto selected = static_cast<int>(::SendMessageW(list, LB_GETCURSEL, 0, 0));
        const auto kept = std::find(rows.begin(), rows.end(), every[step.shown]);
        if (kept == rows.end() || selected != static_cast<int>(kept - rows.begin()))
            return fail(after + "row " + std::to_string(selected) + " is selected");
        if (filtered.matches_none() != (std::string_view(step.keys) == "qqq"))
            return fail(after + (filtered.matches_none() ? "" : "nothing ") + "says no match");
    }
    type_keys(window, "{esc}");
    // The list makes room for the line and keeps its place; under the pointer a kept row
    // tells of its own general; Tab goes on from the line as from the list.
    type_keys(window, "l");
    RECT entries;
    ::GetClientRect(list, &entries);
    ::MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&entries), 2);
    RECT line_place;
    ::GetWindowRect(line, &line_place);
    if (entries.bottom > line_place.top)
        return fail("the filter line covers the generals list's entries");
    if (auto difference = differs_from_layout(window))
        return fail("with the filter line shown " + *difference);
    point_at(window, list, middle(row_rect(list, 2)));
    const std::string tip = window.tips().text(list);
    if (tip != general_tip(window.state().pages, 2))
        return fail("李进's tooltip reads \"" + tip + "\"");
    type_keys(window, "{tab}");
    if (::GetFocus() != window.control(Id::attack_edit) || ::IsWindowVisible(line))
        return fail("Tab from the filter line does not close it and go on as from the list");
    ::GetClientRect(list, &entries);
    ::MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&entries), 2);
    RECT whole;
    ::GetWindowRect(list, &whole);
    return whole.bottom - entries.bottom <= 2 ||
           fail("the generals list keeps the filter line's room after Escape");
}

// In a pool, "zy" keeps 赵云 and the selection the filter hides moves to the first entry
// kept, so that a button takes one in sight; Escape leaves it there.
bool a_pools_hidden_selection_moves_in_sight(Win32MainWindow& window, const std::string&) {
    click_tab(window, 1);
    HWND pool = window.control(Id::team_pool_list);
    const ListBox& entries = *window.controls().team_pool;
    click_entry(window, Id::team_pool_list, 0);
    type_keys(window, "zy");
    const std::vector<std::string> rows = shown_rows(pool, false);
    int zhao_yun = 0;
    while (zhao_yun < entries.count() && entries.text(zhao_yun) != "赵云")
        ++zhao_yun;
    const bool moved = !rows.empty() && rows.front() == "赵云" && entries.selected() == zhao_yun &&
                       ::SendMessageW(pool, LB_GETCURSEL, 0, 0) == 0;
    type_keys(window, "{esc}");
    const bool stayed = entries.selected() == zhao_yun &&
                        ::SendMessageW(pool, LB_GETCURSEL, 0, 0) == zhao_yun &&
                        shown_rows(pool, false).size() == static_cast<std::size_t>(entries.count());
    click_tab(window, 0);
    if (!moved)
        return fail("\"zy\" in the team pool leaves " + joined(rows) + " with entry " +
                    std::to_string(entries.selected()) + " selected");
    return stayed || fail("Escape in the team pool's filter line moves its selection");
}

// An id typed on the closed 兵 drop-down opens it on that one weapon, and Enter or a click
// takes it as choosing it would; the drop-down then holds every weapon again. The weapon
// 刘备 holds is taken back last, so the pages end as they began.
bool a_typed_id_picks_equipment(Win32MainWindow& window, const std::string&) {
    click_entry(window, Id::generals_list, 0);
    HWND box = window.control(Id::weapon_combo);
    HWND line = window.filter_line(Id::weapon_combo);
    HWND open_list = open_list_of(box);
    const ComboBox& weapons = *window.controls().equipment[0];
    const int whole = weapons.count();
    const std::string held = window.state().pages.generals.slots[0].general_equipment[0];
    struct Step {
        const char* typed;
        int id;
        bool click;  // else Enter
    };
    const Step steps[] = {{"11", 11, false}, {held.c_str(), std::stoi(held), true}};
    for (const Step& step : steps) {
        const std::string typed = std::string("\"") + step.typed + "\" typed on 兵 ";
        if (!focus_closed_drop_down(window, Id::weapon_combo))
            return false;
        type_keys(window, step.typed);
        if (!::SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) || !::IsWindowVisible(line) ||
            window_text(line) != step.typed) {
            return fail(typed + "does not open it with the line");
        }
        int entry = 0;
        while (entry < whole && weapons.value(entry) != step.id)
            ++entry;
        if (shown_rows(box, true) != std::vector<std::string>{weapons.text(entry)})
            return fail(typed + "leaves " + joined(shown_rows(box, true)));
        point_at(window, open_list, middle(row_rect(open_list, 0)));
        if (window.tips().text(open_list) != equipment_tip(0, step.id))
            return fail(typed + "shows the tooltip \"" + window.tips().text(open_list) + "\"");
        if (step.click) {
            const POINT at = middle(row_rect(open_list, 0));
            send(window, open_list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
            send(window, open_list, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        } else {
            type_keys(window, "{enter}");
        }
        pump_for(window, 50);
        if (::SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) || ::IsWindowVisible(line) ||
            ::SendMessageW(box, CB_GETCOUNT, 0, 0) != whole) {
            return fail(typed + "and taken leaves the drop-down open or short of weapons");
        }
        if (weapons.selected() != entry ||
            ::SendMessageW(box, CB_GETCURSEL, 0, 0) != static_cast<LRESULT>(entry) ||
            window.state().pages.generals.slots[0].general_equipment[0] != std::to_string(step.id))
            return fail(typed + "and taken does not give 刘备 the weapon");
        point_at(window, box, {4, 4});
        if (window.tips().text(box) != equipment_tip(0, step.id))
            return fail("the closed 兵 drop-down's tooltip reads \"" + window.tips().text(box) +
                        "\"");
    }
    if (text_of(window, Id::generals_save_button).find('*') != std::string::npos)
        return fail("taking 刘备's weapon back leaves the 武将 page unsaved");
    if (window.tips().text(window.control(Id::gold_edit)) != number_box_tip(Id::gold_edit))
        return fail("the GOLD box's tooltip reads \"" +
                    window.tips().text(window.control(Id::gold_edit)) + "\"");
    return true;
}

// A right click on the save path box opens its menu; 历史版本… there opens the history
// window with a row per kept version, which Tab goes round and 关闭 closes; Ctrl+H opens it
// too, and Escape closes it. Ctrl+H on a copy of the save, saved once, opens it on that
// copy; Enter on its newest row writes the copy back as it was. The window then has the
// save open again, as the edits before left it.
bool history_lists_and_restores(Win32MainWindow& window, const std::string& save) {
    const std::filesystem::path path = path_from_utf8(save);
    if (window.status_details())
        send(window, window.status_details(), WM_CLOSE, 0);  // off the save path box
    const std::size_t kept = saved_versions(path).size();
    const std::string heading =
        version_list_heading(window.state(), window.controller().versions());
    bool menu_offers_history = false;
    std::size_t rows = 0;
    std::string shown_heading;
    std::vector<int> focus_round;  // the focused control's id at each Tab
    const auto history = [&window] { return window.history_window(); };
    const auto part = [&history](int id) { return ::GetDlgItem(history(), id); };
    const bool done = while_open(
        {[&] {
             HMENU menu = open_menu();
             if (!menu)
                 return false;
             const int last = ::GetMenuItemCount(menu) - 1;
             menu_offers_history = menu_text(menu, last).starts_with(layout::kHistoryCaption);
             HWND menu_window = ::FindWindowW(L"#32768", nullptr);
             post_key(menu_window, VK_UP);  // the last entry
             post_key(menu_window, VK_RETURN);
             return true;
         },
         [&] {
             if (!history())
                 return false;
             rows = static_cast<std::size_t>(
                 ::SendMessageW(part(HistoryWindow::kList), LB_GETCOUNT, 0, 0));
             shown_heading = window_text(part(HistoryWindow::kHeading));
             focus_round.push_back(::GetDlgCtrlID(::GetFocus()));
             post_key(::GetFocus(), VK_TAB);
             return true;
         },
         [&] {
             focus_round.push_back(::GetDlgCtrlID(::GetFocus()));
             post_key(::GetFocus(), VK_TAB);
             return true;
         },
         [&] {
             focus_round.push_back(::GetDlgCtrlID(::GetFocus()));
             post_click(part(HistoryWindow::kClose), {4, 4});
             return true;
         }},
        [&] {
            RECT box;
            ::GetWindowRect(window.control(Id::save_path_edit), &box);
            right_click_on_screen(middle(box));
            pump_for(window, 300);
        });
    if (!done || !menu_offers_history)
        return fail("a right click on the save path box does not offer the history window");
    if (rows != kept || kept == 0 || shown_heading != heading)
        return fail("the history window lists " + std::to_string(rows) + " versions of " +
                    std::to_string(kept) + " under \"" + shown_heading + "\"");
    const std::vector<int> round = {HistoryWindow::kList, HistoryWindow::kRestore,
                                    HistoryWindow::kClose};
    if (focus_round != round)
        return fail("Tab in the history window does not go from its list to its buttons");
    const auto press_ctrl_h = [&window] {
        hold_key(VK_CONTROL, true);
        send(window, ::GetFocus(), WM_KEYDOWN, 'H');
        hold_key(VK_CONTROL, false);
    };
    const bool escaped = while_open({[&] {
                                        if (!history())
                                            return false;
                                        post_key(::GetFocus(), VK_ESCAPE);
                                        return true;
                                    }},
                                    press_ctrl_h);
    if (!escaped)
        return fail("Escape does not close the history window");
    const std::filesystem::path copy = path.parent_path() / "history-copy.sav";
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
    const Bytes before = read_save_file(copy).value();
    if (!open_with_the_button(window, utf8_of(copy)))
        return false;
    click_tab(window, 3);
    type_into(window, Id::gold_edit, "54321");
    click(window, Id::other_save_button);
    const std::size_t copy_kept = saved_versions(copy).size();
    window.answer_questions_with(true);
    std::size_t copy_rows = 0;
    const bool restored = while_open(
        {[&] {
            if (!history())
                return false;
            hold_key(VK_CONTROL, false);
            HWND list = part(HistoryWindow::kList);
            copy_rows = static_cast<std::size_t>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
            post_click(list, middle(row_rect(list, 0)));
            post_key(list, VK_RETURN);
            return true;
        }},
        press_ctrl_h);
    pump_until_loaded(window);
    const bool written_back = read_save_file(copy).value() == before;
    const std::string said = window.status();
    open_with_the_button(window, save);
    std::filesystem::remove(copy);
    if (!restored || copy_rows != copy_kept || !written_back) {
        return fail("restoring the copy's newest version (" + std::to_string(copy_rows) + " of " +
                    std::to_string(copy_kept) + " listed" + (restored ? "" : ", still open") +
                    (written_back ? "" : ", not written back") + "): " + said);
    }
    return path_from_utf8(window.state().chosen_file) ==
               std::filesystem::absolute(path_from_utf8(save)) ||
           fail("the save is not open again");
}

}  // namespace velgarin::win32_test
