// Edits of saves whose values look like structure, whose party has a look-alike, whose
// generals share arrays and whose rosters hold ids 118..122: each reads back through Ruby
// exactly as meant, or is refused and leaves the file as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/test_files.h"

namespace velgarin {
namespace {

using test::quote;
using test::run_command;
using Changes = std::map<std::string, std::string>;

struct Row {
    const char* fixture;
    std::string arguments;  // after "velgarin-cli", with SAVE for the copied save
    Changes expected;       // what Ruby reads differently afterwards; none: refused
    const char* refusal = "";
};

std::string with_save(std::string arguments, const std::filesystem::path& save) {
    const std::size_t at = arguments.find("SAVE");
    return arguments.replace(at, 4, quote(save));
}

// The changes Ruby reads at places whose name holds `only`.
Changes changes_at(const Changes& changes, const std::string& only) {
    Changes kept;
    for (const auto& [place, change] : changes) {
        if (place.find(only) != std::string::npos)
            kept.emplace(place, change);
    }
    return kept;
}

void run_row(const Row& row, const std::string& only = "") {
    SCOPED_TRACE(std::string(row.fixture) + ": " + row.arguments);
    test::TempDir dir;
    const auto save = dir.copy_fixture(row.fixture);
    const Bytes bytes = test::read_file(save);
    const auto before = test::describe_save(save);
    const auto result =
        run_command(test::cli() + " " + with_save(row.arguments, save) + " --no-history");
    if (row.expected.empty()) {
        EXPECT_EQ(result.exit_code, 4) << result.output;
        EXPECT_NE(result.errors.find(row.refusal), std::string::npos) << result.errors;
        EXPECT_EQ(test::read_file(save), bytes);
        return;
    }
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    EXPECT_EQ(changes_at(test::differences(before, test::describe_save(save)), only), row.expected);
}

TEST(FoundByMeaningEdits, ValuesThatLookLikeLinksAreEditedInPlace) {
    const Row rows[] = {
        {"fifty_fours.sav",
         "general SAVE 刘备 --bonus 武=55",
         {{"Game_Actor(2).@params[2]", "54 -> 55"}}},
        {"fifty_fours.sav",
         "general SAVE 关羽 --equip 兵=12 --bonus 攻=1",
         {{"Game_Actor(3).@weapon_id", "54 -> 12"}, {"Game_Actor(3).@params[7]", "54 -> 1"}}},
        {"fifty_fours.sav",
         "general SAVE 张飞 --add-skill 60",
         {{"Game_Actor(4).@skills.size", "0 -> 1"}, {"Game_Actor(4).@skills[0]", "(none) -> 60"}}},
        {"decoy_party.sav",
         "party SAVE --gold 4242 --talent-cap 20",
         {{"stream0[4].@gold", "300 -> 4242"}, {"stream0[4].@jm_size_max", "10 -> 20"}}},
        {"two_parties.sav", "party SAVE --gold 5", {}, "2 objects hold the party's values"},
        // 关羽's attribute array is short: --all leaves him as he is and says so.
        {"odd_generals.sav",
         "general SAVE --all --bonus 武=5",
         {{"Game_Actor(2).@params[2]", "0 -> 5"},
          {"Game_Actor(4).@params[2]", "300 -> 5"},
          {"Game_Actor(5).@params[2]", "120 -> 5"}}},
        {"two_parties.sav", "team SAVE --add 孔明", {}, "2 objects hold the party's values"},
    };
    for (const Row& row : rows)
        run_row(row);
}

// Marshal writes an array two generals share once: an edit of it changes both, so both
// must be named, and given the same.
TEST(FoundByMeaningEdits, AnArrayTwoGeneralsShareChangesOnlyWhenBothAreNamed) {
    const Row rows[] = {
        {"shared_arrays.sav",
         "general SAVE 关羽 --add-skill 64",
         {},
         "关羽 and 张飞 share one skill list; it cannot be changed for one alone"},
        {"shared_arrays.sav",
         "general SAVE 李进 --bonus 武=9",
         {},
         "李进 and 刘备 share one attribute array"},
        {"shared_arrays.sav",
         "general SAVE --all --add-skill 64",
         {{"Game_Actor(2).@skills.size", "1 -> 2"},
          {"Game_Actor(2).@skills[1]", "(none) -> 64"},
          {"Game_Actor(3).@skills.size", "2 -> 3"},
          {"Game_Actor(3).@skills[2]", "(none) -> 64"},
          {"Game_Actor(4).@skills.size", "2 -> 3"},
          {"Game_Actor(4).@skills[2]", "(none) -> 64"},
          {"Game_Actor(10).@skills.size", "1 -> 2"},
          {"Game_Actor(10).@skills[1]", "(none) -> 64"}}},
        {"shared_arrays.sav",
         "general SAVE --all --bonus 武=9",
         {{"Game_Actor(2).@params[2]", "1 -> 9"},
          {"Game_Actor(3).@params[2]", "0 -> 9"},
          {"Game_Actor(4).@params[2]", "0 -> 9"},
          {"Game_Actor(10).@params[2]", "1 -> 9"}}},
    };
    for (const Row& row : rows)
        run_row(row);
}

// Ruby stores 118 as the one byte 0x7B, the general code of 123: a member moved or left in
// a shorter list stays 118.
TEST(FoundByMeaningEdits, RosterIdsComeBackAsTheSameActorIds) {
    test::TempDir dir;
    const auto reordered =
        dir.write("reordered.json", Bytes{'{', '"', 't', 'e', 'a', 'm', '"', ':', '[', '1', '1',
                                          '8', ',', '2', '1', '4', ',', '1', '2', '2', ']', '}'});
    const auto shortened =
        dir.write("shortened.json", Bytes{'{', '"', 't', 'e', 'a', 'm', '"', ':', '[', '2', '1',
                                          '4', ',', '1', '2', '2', ']', '}'});
    run_row({"high_ids.sav",
             "apply SAVE " + quote(reordered),
             {{"stream0[4].@actors[0]", "214 -> 118"}, {"stream0[4].@actors[1]", "118 -> 214"}}},
            "@actors");
    run_row({"high_ids.sav",
             "apply SAVE " + quote(shortened),
             {{"stream0[4].@actors.size", "3 -> 2"},
              {"stream0[4].@actors[1]", "118 -> 122"},
              {"stream0[4].@actors[2]", "122 -> (none)"}}},
            "@actors");
}

// 关羽's values hold symbols of their own (a string field; a name that is binary, holds an
// instance variable or is a link to an earlier string): an edit reaches the field Ruby reads.
// Two objects for him leave unclear which one the game reads: refused.
TEST(FoundByMeaningEdits, AGeneralsFieldsAreHisObjectsOwnInstanceVariables) {
    const Changes weapon{{"Game_Actor(3).@weapon_id", "300 -> 12"}};
    const Row rows[] = {
        {"string_field.sav", "general SAVE 关羽 --equip 兵=12", weapon},
        {"name_binary.sav", "general SAVE 关羽 --equip 兵=12", weapon},
        {"name_with_ivar.sav",
         "general SAVE 关羽 --equip 兵=12 --bonus 武=60",
         {{"Game_Actor(3).@weapon_id", "300 -> 12"}, {"Game_Actor(3).@params[2]", "10 -> 60"}}},
        {"name_linked.sav",
         "general SAVE 关羽 --add-skill 60",
         {{"Game_Actor(3).@skills.size", "0 -> 1"}, {"Game_Actor(3).@skills[0]", "(none) -> 60"}}},
        {"two_objects.sav", "general SAVE 关羽 --bonus 武=60", {}, "2 objects for it"},
        {"shifted_fields.sav", "general SAVE 关羽 --equip 兵=12", {}, "its 兵 is under @w_a"},
    };
    for (const Row& row : rows)
        run_row(row);
}

// An id of 0 in the middle of the weapon stock ends nothing: an edit sets the counts it names
// and adds weapons after the last entry, and every other entry, a Bignum included, stays.
TEST(FoundByMeaningEdits, AWeaponStockEditKeepsEveryEntryItDoesNotName) {
    test::TempDir dir;
    const auto edits = [&dir](const std::string& name, const std::string& weapons) {
        const std::string text = R"({"weapons": )" + weapons + "}";
        return "apply SAVE " + quote(dir.write(name, Bytes(text.begin(), text.end())));
    };
    const std::string set_14 = edits("set_14.json", R"([{"id": 14, "count": 9}])");
    const Row rows[] = {
        {"weapons_zero_between.sav", set_14, {{"stream0[4].@weapons{14}", "2 -> 9"}}},
        {"weapons_zero_between.sav",
         edits("set_19.json", R"([{"id": 19, "count": 99}])"),
         {{"stream0[4].@weapons{19}", "3 -> 99"}}},
        {"weapons_zero_between.sav",
         edits("add_24.json", R"([{"id": 24, "count": 1}])"),
         {{"stream0[4].@weapons.size", "3 -> 4"}, {"stream0[4].@weapons{24}", "(none) -> 1"}}},
        {"weapons_after_zero.sav", set_14, {{"stream0[4].@weapons{14}", "2 -> 9"}}},
        {"weapons_after_zero.sav",
         edits("set_5.json", R"([{"id": 5, "count": 1}])"),
         {},
         "the count of weapon 5 is stored as a large integer"},
        {"weapons_zero_between.sav",
         edits("set_0.json", R"([{"id": 0, "count": 1}])"),
         {},
         "no weapon has the id 0"},
    };
    for (const Row& row : rows)
        run_row(row);
}

// show prints the stock as Ruby reads it, entry by entry; an edit of one count says so in
// one line and changes that count's code, and not a byte besides.
TEST(FoundByMeaningEdits, AWeaponStockIsShownWholeAndChangedInOneCode) {
    test::TempDir dir;
    const auto save = dir.copy_fixture("weapons_after_zero.sav");
    const auto shown = run_command(test::cli() + " show " + quote(save));
    EXPECT_NE(shown.output.find(" 14×2 0×0 5×1099511627776\n"), std::string::npos) << shown.output;
    const auto json = run_command(test::cli() + " show --json " + quote(save));
    EXPECT_NE(json.output.find(R"("weapons": [
  {
   "id": 14,
   "name": "短剑·真",
   "count": 2
  },
  {
   "id": 0,
   "name": "",
   "count": 0
  },
  {
   "id": 5,
   "name": "",
   "count": 1099511627776
  }
 ])"),
              std::string::npos)
        << json.output;

    const std::string text = R"({"weapons": [{"id": 14, "count": 9}]})";
    const auto edits = dir.write("edits.json", Bytes(text.begin(), text.end()));
    const auto result =
        run_command(test::cli() + " apply " + quote(save) + " " + quote(edits) + " --no-history");
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    EXPECT_EQ(result.output, "weapons 短剑·真: 2 -> 9\n");
    const Bytes before = test::fixture_bytes("weapons_after_zero.sav");
    const Bytes after = test::read_file(save);
    ASSERT_EQ(after.size(), before.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        changed += before[i] != after[i] ? 1 : 0;
    EXPECT_EQ(changed, 1u);
    EXPECT_TRUE(test::ruby_loads(save));
}

// A key the hash stores twice is one weapon to Ruby, whose count is the last one's: that is
// the count an edit changes.
TEST(FoundByMeaningEdits, AWeaponStoredTwiceIsChangedWhereRubyReadsIt) {
    test::TempDir dir;
    Bytes image = test::fixture_bytes("weapons_zero_between.sav");
    // {14=>2, 0=>0, 19=>3}: the key 0 becomes a second 14.
    const Bytes stock{'{', 0x08, 'i', 0x13, 'i', 0x07, 'i', 0x00};
    const auto at = std::search(image.begin(), image.end(), stock.begin(), stock.end());
    ASSERT_NE(at, image.end());
    at[7] = 0x13;
    const auto save = dir.write("twice.sav", image);
    const auto before = test::describe_save(save);
    ASSERT_EQ(before.at("stream0[4].@weapons{14}"), "0");
    const std::string text = R"({"weapons": [{"id": 14, "count": 5}]})";
    const auto edits = dir.write("edits.json", Bytes(text.begin(), text.end()));
    const auto result =
        run_command(test::cli() + " apply " + quote(save) + " " + quote(edits) + " --no-history");
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    EXPECT_EQ(result.output, "weapons 短剑·真: 0 -> 5\n");
    EXPECT_EQ(test::differences(before, test::describe_save(save)),
              (Changes{{"stream0[4].@weapons{14}", "0 -> 5"}}));
}

}  // namespace
}  // namespace velgarin
