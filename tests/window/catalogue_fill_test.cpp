// The pick lists filled from the catalogue, refilled without doubling, and ids it lacks kept.
#include "window/catalogue_fill.h"

#include <gtest/gtest.h>

#include "support/memory_window.h"
#include "window/entry_names.h"

namespace velgarin {
namespace {

// Fills pick lists and name tables from the built-in catalogue and checks what they hold, how ids
// are turned into names, and what becomes of an id the catalogue lacks. Each fixture test starts
// from one fill done in SetUp, so the expected counts are those of a single fill, and a second
// fill in a test shows whether entries double. The index test needs no window and adds its own
// names.
class CatalogueFill : public ::testing::Test {
  protected:
    void SetUp() override {
        fill_from_catalogue(CatalogueSource::builtin(), lists, window.controls());
    }

    MemoryWindow window;
    CatalogueLists lists;
};

TEST_F(CatalogueFill, FillsPoolsBoxesAndLists) {
    EXPECT_EQ(window.team_pool.count(), 58);
    EXPECT_EQ(window.office_pool.items(), window.team_pool.items());
    // The pools carry actor ids, the values a roster holds.
    EXPECT_EQ(window.team_pool.items().front(), (ListItem{"刘备", 2}));
    // Positions count from 0 while the second value is the actor id: the last of the 58 entries is
    // at 57 and has id 215.
    EXPECT_EQ(window.team_pool.items()[55], (ListItem{"孙尚香", 94}));
    EXPECT_EQ(window.team_pool.items().back(), (ListItem{"文鸯", 215}));
    const int sizes[] = {378, 43, 43, 79, 65};
    for (std::size_t kind = 0; kind < kEquipmentKinds; ++kind)
        EXPECT_EQ(window.equipment[kind].count(), sizes[kind]);
    EXPECT_EQ(window.skill_pool.count(), 434);
    EXPECT_EQ(window.skill_pool.items().front(), (ListItem{"柴火计〖策略〗", 60}));
    EXPECT_EQ(lists.general_names[0], "刘备");
    EXPECT_EQ(lists.actor_ids[57], "215");
    EXPECT_EQ(lists.general_names[58], "");
}

TEST_F(CatalogueFill, RefillingReplacesRatherThanAppends) {
    // One stale entry sits in a list and one at slot 80, past the 58 names a fill writes, so
    // overwriting alone would leave the second behind.
    window.team_pool.append("stale", 1);
    lists.general_names[80] = "stale";
    fill_from_catalogue(CatalogueSource::builtin(), lists, window.controls());
    EXPECT_EQ(window.team_pool.count(), 58);
    EXPECT_EQ(window.skill_pool.count(), 434);
    EXPECT_EQ(lists.general_names[80], "");
}

TEST_F(CatalogueFill, GeneralNameForId) {
    // The argument is an actor id, not a position: 刘备 is entry 0 but is found by 2, and 0 itself
    // names nobody.
    EXPECT_EQ(general_name_for_id(lists, 2), "刘备");
    EXPECT_EQ(general_name_for_id(lists, 214), "邓艾");
    EXPECT_EQ(general_name_for_id(lists, 0), "未知");
    EXPECT_EQ(general_name_for_id(lists, 118), "未知");
    EXPECT_EQ(general_name_for_id(lists, -7), "未知");
}

TEST(NameIndex, TheFirstNameOfAnIdKeepsItInsideTheIndexAndOutside) {
    NameIndex index;
    const std::pair<int, const char*> added[] = {
        {60, "first"},     {60, "second"},
        {0, "zero"},       {NameIndex::kIndexed, "last indexed"},
        {70000, "beyond"}, {70000, "beyond again"},
        {-4, "negative"}};
    for (const auto& [id, name] : added)
        index.add(id, name);
    // The neighbours 59, 61, 70001 and kIndexed - 1 were never added, so a lookup that rounds or
    // clamps an id is caught.
    const std::pair<int, const char*> found[] = {
        {60, "first"},     {0, "zero"},      {NameIndex::kIndexed, "last indexed"},
        {70000, "beyond"}, {-4, "negative"}, {61, nullptr},
        {59, nullptr},     {70001, nullptr}, {NameIndex::kIndexed - 1, nullptr}};
    for (const auto& [id, name] : found) {
        const std::string* got = index.find(id);
        if (name)
            EXPECT_TRUE(got && *got == name) << id;
        else
            EXPECT_EQ(got, nullptr) << id;
    }
}

TEST_F(CatalogueFill, ComboIndexAppendsAnUnknownIdOnce) {
    ComboBox& weapons = window.equipment[0];
    EXPECT_EQ(combo_index_for_id(weapons, 12), 2);
    // The 378 catalogue entries take positions 0 to 377, so the unknown id lands at 378; asking
    // again must find it there, leaving 379 entries.
    EXPECT_EQ(combo_index_for_id(weapons, 9999), 378);
    EXPECT_EQ(window.equipment[0].items().back(), (ListItem{"9999", 9999}));
    EXPECT_EQ(combo_index_for_id(weapons, 9999), 378);
    EXPECT_EQ(weapons.count(), 379);
}

TEST_F(CatalogueFill, SkillNameOrId) {
    EXPECT_EQ(name_or_id(*lists.skill_names, 60), "柴火计〖策略〗");
    EXPECT_EQ(name_or_id(*lists.skill_names, 9), "剧情条件6");
    EXPECT_EQ(name_or_id(*lists.skill_names, 4242), "4242");
    EXPECT_EQ(name_or_id(*lists.skill_names, -1), "-1");
    // The index names every id as the pool's first entry of that id does, a namesake's id
    // put after it as the pool puts it.
    const ListBox& pool = window.skill_pool;
    // For each entry, the inner loop finds the lowest position with the same id, or keeps i when
    // there is none: were ids equal at 3 and 9, entry 9 would be checked against the text of 3.
    for (int i = pool.count() - 1; i >= 0; --i) {
        int first = i;
        for (int j = 0; j < i; ++j) {
            if (pool.value(j) == pool.value(i)) {
                first = j;
                break;
            }
        }
        EXPECT_EQ(listed_name(name_or_id(*lists.skill_names, pool.value(i)), pool.value(i),
                              *lists.skill_names),
                  pool.text(first));
    }
}

}  // namespace
}  // namespace velgarin
