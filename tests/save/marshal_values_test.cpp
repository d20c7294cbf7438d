/*
 * Checks that a save's bytes become a list of paths with their texts, that two such lists compare
 * by value rather than by byte, and that a change outside the permitted regions is picked out.
 * Images go through read_values, the lists through compare_values, and the resulting changes with
 * their splices through stray_change. The helpers turn lists into maps or lines of text so that
 * single entries can be checked. Positions taken from the marker table point into the image they
 * were found in, so each edit is placed by the markers of the unedited save.
 */
#include "save/marshal_values.h"

#include <gtest/gtest.h>

#include "save/markers.h"
#include "save/search.h"
#include "support/test_files.h"

namespace velgarin {
namespace {

// On a duplicate path emplace keeps the first value and drops the later one.
std::map<std::string, std::string> by_path(const std::vector<MarshalValue>& values) {
    std::map<std::string, std::string> map;
    for (const auto& value : values) map.emplace(value.path, value.text);
    return map;
}

std::vector<std::string> described(const std::vector<ValueChange>& changes) {
    std::vector<std::string> lines;
    for (const auto& change : changes) lines.push_back(describe(change));
    return lines;
}

// A failed read is recorded and gives an empty list, so the caller runs on and its lookups by path
// then fail too.
std::vector<MarshalValue> values_of(const Bytes& bytes) {
    Result<std::vector<MarshalValue>> values = read_values(bytes);
    EXPECT_TRUE(values.ok()) << values.reason();
    return values.ok() ? std::move(values).value() : std::vector<MarshalValue>{};
}

TEST(ReadValues, NamesObjectsByClassAndGeneralsByActorId) {
    const auto values = by_path(values_of(test::fixture_bytes("standard.sav")));
    EXPECT_EQ(values.at("Game_Party @gold"), "300");
    EXPECT_EQ(values.at("Game_Party @actors[2]"), "4");
    EXPECT_EQ(values.at("Game_Party @initialize_battle_members[0]"), "link to Hash");
    EXPECT_EQ(values.at("Game_Actor(id 2) @name"), "\"刘备\"");
    EXPECT_EQ(values.at("Game_Actor(id 214) @weapon_id"), "583");
    EXPECT_EQ(values.at("Game_Actor(id 3) @skills.size"), "0");
    EXPECT_EQ(values.at("Game_Filler#8 @name"), "0");

    const auto two = by_path(values_of(test::fixture_bytes("two_streams.sav")));
    EXPECT_EQ(two.at("stream 2 / {\"extra\"}[2]"), "3");
    // The image ends where the array's length should stand, so it is refused rather than read as
    // an empty array.
    EXPECT_FALSE(read_values(Bytes{4, 8, '['}).ok());
}

TEST(ReadValues, ReadsEveryTypeRubyWrites) {
    const auto values = values_of(test::fixture_bytes("every_type.bin"));
    const auto map = by_path(values);
    EXPECT_EQ(map.at("[15]"), "0x10000000000");
    EXPECT_EQ(map.at("[16]"), "-0x400000000000000000");
    EXPECT_EQ(map.at("[17]"), "1.5");
    EXPECT_EQ(map.at("[24]"), ":sym");
    EXPECT_EQ(map.at("[27]{\"b\"}[0]"), "nil");
    EXPECT_EQ(map.at("[28].default"), "5");
    EXPECT_EQ(map.at("[31]"), "link to String#4");
    EXPECT_EQ(map.at("[33]"), "Fixture::Dumped 0x7061796C6F6164");
    EXPECT_EQ(map.at("Fixture::Point y"), "2");
    EXPECT_EQ(map.at("[39]"), "module \"Comparable\"");
}

TEST(CompareValues, AByteShiftIsNoChange) {
    const Bytes standard = test::fixture_bytes("standard.sav");
    // Skips the six characters of "@goldi" to reach the integer's code, 02 2C 01. The replacement
    // says three bytes follow, 2C 01 00, which is still 0x012C or 300, while everything behind it
    // moves by one.
    const Position gold = *relocate_markers(standard)[Marker::gold] + 6;
    const Bytes longer = replace_bytes(standard, gold, 3, Bytes{0x03, 0x2C, 0x01, 0x00});
    EXPECT_TRUE(compare_values(values_of(standard), values_of(longer)).empty());

    const Bytes other = test::fixture_bytes("gold_non_minimal.sav");
    EXPECT_EQ(described(compare_values(values_of(standard), values_of(other))),
              std::vector<std::string>{"Game_Party @gold: 300 -> 214"});
}

TEST(CompareValues, ListsChangedGoneAndNewPaths) {
    const auto changes = compare_values(values_of(test::fixture_bytes("two_streams.sav")),
                                        values_of(test::fixture_bytes("standard.sav")));
    ASSERT_FALSE(changes.empty());
    // A path found in one list alone is still reported, with "(none)" for the side that lacks it.
    EXPECT_EQ(describe(changes.front()), "stream 2 / .size: 1 -> (none)");
    const auto reverse = compare_values(values_of(test::fixture_bytes("standard.sav")),
                                        values_of(test::fixture_bytes("two_streams.sav")));
    EXPECT_EQ(describe(reverse.back()), "stream 2 / {\"extra\"}[2]: (none) -> 3");
}

TEST(StrayChange, AChangeOutsideTheRegionsIsNamed) {
    const Bytes standard = test::fixture_bytes("standard.sav");
    const MarkerTable markers = relocate_markers(standard);
    // "@jm_size_max" has twelve characters and its type byte follows, so 13 past the marker is the
    // code. Writing 06 there makes the value 1.
    const Position talent = *markers[Marker::talent_cap] + 13;
    const std::vector<Splice> splices{{talent, 1, Bytes{0x06}}};
    const Bytes patched = replace_bytes(standard, talent, 1, Bytes{0x06});
    const auto changes = compare_values(values_of(standard), values_of(patched));
    // The edited byte lies outside gold's region, so the change must be named. Adding a region
    // that reaches past that byte makes the same change acceptable.
    const std::vector<Region> gold_only{{*markers[Marker::gold], *markers[Marker::gold] + 12}};
    const auto stray = stray_change(changes, splices, gold_only);
    ASSERT_TRUE(stray);
    EXPECT_EQ(describe(*stray), "Game_Party @jm_size_max: 10 -> 1");
    const std::vector<Region> talent_too{gold_only[0], {*markers[Marker::talent_cap], talent + 1}};
    EXPECT_FALSE(stray_change(changes, splices, talent_too));
}

}  // namespace
}  // namespace velgarin
