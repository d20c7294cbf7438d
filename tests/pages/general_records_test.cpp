/*
 * Checks that general records read from a save reach the parsed slots and the window with the same
 * values. Most tests build a LoadedSave from a fixture, so parsing and the first display have
 * already happened when their bodies start, and then compare save.state with save.window. Slot i
 * and list row i stand for the same general. The last test needs no save and runs find_field on a
 * short byte array.
 */
#include <gtest/gtest.h>

#include "pages/generals/general_pane.h"
#include "pages/generals/record_parser.h"
#include "support/english.h"
#include "support/loaded_save.h"

namespace velgarin {
namespace {

using test::LoadedSave;

// Expected values are text because the slots keep their numbers as strings. Level is the last of
// the seven stats, so 刘备's row ends in "50".
struct GeneralRow {
    std::string name;
    std::array<std::string, kStatColumns> stats;  // 武 技 智 防 速 攻 LV
    std::array<std::string, kEquipmentKinds> equipment;
    std::vector<std::string> skills;
};

// The two ASSERT lines guard the indexing below, but they return only from this helper: after a
// size mismatch the calling test still goes on to its own checks.
void expect_generals(const LoadedSave& save, const std::vector<GeneralRow>& rows) {
    ASSERT_EQ(save.state.generals.slots.size(), rows.size());
    ASSERT_EQ(save.window.generals.count(), static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const GeneralSlot& slot = save.state.generals.slots[i];
        EXPECT_EQ(save.window.generals.text(static_cast<int>(i)), rows[i].name);
        EXPECT_EQ(slot.name, rows[i].name);
        EXPECT_EQ(slot.general_stats, rows[i].stats) << rows[i].name;
        EXPECT_EQ(slot.general_equipment, rows[i].equipment) << rows[i].name;
        EXPECT_EQ(slot.general_skills, rows[i].skills) << rows[i].name;
    }
}

TEST(GeneralRecords, ReadWhatTheGameWrote) {
    const LoadedSave save("standard.sav");
    ASSERT_TRUE(save.load_status.ok()) << save.load_status.reason();
    expect_generals(
        save, {
                  {"刘备",
                   {"0", "1", "2", "3", "4", "100", "50"},
                   {"12", "241", "0", "7", "329"},
                   {"60", "62", "123", "361"}},
                  {"关羽", {"10", "0", "0", "0", "0", "0", "45"}, {"300", "0", "0", "0", "0"}, {}},
                  {"李进",
                   {"0", "0", "0", "0", "0", "0", "1"},
                   {"0", "0", "0", "0", "0"},
                   {"125", "127", "54"}},
                  {"邓艾",
                   {"0", "0", "0", "0", "0", "0", "30"},
                   {"583", "207", "208", "206", "394"},
                   {"693"}},
              });
    EXPECT_EQ(save.window.general_count.text(), "4");
    EXPECT_EQ(save.window.generals.selected(), 0);
}

TEST(GeneralRecords, AnEmptyNameHasTwoFewerLinks) {
    const LoadedSave save("empty_name.sav");
    expect_generals(
        save, {{"赵云", {"0", "0", "0", "0", "0", "0", "20"}, {"0", "0", "0", "0", "0"}, {"60"}}});
    EXPECT_EQ(save.state.generals.slots[0].anchor_correction, 2);
}

TEST(GeneralRecords, OddRecordsAreReadOrLeftOutButNeverMisaligned) {
    const LoadedSave save("odd_generals.sav");
    // A record left out gets no slot, while 张飞's below keeps its slot and is marked unwritable
    // instead. This is an ASSERT because slots[2] is read further down.
    ASSERT_EQ(save.state.generals.slots.size(), 3u) << "关羽's record has no attribute array";
    const auto& slots = save.state.generals.slots;
    EXPECT_EQ(slots[0].name, "刘备");
    EXPECT_EQ(slots[0].general_skills.size(), 70u);
    EXPECT_EQ(slots[0].general_skills.back(), "1069");
    EXPECT_EQ(slots[0].general_equipment[0], "150");
    EXPECT_FALSE(slots[0].unwritable);
    EXPECT_EQ(slots[1].name, "张飞");
    // Holds the reason when set, so it has to be tested before the next line dereferences it.
    ASSERT_TRUE(slots[1].unwritable);
    EXPECT_NE(english(*slots[1].unwritable).find("attribute"), std::string::npos);
    EXPECT_EQ(slots[2].name, "赵云");
    EXPECT_EQ(save.window.generals.text(1), "张飞");
}

TEST(GeneralRecords, ShowingAGeneralBringsItsValuesIntoRange) {
    LoadedSave save("odd_generals.sav");
    EXPECT_EQ(save.window.level.text(), "1");
    EXPECT_EQ(save.state.generals.slots[0].general_stats[kLevelColumn], "1");
    EXPECT_EQ(save.window.equipment[4].items().back(), (ListItem{"999", 999}));
    EXPECT_EQ(save.window.equipment[4].selected(), save.window.equipment[4].count() - 1);
    EXPECT_EQ(save.window.skill_count.text(), "70");
    // The selection moves first: the handler is given no index and has only the controls to learn
    // the row from.
    save.window.generals.select(2);
    on_general_selected(save.state.generals, save.controls());
    EXPECT_EQ(save.window.level.text(), "50");
    EXPECT_EQ(save.window.attributes[0].text(), "100");
    EXPECT_EQ(save.state.generals.slots[2].general_stats[0], "100");
}

// The second argument says which link to start from. From the first, position 1 fails because
// position 4 holds 0x00, and the search moves on to 5, where position 8 holds 0x69. From the
// third, 9 matches through position 12, and there is no fourth. Positions count from one.
TEST(FindField, SkipsCandidatesWhoseFollowerComesEarly) {
    // Links at 1, 5 and 9; only the one at 5 has its 0x69 exactly three bytes on.
    const Bytes data{0x3B, 0x01, 0x69, 0x00, 0x3B, 0x01, 0x7B, 0x69, 0x3B, 0x00, 0x00, 0x69};
    EXPECT_EQ(find_field(data, 1, 1, 3, 0x69), Found(5));
    EXPECT_EQ(find_field(data, 2, 1, 3, 0x69), Found(5));
    EXPECT_EQ(find_field(data, 3, 1, 3, 0x69), Found(9));
    EXPECT_EQ(find_field(data, 4, 1, 3, 0x69), std::nullopt);
    EXPECT_EQ(find_field(data, 1, 1, 4, 0x3B), Found(1));
    EXPECT_EQ(find_field(data, 3, 1, 4, 0x69), std::nullopt)
        << "its follower would lie past the end";
}

}  // namespace
}  // namespace velgarin
