// The hidden weapon page: the stock as stored, counts held to 99, an empty stock and its
// first weapon.
#include "window/weapons/weapon_stock.h"

#include <gtest/gtest.h>

#include "support/english.h"
#include "support/loaded_save.h"

namespace velgarin {
namespace {

using test::LoadedSave;
using Changes = std::map<std::string, std::string>;

// Selects by the id stored as the entry's value, since its text is a name. An id the pool lacks
// leaves the selection as it was without failing, so a test must pass an id the pool holds.
void pick(LoadedSave& save, int id) {
    for (int i = 0; i < save.window.weapon_pool.count(); ++i) {
        if (save.window.weapon_pool.value(i) == id)
            save.window.weapon_pool.select(i);
    }
}

TEST(WeaponStock, ListsTheHashWithNames) {
    const LoadedSave save("standard.sav");
    ASSERT_EQ(save.window.weapon_stock.row_count(), 2);
    EXPECT_EQ(save.window.weapon_stock.cell(0, 0), "短剑·真");
    EXPECT_EQ(save.window.weapon_stock.cell(0, 1), "2");
    // The row carries the weapon's id as its data, apart from the name and count the player sees.
    EXPECT_EQ(save.window.weapon_stock.row_data(1), 578);
    EXPECT_EQ(save.window.weapon_stock.cell(1, 0),
              "未知·匠");  // the page's own name table, not the catalogue's
    EXPECT_EQ(save.window.weapon_kinds.text(), "2");
    EXPECT_EQ(save.window.weapon_pool.count(), 98);
}

// The page lists the stock as the document holds it, an id of 0 and the weapon after it
// included; raising one count writes that count alone.
TEST(WeaponStock, AnIdOfZeroInTheMiddleIsListedAndKept) {
    LoadedSave save("weapons_zero_between.sav");
    ASSERT_EQ(save.window.weapon_stock.row_count(), 3);
    // Id 0 gets a row with an empty name and a count of 0, so the weapon stored after it stays at
    // row 2.
    EXPECT_EQ(save.window.weapon_stock.cell(1, 0), "");
    EXPECT_EQ(save.window.weapon_stock.cell(1, 1), "0");
    EXPECT_EQ(save.window.weapon_stock.cell(2, 0), "铜剑·真");
    EXPECT_EQ(save.window.weapon_stock.cell(2, 1), "3");
    // The kinds figure equals the row count, the id 0 row included.
    EXPECT_EQ(save.window.weapon_kinds.text(), "3");
    pick(save, 19);
    ASSERT_TRUE(on_weapon_max_clicked(save.state, save.controls()).ok());
    // Taken after the click and before the save, so the difference below is what the save itself
    // wrote.
    const auto before = test::describe_save(save.path);
    ASSERT_TRUE(save_weapon_stock(save.state).ok());
    // The whole map is compared, so a change to the id 0 entry or to the hash's size would fail
    // here too.
    EXPECT_EQ(test::differences(before, test::describe_save(save.path)),
              (Changes{{"stream0[4].@weapons{19}", "3 -> 99"}}));
    ASSERT_EQ(save.state.last_save_changes.size(), 1u);
    EXPECT_EQ(english(save.state.last_save_changes[0]), "weapons 铜剑·真: 3 -> 99");
}

TEST(WeaponStock, AddAndMaxNeverPassNinetyNine) {
    LoadedSave save("standard.sav");
    // Weapon 14 goes 2 -> 3 by add, then to 99 by max, and a further add leaves it at 99.
    pick(save, 14);
    ASSERT_TRUE(on_weapon_add_clicked(save.state, save.controls()).ok());
    EXPECT_EQ(save.window.weapon_stock.cell(0, 1), "3");
    ASSERT_TRUE(on_weapon_max_clicked(save.state, save.controls()).ok());
    EXPECT_EQ(save.window.weapon_stock.cell(0, 1), "99");
    ASSERT_TRUE(on_weapon_add_clicked(save.state, save.controls()).ok());
    EXPECT_EQ(save.window.weapon_stock.cell(0, 1), "99");
    // Weapon 259 is not in the stock yet, so add appends a row with a count of 1 instead of
    // raising one.
    pick(save, 259);
    ASSERT_TRUE(on_weapon_add_clicked(save.state, save.controls()).ok());
    EXPECT_EQ(save.window.weapon_stock.row_count(), 3);
    EXPECT_EQ(save.window.weapon_stock.cell(2, 1), "1");
    EXPECT_EQ(save.window.weapon_kinds.text(), "3");

    const auto before = test::describe_save(save.path);
    ASSERT_TRUE(save_weapon_stock(save.state).ok());
    // The file is compared only across the save, so the step through 3 doesn't show: 14 reads 2 ->
    // 99. The size changes because 259 is a new key.
    EXPECT_EQ(test::differences(before, test::describe_save(save.path)),
              (Changes{{"stream0[4].@weapons.size", "2 -> 3"},
                       {"stream0[4].@weapons{14}", "2 -> 99"},
                       {"stream0[4].@weapons{259}", "(none) -> 1"}}));
    std::vector<std::string> lines;
    for (const Message& line : save.state.last_save_changes)
        lines.push_back(english(line));
    // The player's lines give a weapon that was absent as 0, where the file's description says
    // (none), and the size gets no line of its own.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"weapons 短剑·真: 2 -> 99", "weapons 镰牙刀·真: 0 -> 1"}));
    // Reading the file back shows that the new weapon keeps its place as the last row.
    ASSERT_TRUE(save.reload().ok());
    EXPECT_EQ(save.window.weapon_stock.cell(2, 0), "镰牙刀·真");
}

TEST(WeaponStock, AnEmptyStockSavesAsAnEmptyHash) {
    LoadedSave save("empty_team.sav");
    EXPECT_EQ(save.window.weapon_stock.row_count(), 0);
    const Bytes unsaved = test::read_file(save.path);
    // Saving with nothing changed still succeeds, but reports no changes and leaves the file the
    // same byte for byte.
    ASSERT_TRUE(save_weapon_stock(save.state).ok());
    EXPECT_TRUE(save.state.last_save_changes.empty());
    EXPECT_EQ(test::read_file(save.path), unsaved);
}

// The first weapon goes into the empty hash as its only entry, written and read by Ruby.
TEST(WeaponStock, AWeaponAddedToAnEmptyStockIsItsOnlyEntry) {
    LoadedSave save("empty_team.sav");
    pick(save, 14);
    ASSERT_TRUE(on_weapon_add_clicked(save.state, save.controls()).ok());
    // Both snapshots come after the add, so a click that wrote to the file by itself would make
    // the checks below fail.
    const Bytes unsaved = test::read_file(save.path);
    const auto before = test::describe_save(save.path);
    ASSERT_TRUE(save_weapon_stock(save.state).ok());
    ASSERT_NE(test::read_file(save.path), unsaved) << "nothing was written";
    EXPECT_EQ(test::differences(before, test::describe_save(save.path)),
              (Changes{{"stream0[4].@weapons.size", "0 -> 1"},
                       {"stream0[4].@weapons{14}", "(none) -> 1"}}));
}

}  // namespace
}  // namespace velgarin
