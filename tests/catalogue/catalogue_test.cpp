// The built-in catalogue's lists held to the game's data: complete, ids unique, names with
// their pinyin, every name through GBK and back.
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "catalogue/gbk.h"

namespace velgarin {
namespace {

// Pins the built-in lists to literal counts, ids and names, so that an entry lost, added or
// renumbered in the data fails here with the number that moved. The tests read one shared,
// constant catalogue and keep no state of their own, so their order does not matter. From the
// lists the checks move on to the functions that go with them: record patterns, codes, pinyin, the
// separate weapon name table, and the GBK conversion both ways.
const Catalogue& catalogue() {
    return builtin_catalogue();
}

std::size_t count_containing(const std::vector<CatalogueEntry>& entries, std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        entries.begin(), entries.end(),
        [text](const CatalogueEntry& e) { return e.name.find(text) != std::string::npos; }));
}

TEST(Catalogue, HoldsEveryListInFull) {
    EXPECT_EQ(catalogue().generals.size(), 58u);
    // The sizes go by index in the equipment array, as does `forbidden` below, so a kind added or
    // moved must be added or moved in both.
    const std::size_t sizes[] = {378, 43, 43, 79, 65};
    for (std::size_t kind = 0; kind < kEquipmentKinds; ++kind)
        EXPECT_EQ(catalogue().equipment[kind].size(), sizes[kind]);
    EXPECT_EQ(catalogue().skills.size(), 434u);
}

TEST(Catalogue, IdsAreUniqueWithinEachList) {
    auto unique = [](const std::vector<CatalogueEntry>& entries) {
        std::set<int> ids;
        for (const auto& e : entries)
            ids.insert(e.id);
        // The set drops repeats, so the sizes agree only when no id occurs twice. Lists are judged
        // one at a time because ids do repeat between kinds: 0 stands first in each equipment
        // list.
        return ids.size() == entries.size();
    };
    for (const auto& list : catalogue().equipment)
        EXPECT_TRUE(unique(list));
    EXPECT_TRUE(unique(catalogue().skills));
}

TEST(Catalogue, EquipmentListsStartWithNothingEquipped) {
    // -1 marks the kind without a 禁止装备 entry: the weapon list goes straight from 空 to 短剑, id 11.
    // In the other four the second entry has the id given here.
    const int forbidden[] = {-1, 5, 6, 7, 7};
    for (std::size_t kind = 0; kind < kEquipmentKinds; ++kind) {
        const auto& list = catalogue().equipment[kind];
        EXPECT_EQ(list[0].id, 0);
        EXPECT_EQ(list[0].name, "空");
        if (forbidden[kind] < 0)
            continue;
        EXPECT_EQ(list[1].id, forbidden[kind]);
        EXPECT_EQ(list[1].name, "禁止装备");
    }
}

TEST(Catalogue, KeepsTheGradedBlocksAndTheirOddities) {
    const auto& weapons = catalogue().of(EquipmentKind::weapon);
    const std::vector<CatalogueEntry> expected = {
        {11, "短剑"}, {12, "短剑·锻"}, {13, "短剑·匠"}, {14, "短剑·真"}};
    // Begins at index 1 to pass over 空. This form of std::equal takes its length from `expected`
    // alone, so the weapon list must hold at least five entries.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), weapons.begin() + 1,
                           [](auto& a, auto& b) { return a.id == b.id && a.name == b.name; }));
    auto name_of = [&weapons](int id) {
        for (const auto& w : weapons) {
            if (w.id == id)
                return w.name;
        }
        // Spelled as std::string because both returns must deduce the same type; an id not found
        // then fails with a readable text.
        return std::string("(missing)");
    };
    // The space after 铜枪 belongs to the data and stays in front of the grade too; trimming names
    // would break both lines.
    EXPECT_EQ(name_of(116), "铜枪 ");
    EXPECT_EQ(name_of(119), "铜枪 ·真");
    EXPECT_EQ(name_of(73), "七星剑");
    EXPECT_EQ(name_of(467), "我我我我我");
    EXPECT_EQ(name_of(583), "八荒斧");
}

TEST(Catalogue, SkillsMatchTheirDescription) {
    const auto& skills = catalogue().skills;
    EXPECT_EQ(count_containing(skills, "〖将技〗"), 119u);
    EXPECT_EQ(count_containing(skills, "〖军师〗"), 95u);
    EXPECT_EQ(count_containing(skills, "〖被动〗"), 76u);
    EXPECT_EQ(count_containing(skills, "〖策略〗"), 63u);
    EXPECT_EQ(count_containing(skills, "〖孔明〗"), 4u);
    EXPECT_EQ(count_containing(skills, "剧情条件"), 22u);
    EXPECT_EQ(std::count_if(skills.begin(), skills.end(), [](auto& s) { return s.id > 122; }), 397);
    // Together the two counts put 77 skills at ids 123 to 255, and 320 above what one byte holds.
    EXPECT_EQ(std::count_if(skills.begin(), skills.end(), [](auto& s) { return s.id > 255; }), 320);
    // The 22 story entries close the list: 434 - 22 = 412 is the index of the first. Its id is 4
    // and the last one's is 25, so an id must not be taken for a position.
    EXPECT_EQ(skills[412].name, "剧情条件1");
    EXPECT_EQ(skills[412].id, 4);
    EXPECT_EQ(skills.back().name, "剧情条件22");
    EXPECT_EQ(skills.back().id, 25);
}

TEST(Catalogue, EveryRecordPatternFollowsTheRule) {
    // One, two and three digits in the id give 10, 12 and 14 characters. These literals fix the
    // function itself; the loop below would accept a wrong rule if the stored patterns followed it
    // too.
    EXPECT_EQ(record_pattern(2), "4922063206");
    EXPECT_EQ(record_pattern(10), "492207313006");
    EXPECT_EQ(record_pattern(214), "49220832313406");
    for (const auto& general : catalogue().generals) {
        EXPECT_EQ(general.record_pattern, record_pattern(general.actor_id)) << general.name;
    }
    EXPECT_EQ(catalogue().generals.front().name, "刘备");
    EXPECT_EQ(catalogue().generals.back().name, "文鸯");
    EXPECT_EQ(catalogue().generals.back().actor_id, 215);
}

TEST(Catalogue, GeneralCodes) {
    // In the first three samples the code is the id plus 5, while 214 gives itself, so the rule
    // changes somewhere after 122.
    EXPECT_EQ(general_code(2), 7);
    EXPECT_EQ(general_code(94), 99);
    EXPECT_EQ(general_code(122), 127);
    EXPECT_EQ(general_code(214), 214);
}

// Every name a list shows can be found by its pinyin.
TEST(Catalogue, EveryNameHasPinyin) {
    const Catalogue& catalogue = builtin_catalogue();
    for (const auto& general : catalogue.generals)
        EXPECT_FALSE(pinyin_of(general.name).empty()) << general.name;
    for (const auto& list : catalogue.equipment)
        for (const auto& entry : list)
            EXPECT_FALSE(pinyin_of(entry.name).empty()) << entry.name;
    for (const auto& skill : catalogue.skills)
        EXPECT_FALSE(pinyin_of(skill.name).empty()) << skill.name;
    EXPECT_EQ(pinyin_of("赵云"), "zhao yun");
    // An unknown name gives an empty string, which is what lets the loops above detect a missing
    // entry by empty().
    EXPECT_EQ(pinyin_of("no such name"), "");
}

TEST(WeaponNameTable, HasItsOwnNamesAndGaps) {
    EXPECT_EQ(weapon_name_table().size(), 434u);
    EXPECT_EQ(weapon_name(14), "短剑·真");
    EXPECT_EQ(weapon_name(470), "崩雷斧·锻");
    EXPECT_EQ(weapon_name(431), "铁斧");
    EXPECT_EQ(weapon_name(73), "七星剑");
    // 未知 is a name returned for an id, unlike the empty string given below for ids without one, be
    // they between named ones, like 15, or negative.
    EXPECT_EQ(weapon_name(174), "未知");
    EXPECT_EQ(weapon_name(15), "");
    EXPECT_EQ(weapon_name(600), "");
    EXPECT_EQ(weapon_name(10), "");
    EXPECT_EQ(weapon_name(101), "");
    EXPECT_EQ(weapon_name(-1), "");
}

TEST(WeaponNameTable, TheIndexNamesEveryIdAsTheTableDoes) {
    for (const auto& weapon : weapon_name_table())
        EXPECT_EQ(weapon_name(weapon.id), weapon.name) << weapon.id;
}

TEST(Gbk, RoundTripsEveryNameOfTheCatalogue) {
    std::vector<std::string> names;
    for (const auto& g : catalogue().generals)
        names.push_back(g.name);
    for (const auto& list : catalogue().equipment) {
        for (const auto& e : list)
            names.push_back(e.name);
    }
    for (const auto& s : catalogue().skills)
        names.push_back(s.name);
    for (const auto& w : weapon_name_table())
        names.push_back(w.name);
    for (const auto& name : names) {
        const auto gbk = utf8_to_gbk(name);
        // Stops the test here, since the next line dereferences the optional.
        ASSERT_TRUE(gbk) << name;
        EXPECT_EQ(gbk_to_utf8(*gbk), name);
    }
    // Known bytes anchor the conversion: two directions wrong in the same way would still
    // round-trip.
    EXPECT_EQ(*utf8_to_gbk("刘备"), "\xC1\xF5\xB1\xB8");
}

TEST(Gbk, RefusesWhatItCannotConvert) {
    EXPECT_FALSE(gbk_to_utf8("\xFF\xFF"));
    // Valid UTF-8 for a character outside the Basic Multilingual Plane, for which GBK has no code.
    // The line above is the opposite case, bytes that GBK does not assign.
    EXPECT_FALSE(utf8_to_gbk("\xF0\x9F\x98\x80"));
}

}  // namespace
}  // namespace velgarin
