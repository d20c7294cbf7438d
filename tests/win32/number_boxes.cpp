// The Win32 window tests' steps for the number boxes: keys, pastes and what the line says.
#include "save/save_file.h"
#include "user_input.h"
#include "window_steps.h"

namespace velgarin::win32_test {

namespace {

bool caret_at_end(Win32MainWindow& window, Id box) {
    DWORD start = 0;
    DWORD end = 0;
    HWND handle = window.control(box);
    ::SendMessageW(handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    const auto length = static_cast<DWORD>(::GetWindowTextLengthW(handle));
    return start == length && end == length;
}

// The text copied elsewhere; in the box, Home and Shift+End select what it holds and Ctrl+V
// pastes over it.
void paste_into(Win32MainWindow& window, Id box, const std::string& text) {
    copy_text(window.handle(), text);
    if (!select_in_box(window, box))
        return;
    hold_key(VK_CONTROL, true);
    send(window, window.control(box), WM_CHAR, 0x16);  // the character Ctrl+V types
    hold_key(VK_CONTROL, false);
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// A value typed past the range is corrected and said, with the caret after the text: the
// next Backspace takes the last digit.
bool typed_values_past_the_range_are_said(Win32MainWindow& window) {
    const struct {
        Id box;
        int page;
        const char* typed;
        const char* shown;
        const char* line;
    } cases[] = {
        {Id::talent_cap_edit, 3, "999", "90", "天赋上限最多 90，已改为 90"},
        {Id::training_edit, 3, "99999999999", "16777215", "练兵值最多 16777215，已改为 16777215"},
        {Id::might_edit, 0, "150", "100", "武最多 100，已改为 100"},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(layout::control(c.box).name) + " " + quoted(c.typed);
        click_tab(window, c.page);
        type_into(window, c.box, c.typed);
        if (text_of(window, c.box) != c.shown)
            return fail(what + " typed leaves " + quoted(text_of(window, c.box)));
        if (window.status() != c.line)
            return fail(what + " typed says " + quoted(window.status()));
        if (!caret_at_end(window, c.box))
            return fail(what + ": the correction moved the caret from the end");
        send(window, window.control(c.box), WM_CHAR, '\b');
        const std::string shown = c.shown;
        if (text_of(window, c.box) != shown.substr(0, shown.size() - 1))
            return fail(what + " then Backspace leaves " + quoted(text_of(window, c.box)));
    }
    return true;
}

// A cleared box stays empty while the user types on, and is not saved so.
bool a_cleared_box_stays_empty(Win32MainWindow& window, const std::string& save) {
    click_tab(window, 3);
    type_into(window, Id::gold_edit, "");
    if (!text_of(window, Id::gold_edit).empty())
        return fail("a cleared gold box shows " + quoted(text_of(window, Id::gold_edit)));
    send(window, window.control(Id::gold_edit), WM_CHAR, '5');
    if (text_of(window, Id::gold_edit) != "5")
        return fail("5 typed into a cleared box shows " + quoted(text_of(window, Id::gold_edit)));
    const auto before = read_save_file(path_from_utf8(save));
    type_into(window, Id::gold_edit, "");
    click(window, Id::other_save_button);
    if (window.status() != "金钱：“”不是整数，未保存")
        return fail("saving an empty gold box says " + quoted(window.status()));
    return read_save_file(path_from_utf8(save)).value() == before.value() ||
           fail("saving an empty gold box changed the file");
}

// A number pasted in groups of three is taken as its digits; what the box cannot take leaves
// what it held, and the line says why.
bool pastes_are_taken_or_refused_with_a_word(Win32MainWindow& window) {
    const struct {
        const char* pasted;
        const char* shown;
        const char* line;  // empty: the line says nothing new
    } cases[] = {
        {"88,888", "88888", ""},
        {"88 888", "88888", ""},
        {"88,888 金", "88888", "金钱只能填整数，“88,888 金”未填入"},
        {"12x", "88888", "金钱只能填整数，“12x”未填入"},
    };
    for (const auto& c : cases) {
        const std::string before = window.status();
        paste_into(window, Id::gold_edit, c.pasted);
        if (text_of(window, Id::gold_edit) != c.shown)
            return fail(quoted(c.pasted) + " pasted leaves " +
                        quoted(text_of(window, Id::gold_edit)));
        if (window.status() != (*c.line ? std::string(c.line) : before))
            return fail(quoted(c.pasted) + " pasted says " + quoted(window.status()));
    }
    return true;
}

}  // namespace

// What each kind of text typed in a number box leaves there: the box takes digits only,
// and an emptied box stays empty. The typing is dropped: 放弃 as the save opens again.
bool number_boxes_hold_numbers(Win32MainWindow& window, const std::string& save) {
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
    window.answer_unsaved_with(UnsavedChoice::discard);
    return open_with_the_button(window, save);
}

bool number_boxes_say_what_they_do(Win32MainWindow& window, const std::string& save) {
    if (!typed_values_past_the_range_are_said(window) || !a_cleared_box_stays_empty(window, save) ||
        !pastes_are_taken_or_refused_with_a_word(window))
        return false;
    // None of it is kept: the steps after it start from the save as it is.
    window.answer_unsaved_with(UnsavedChoice::discard);
    return open_with_the_button(window, save);
}

}  // namespace velgarin::win32_test
