// The 武将 pane: box ranges, edits staying with their general, the skill buttons' rules, and
// values shown as stored.
#include <gtest/gtest.h>

#include "support/loaded_save.h"
#include "window/generals/general_pane.h"
#include "window/generals/skill_editing.h"

namespace velgarin {
namespace {

using test::LoadedSave;

// Drives the general pane's handlers against an in-memory window and checks both what the boxes
// show and what the page's slots hold. A test sets a control and then calls its handler, the way
// an event would arrive; the handler moves the value into the slot of the shown general, or
// refuses it. The fixture opens a save whose first general is shown, and its skill helpers work on
// that general's slot. The last two tests stand apart: one has no save open, the other opens a
// save of its own.
class GeneralPane : public ::testing::Test {
  protected:
    void select_general(int entry) {
        save.window.generals.select(entry);
        on_general_selected(save.state, save.controls());
    }
    void type_bonus(std::size_t column, const std::string& text) {
        save.window.bonuses[column].set_text(text);
        on_bonus_changed(save.state.pages.generals, column, save.controls());
    }
    // Gives the position in the pool, which select() takes, for a skill id; -1 when the pool has
    // no such id.
    int pool_index(int id) const {
        for (int i = 0; i < save.window.skill_pool.count(); ++i) {
            if (save.window.skill_pool.value(i) == id)
                return i;
        }
        return -1;
    }
    // Gives the shown general these skills, as if the save had held them.
    void give_skills(const std::vector<long long>& ids) {
        // Only the page's slot is replaced, not the opened document. The list is then redrawn by
        // show_general, to which slot 0 goes as 1.
        save.state.pages.generals.slots[0].general_skills = ids;
        show_general(save.state, 1, save.controls());
    }
    Status add(int id) {
        save.window.skill_pool.select(pool_index(id));
        return on_add_skill_clicked(save.state, save.controls());
    }
    // Reads slot 0 whichever general is selected, so it fits only tests that stay on the first
    // one.
    const std::vector<long long>& skills() const {
        return save.state.pages.generals.slots[0].general_skills;
    }

    LoadedSave save{"standard.sav"};
};

TEST_F(GeneralPane, BonusBoxesKeepTheirRange) {
    // The rows run in order on one box, and a refused text brings back what the row before left:
    // "abc" returns to the empty text, the last three to 55. A whole number out of range is moved
    // to the nearer end, 150 to 100, but a fraction is refused even when it is a hair past the
    // end.
    const struct {
        const char* typed;
        const char* kept;
    } rows[] = {{"150", "100"},    {"-3", "0"},
                {"", ""},          {"abc", ""},  // what the box held before
                {"55", "55"},      {"100.00000001", "55"},
                {"100.001", "55"}, {"-0.00000001", "55"}};
    for (const auto& row : rows) {
        type_bonus(4, row.typed);
        EXPECT_EQ(save.window.bonuses[4].text(), row.kept) << row.typed;
        EXPECT_EQ(save.state.pages.generals.slots[0].bonuses[4], row.kept) << row.typed;
    }
}

TEST_F(GeneralPane, EditsStayWithTheirGeneral) {
    select_general(2);
    save.window.equipment[0].select(5);
    on_equipment_selected(save.state.pages.generals, 0, save.controls());
    type_bonus(0, "77");
    // Going to another general and back redraws the boxes from the slots, so an edit kept only in
    // a box would be lost here, or would show on general 0.
    select_general(0);
    EXPECT_EQ(save.window.bonuses[0].text(), "0");
    select_general(2);
    EXPECT_EQ(save.window.equipment[0].selected(), 5);
    EXPECT_EQ(save.window.bonuses[0].text(), "77");
    // The slot keeps the item's id as text, not its position 5 in the box.
    EXPECT_EQ(save.state.pages.generals.slots[2].general_equipment[0],
              std::to_string(save.window.equipment[0].value(5)));
}

TEST_F(GeneralPane, AGeneralWithoutSkillsShowsAnEmptyList) {
    select_general(1);
    EXPECT_EQ(save.window.skills.count(), 0);
    EXPECT_EQ(save.window.skill_count.text(), "0");
}

TEST_F(GeneralPane, TheAddButtonStopsAtFifty) {
    std::vector<long long> many;
    // Ids 1000 to 1048 make 49 skills, so adding 60 reaches the limit of 50 exactly and 62 is the
    // first one refused.
    for (int id = 1000; id < 1049; ++id)
        many.push_back(id);
    give_skills(many);
    ASSERT_TRUE(add(60).ok());
    EXPECT_EQ(save.window.skill_count.text(), "50");
    EXPECT_EQ(skills().size(), 50u);
    EXPECT_EQ(skills().back(), 60);
    const Status refused = add(62);
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.reason().find("50"), std::string::npos) << refused.reason();
    EXPECT_EQ(skills().size(), 50u);
    save.window.skills.select(0);
    save.window.skill_pool.select(pool_index(62));
    // Replacing leaves the count at 50, so it must still work when the list is full.
    EXPECT_TRUE(on_replace_skill_clicked(save.state, save.controls()).ok());
    EXPECT_EQ(skills()[0], 62);
    EXPECT_EQ(skills().size(), 50u);
}

TEST_F(GeneralPane, NoActionListsASkillTwice) {
    give_skills({60, 66});
    // 66 is selected and 60 is already held at position 0, so replacing 66 by 60 would list 60
    // twice just as adding it would.
    save.window.skills.select(1);
    save.window.skill_pool.select(pool_index(60));
    EXPECT_FALSE(on_add_skill_clicked(save.state, save.controls()).ok());
    EXPECT_FALSE(on_replace_skill_clicked(save.state, save.controls()).ok());
    EXPECT_FALSE(on_pool_skill_double_clicked(save.state, save.controls()).ok());
    EXPECT_EQ(skills(), (std::vector<long long>{60, 66}));
}

TEST_F(GeneralPane, ProtectedSkillsDecideBetweenReplaceAndAppend) {
    // Three kinds of skill: 4 is replaced by neither action, 62 and 64 by a double click only, 66
    // by both. Where replacing is not allowed, the double click adds the new skill after the old
    // one, while the button refuses and changes nothing.
    const struct {
        long long selected;  // id of the selected skill of the general
        bool double_click_replaces;
        bool button_replaces;
    } rows[] = {{4, false, false}, {62, true, false}, {64, true, false}, {66, true, true}};
    for (const auto& row : rows) {
        for (bool by_button : {false, true}) {
            // Set again for each action, since the one before may have replaced or added a skill.
            give_skills({row.selected});
            save.window.skills.select(0);
            save.window.skill_pool.select(pool_index(86));
            const Status status = by_button
                                      ? on_replace_skill_clicked(save.state, save.controls())
                                      : on_pool_skill_double_clicked(save.state, save.controls());
            const bool replaces = by_button ? row.button_replaces : row.double_click_replaces;
            if (replaces) {
                EXPECT_EQ(skills(), (std::vector<long long>{86})) << row.selected;
            } else if (by_button) {
                EXPECT_FALSE(status.ok()) << row.selected;
                EXPECT_EQ(skills(), (std::vector<long long>{row.selected}));
            } else {
                EXPECT_EQ(skills(), (std::vector<long long>{row.selected, 86})) << row.selected;
                EXPECT_EQ(save.window.skill_count.text(), "2");
            }
        }
    }
}

TEST(GeneralPaneBeforeOpening, SelectingChangesNothing) {
    ProgramState state;
    MemoryWindow window;
    window.generals.append("刘备", 0);
    window.generals.select(0);
    // With no save open there are no slots, so the handler has to return before it looks for the
    // one of entry 0.
    on_general_selected(state, window.controls());
    window.skill_pool.append("柴火计〖策略〗", 60);
    window.skill_pool.select(0);
    EXPECT_FALSE(on_add_skill_clicked(state, window.controls()).ok());
    EXPECT_EQ(window.skills.count(), 0);
    EXPECT_TRUE(state.pages.generals.slots.empty());
}

// Values stored as the bytes of links (54 is 0x3B) are shown as the values they are, for
// every general of the save, and the equipment box picks the item by its id.
TEST(GeneralPaneValues, ValuesThatLookLikeLinksAreShownAsStored) {
    LoadedSave save("fifty_fours.sav");
    ASSERT_EQ(save.window.generals.count(), 3);
    EXPECT_EQ(save.window.level.text(), "54");
    EXPECT_EQ(save.window.bonuses[0].text(), "54");
    EXPECT_EQ(save.window.bonuses[1].text(), "54");
    // The second general is checked too, because a value misread in the first could shift or spoil
    // those after it.
    save.window.generals.select(1);
    on_general_selected(save.state, save.controls());
    EXPECT_EQ(save.window.level.text(), "130");
    EXPECT_EQ(save.window.bonuses[5].text(), "54");
    const ComboBox& weapon = save.window.equipment[0];
    // selected() is a position; value() turns it into the item's id, which is what the save
    // stores.
    EXPECT_EQ(weapon.value(weapon.selected()), 54);
}

}  // namespace
}  // namespace velgarin
