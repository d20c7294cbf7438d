// Two images compared as Ruby reads them: values named by class and actor id, another form of
// a value no change.
#include "marshal/value_compare.h"

#include <gtest/gtest.h>

#include "support/test_files.h"

namespace velgarin {
namespace {

const Bytes kEmptyArray{4, 8, '[', 0};

MarshalTree tree_of(const Bytes& image) {
    MarshalTree tree;
    EXPECT_TRUE(read_marshal_tree(image, tree).well_formed());
    return tree;
}

std::vector<ValueChange> changes_of(const Bytes& before, const Bytes& after) {
    std::vector<ValueChange> changes;
    compare_images(tree_of(before), tree_of(after), [&](const ValueChange& change) {
        changes.push_back(change);
        return true;
    });
    return changes;
}

std::vector<std::string> described(const std::vector<ValueChange>& changes) {
    std::vector<std::string> lines;
    for (const auto& change : changes)
        lines.push_back(describe(change));
    return lines;
}

// Every leaf of a save, by path, as a comparison with an empty array lists it as gone.
std::map<std::string, std::string> values_of(const Bytes& bytes) {
    std::map<std::string, std::string> values;
    for (const ValueChange& change : changes_of(bytes, kEmptyArray)) {
        if (change.path == ".size")
            continue;
        EXPECT_EQ(change.after, "(none)") << change.path;
        values.emplace(change.path, change.before);
    }
    return values;
}

TEST(CompareImages, NamesObjectsByClassAndGeneralsByActorId) {
    const auto values = values_of(test::fixture_bytes("standard.sav"));
    EXPECT_EQ(values.at("Game_Party @gold"), "300");
    EXPECT_EQ(values.at("Game_Party @actors[2]"), "4");
    EXPECT_EQ(values.at("Game_Party @initialize_battle_members[0]"), "link to Hash");
    EXPECT_EQ(values.at("Game_Actor(id 2) @name"), "\"刘备\"");
    EXPECT_EQ(values.at("Game_Actor(id 214) @weapon_id"), "583");
    EXPECT_EQ(values.at("Game_Actor(id 3) @skills.size"), "0");
    EXPECT_EQ(values.at("Game_Filler#8 @name"), "0");

    const auto two = values_of(test::fixture_bytes("two_streams.sav"));
    EXPECT_EQ(two.at("stream 2 / {\"extra\"}[2]"), "3");
}

TEST(CompareImages, ReadsEveryTypeRubyWrites) {
    const auto map = values_of(test::fixture_bytes("every_type.bin"));
    EXPECT_EQ(map.at("[15]"), "0x10000000000");
    EXPECT_EQ(map.at("[16]"), "-0x400000000000000000");
    EXPECT_EQ(map.at("[17]"), "1.5");
    EXPECT_EQ(map.at("[24]"), ":sym");
    EXPECT_EQ(map.at("[23]"), ":sym");
    EXPECT_EQ(map.at("[27]{\"b\"}[0]"), "nil");
    EXPECT_EQ(map.at("[28].default"), "5");
    EXPECT_EQ(map.at("[31]"), "link to String#4");
    EXPECT_EQ(map.at("[33]"), "Fixture::Dumped 0x7061796C6F6164");
    EXPECT_EQ(map.at("Fixture::Point y"), "2");
    EXPECT_EQ(map.at("[39]"), "module \"Comparable\"");
    EXPECT_TRUE(
        changes_of(test::fixture_bytes("every_type.bin"), test::fixture_bytes("every_type.bin"))
            .empty());
}

// A user-dumped object is made after the values its data's instance variables hold, as Ruby
// makes it: a link to it is to it, not to the string made before it.
TEST(CompareImages, ALinkNamesTheObjectRubyLinksTo) {
    const auto map = values_of(test::fixture_bytes("user_dumped_twice.bin"));
    EXPECT_EQ(map.at("[0]"), "Fixture::DumpedWithIvar 0x64617461");
    EXPECT_EQ(map.at("[0] @x"), "\"x\"");
    EXPECT_EQ(map.at("[1]"), "link to Fixture::DumpedWithIvar");
}

TEST(CompareImages, AnotherFormOfTheSameValueIsNoChange) {
    const Bytes standard = test::fixture_bytes("standard.sav");
    const std::size_t gold = test::offset_of(standard, "@goldi") + 6;  // its code
    const Bytes longer = test::replaced(standard, gold, 3, Bytes{0x03, 0x2C, 0x01, 0x00});
    EXPECT_TRUE(changes_of(standard, longer).empty());

    const Bytes other = test::fixture_bytes("gold_non_minimal.sav");
    EXPECT_EQ(described(changes_of(standard, other)),
              std::vector<std::string>{"Game_Party @gold: 300 -> 214"});
}

TEST(CompareImages, ListsChangedGoneAndNewValues) {
    const auto changes =
        changes_of(test::fixture_bytes("two_streams.sav"), test::fixture_bytes("standard.sav"));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(describe(changes.front()), "stream 2 / .size: 1 -> (none)");
    const auto reverse =
        changes_of(test::fixture_bytes("standard.sav"), test::fixture_bytes("two_streams.sav"));
    EXPECT_EQ(describe(reverse.back()), "stream 2 / {\"extra\"}[2]: (none) -> 3");
}

// Pages name the values they change by where they stood: an integer by its own offset, an
// element by its array's offset and index, a length by its array's offset.
TEST(CompareImages, KeysEachChangeByWhereItStoodBefore) {
    const Bytes standard = test::fixture_bytes("standard.sav");
    const std::size_t gold_at = test::offset_of(standard, "@goldi") + 5;    // the "i"
    const std::size_t team_at = test::offset_of(standard, "@actors[") + 7;  // the "["
    // The team [2, 3, 4] becomes [2, 9, 4, 5]; gold becomes 1.
    Bytes edited = test::replaced(standard, gold_at + 1, 3, Bytes{6});
    edited = test::replaced(edited, team_at + 1, 7, Bytes{9, 'i', 7, 'i', 14, 'i', 9, 'i', 10});
    const auto changes = changes_of(standard, edited);
    ASSERT_EQ(described(changes),
              (std::vector<std::string>{
                  "Game_Party @actors.size: 3 -> 4", "Game_Party @actors[1]: 3 -> 9",
                  "Game_Party @actors[3]: (none) -> 5", "Game_Party @gold: 300 -> 1"}));
    EXPECT_EQ(changes[0].key, (ValueKey{team_at, kLength}));
    EXPECT_EQ(changes[1].key, (ValueKey{team_at, 1}));
    EXPECT_EQ(changes[2].key, (ValueKey{team_at, 3}));
    EXPECT_EQ(changes[3].key, (ValueKey{gold_at, kItself}));
    EXPECT_EQ(changes[3].now, (Leaf{LeafKind::integer, 1}));
    EXPECT_EQ(changes[2].now, (Leaf{LeafKind::integer, 5}));
}

// What a save knows of where its splices left the bytes alone changes nothing the comparison
// finds: values before, between and after the splices, strings and integer arrays among them.
TEST(CompareImages, WhatTheSplicesLeftAloneComparesAsItsBytesWould) {
    const Bytes standard = test::fixture_bytes("standard.sav");
    const std::size_t gold = test::offset_of(standard, "@goldi") + 6;    // its code
    const std::size_t team = test::offset_of(standard, "@actors[") + 7;  // the "["
    const std::size_t name = test::offset_of(standard, "刘备");
    const std::vector<Splice> rows[] = {
        {{gold, 3, Bytes{0x03, 1, 2, 3}}},
        {{team + 1, 7, Bytes{7, 'i', 9, 'i', 10}}, {gold, 3, Bytes{6}}},
        {{name, 3, Bytes{'x', 'y', 'z'}}},
        {{name - 1, 7, Bytes{8, 'a', 'b', 'c'}}, {team + 1, 1, Bytes{9, 'i', 0}}},
    };
    const MarshalTree before = tree_of(standard);
    for (const std::vector<Splice>& splices : rows) {
        const Bytes edited = apply_splices(standard, splices).value();
        const MarshalTree after = tree_of(edited);
        const KeptBytes kept(standard.size(), splices);
        const auto lines = [&](const KeptBytes* known) {
            std::vector<std::string> found;
            compare_images(
                before, after,
                [&](const ValueChange& change) {
                    found.push_back(describe(change));
                    return true;
                },
                known);
            return found;
        };
        EXPECT_FALSE(lines(nullptr).empty());
        EXPECT_EQ(lines(&kept), lines(nullptr));
    }
}

TEST(CompareImages, StopsWhenTheCallerHasSeenEnough) {
    std::size_t seen = 0;
    const Bytes standard = test::fixture_bytes("standard.sav");
    compare_images(tree_of(standard), tree_of(kEmptyArray), [&](const ValueChange&) {
        ++seen;
        return false;
    });
    EXPECT_EQ(seen, 1u);
}

}  // namespace
}  // namespace velgarin
