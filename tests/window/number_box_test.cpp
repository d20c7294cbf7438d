// The number boxes' rule as the windows run it: what typed or pasted text becomes, and the line.
#include <gtest/gtest.h>

#include "support/loaded_save.h"
#include "window/window_actions.h"

namespace velgarin {
namespace {

using Id = layout::ControlId;
using test::LoadedSave;

const actions::EditRule& rule_of(Id box) {
    for (const actions::EditRule& rule : actions::edit_rules()) {
        if (rule.control == box)
            return rule;
    }
    throw std::logic_error("no rule for the box");
}

MemoryEditBox& box_of(LoadedSave& save, Id box) {
    switch (box) {
        case Id::gold_edit:
            return save.window.gold;
        case Id::training_edit:
            return save.window.training;
        case Id::talent_cap_edit:
            return save.window.talent_cap;
        default:
            return save.window.bonuses[rule_of(box).index];
    }
}

// What the page holds for the box: the party value, or the shown general's bonus.
const std::string& held_for(const LoadedSave& save, Id box) {
    const actions::EditRule& rule = rule_of(box);
    if (rule.sets == TypedValue::Kind::party)
        return save.state.pages.party[rule.index];
    return save.state.pages.generals.slots[0].bonuses[rule.index];
}

// The user's text in a box of standard.sav (gold 300, 练兵值 0, 天赋上限 10; 刘备 shown, 防 3),
// and what the box, the page and the message line then hold.
TEST(NumberBox, TypedTextIsHeldToTheBoxAndTheLineSaysWhatChanged) {
    const struct {
        Id box;
        const char* typed;
        const char* shown;
        const char* line;  // empty: nothing to say
    } rows[] = {
        {Id::talent_cap_edit, "999", "90", "天赋上限最多 90，已改为 90"},
        {Id::talent_cap_edit, "90", "90", ""},
        {Id::gold_edit, "99999999999", "999999", "金钱最多 999999，已改为 999999"},
        {Id::gold_edit, "1000000", "999999", "金钱最多 999999，已改为 999999"},
        {Id::training_edit, "16777216", "16777215", "练兵值最多 16777215，已改为 16777215"},
        {Id::training_edit, "99999999999999999999999", "16777215",
         "练兵值最多 16777215，已改为 16777215"},
        {Id::gold_edit, "-5", "0", "金钱最少 0，已改为 0"},
        {Id::speed_edit, "150", "100", "速最多 100，已改为 100"},
        {Id::might_edit, "-3", "0", "武最少 0，已改为 0"},
        {Id::attack_edit, "100", "100", ""},
        // Cleared, or on the way to a number: kept as typed for the next key.
        {Id::gold_edit, "", "", ""},
        {Id::might_edit, "", "", ""},
        {Id::gold_edit, "-", "-", ""},
        {Id::gold_edit, "88,8", "88,8", ""},
        {Id::gold_edit, " 7 ", " 7 ", ""},
        {Id::gold_edit, "0012", "0012", ""},
        // Digits in groups of three, as a number is copied from a page or a sheet.
        {Id::gold_edit, "88,888", "88888", ""},
        {Id::gold_edit, "88 888", "88888", ""},
        {Id::gold_edit, "88888\r\n", "88888", ""},
        {Id::gold_edit, "1,500,000", "999999", "金钱最多 999999，已改为 999999"},
        // No whole number begins so: the box keeps what it held.
        {Id::gold_edit, "88,888 金", "300", "金钱只能填整数，“88,888 金”未填入"},
        {Id::gold_edit, "8888,888", "300", "金钱只能填整数，“8888,888”未填入"},
        {Id::gold_edit, "88,888 888", "300", "金钱只能填整数，“88,888 888”未填入"},
        {Id::gold_edit, "88,8888", "300", "金钱只能填整数，“88,8888”未填入"},
        {Id::gold_edit, "1e3", "300", "金钱只能填整数，“1e3”未填入"},
        {Id::gold_edit, "+7", "300", "金钱只能填整数，“+7”未填入"},
        {Id::gold_edit, "８８", "300", "金钱只能填整数，“８８”未填入"},
        {Id::talent_cap_edit, "abc", "10", "天赋上限只能填整数，“abc”未填入"},
        {Id::defence_edit, "7.5", "3", "防只能填整数，“7.5”未填入"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(layout::control(row.box).name) + " \"" + row.typed + "\"");
        LoadedSave save("standard.sav");
        MemoryEditBox& box = box_of(save, row.box);
        box.set_text(row.typed);
        const std::optional<Message> line = rule_of(row.box).run(save.state, save.controls());
        EXPECT_EQ(box.text(), row.shown);
        EXPECT_EQ(held_for(save, row.box), row.shown);
        EXPECT_EQ(line ? render(*line, kWindowLanguage) : std::string(), row.line);
    }
}

// A refused text gives way to what the box held last, typed or loaded.
TEST(NumberBox, ARefusedTextGivesWayToTheLastOneKept) {
    LoadedSave save("standard.sav");
    const actions::EditRule& rule = rule_of(Id::gold_edit);
    for (const char* typed : {"4", "45", "45x"}) {
        save.window.gold.set_text(typed);
        (void)rule.run(save.state, save.controls());
    }
    EXPECT_EQ(save.window.gold.text(), "45");
    EXPECT_EQ(save.state.pages.party[0], "45");
}

// Values a load puts in the boxes are shown as stored; only the user's typing is corrected.
TEST(NumberBox, ALoadedValuePastTheRangeStaysUntilTheUserTypes) {
    LoadedSave save("out_of_range.sav");
    EXPECT_EQ(save.window.gold.text(), "1500000");
    EXPECT_EQ(save.window.talent_cap.text(), "200");
    EXPECT_TRUE(unsaved_values(save.state.pages, save.state.document).empty());
    save.window.gold.set_text("15000001");
    const std::optional<Message> line = rule_of(Id::gold_edit).run(save.state, save.controls());
    ASSERT_TRUE(line);
    EXPECT_EQ(render(*line, Language::english), "gold is at most 999999; changed to 999999");
    EXPECT_EQ(save.window.gold.text(), "999999");
    EXPECT_EQ(save.window.talent_cap.text(), "200");
}

}  // namespace
}  // namespace velgarin
