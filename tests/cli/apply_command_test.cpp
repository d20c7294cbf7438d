// `apply`: show's own JSON is no change on every fixture, each key changes its values, and a
// refusal names its JSON path.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace velgarin {
namespace {

using test::quote;
using test::run_command;

// Runs the program's `apply` on copies of fixture saves and judges it from outside, by exit code,
// the two output streams and the bytes or values of the save afterwards. Each case has its own
// temporary folder, with the save copied in and the edits written beside it, so that no case sees
// another's changes. The three tests cover the outcomes in turn: edits that change nothing, edits
// that change exactly the listed values, and edits refused as a whole.
test::CommandResult apply(const std::filesystem::path& save, const std::filesystem::path& edits) {
    return run_command(test::cli() + " apply " + quote(save) + " " + quote(edits));
}

// What show --json prints, applied back, is no change on every save the program opens: each
// fixture, those added later too.
TEST(ApplyCommand, ShowsOwnJsonIsNoChange) {
    std::vector<std::string> fixtures;
    for (const auto& entry : std::filesystem::directory_iterator(test::fixture_path(""))) {
        // Fixtures with another extension, such as the .bin dumps, are not saves to apply edits
        // to.
        if (entry.path().extension() == ".sav")
            fixtures.push_back(entry.path().filename().string());
    }
    // Without this floor a wrong or empty folder would leave the loop with nothing to do, and the
    // test would pass.
    ASSERT_GE(fixtures.size(), 18u);
    for (const std::string& fixture : fixtures) {
        test::TempDir dir;
        const auto save = dir.copy_fixture(fixture);
        const auto shown = run_command(test::cli() + " show --json " + quote(save));
        ASSERT_EQ(shown.exit_code, 0) << fixture;
        const auto edits = dir.write("edits.json", Bytes(shown.output.begin(), shown.output.end()));
        const auto result = apply(save, edits);
        EXPECT_EQ(result.exit_code, 0) << fixture << "\n" << result.errors;
        EXPECT_NE(result.errors.find("no value changed"), std::string::npos) << result.errors;
        EXPECT_EQ(result.output, "") << fixture;
        // Compared byte for byte, since a save rewritten with the same values in another encoding
        // would also be a change.
        EXPECT_EQ(test::read_file(save), test::fixture_bytes(fixture)) << fixture;
    }
}

TEST(ApplyCommand, EachKeyChangesExactlyItsValues) {
    // `expected` maps a value's path in the save to its text before and after. The office row
    // mixes ids, names and objects: its first four are the generals already there, so the one
    // addition is 邓艾, as 214. The weapons row names two weapons, yet the size goes from 2 to 3: 14
    // was there and is set to 5, 12 is new, and the weapon not named stays.
    const struct {
        const char* edits;
        std::map<std::string, std::string> expected;
    } rows[] = {
        {R"({"gold": 12345})", {{"stream0[4].@gold", "300 -> 12345"}}},
        {R"({"generals": [{"name": "关羽", "bonuses": {"武": 60}}]})",
         {{"Game_Actor(3).@params[2]", "10 -> 60"}}},
        {R"({"generals": [{"actor_id": 2, "equipment": {"兵": 583}}]})",
         {{"Game_Actor(2).@weapon_id", "12 -> 583"}}},
        {R"({"generals": [{"name": "关羽", "skills": [60, 62]}]})",
         {{"Game_Actor(3).@skills.size", "0 -> 2"},
          {"Game_Actor(3).@skills[0]", "(none) -> 60"},
          {"Game_Actor(3).@skills[1]", "(none) -> 62"}}},
        {R"({"office": [2, "关羽", {"actor_id": 4}, 10, "邓艾"]})",
         {{"stream0[4].@actors2.size", "4 -> 5"}, {"stream0[4].@actors2[4]", "(none) -> 214"}}},
        {R"({"weapons": [{"id": 14, "count": 5}, {"id": 12, "count": 1}]})",
         {{"stream0[4].@weapons.size", "2 -> 3"},
          {"stream0[4].@weapons{14}", "2 -> 5"},
          {"stream0[4].@weapons{12}", "(none) -> 1"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edits);
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        // Taken before apply runs, which writes to this same file.
        const auto before = test::describe_save(save);
        // strlen leaves out the closing zero byte, which is no part of the JSON.
        const auto edits =
            dir.write("edits.json", Bytes(row.edits, row.edits + std::strlen(row.edits)));
        const auto result = apply(save, edits);
        EXPECT_EQ(result.exit_code, 0) << result.errors;
        // The whole map is compared, so a change beyond the expected ones fails as much as a
        // missing one.
        EXPECT_EQ(test::differences(before, test::describe_save(save)), row.expected);
    }
}

TEST(ApplyCommand, RefusalsNameTheirJsonPathAndWriteNothing) {
    // Exit code 2 is for edits that cannot be taken as edits: not JSON, an unknown or repeated
    // key, a wrong type, a number too large. 4 is for well-formed edits whose value is not
    // allowed. Two team numbers guard against narrowing: 18446744069414584322 cut to 32 bits would
    // be 2, the id of 刘备, and 4294967301 would be 5, so both must be refused at full width.
    const struct {
        const char* edits;
        int exit_code;
        const char* message;
    } rows[] = {
        {R"({"gold": 5, "generals": [{"name": "刘备", "bonuses": {"武": 101}}]})", 4,
         "generals[0].bonuses.武: 刘备 武 101 is out of range 0..100"},
        {R"({"gold": 1000000})", 4, "gold: gold 1000000 is out of range 0..999999"},
        {R"({"generals": [{"name": "刘备", "level": 3}]})", 4, "generals[0].level:"},
        {R"({"generals": [{"name": "李进", "skills": [125, 127]}]})", 4, "story skill"},
        {R"({"generals": [{"name": "孔明"}]})", 4, "孔明 is not in the save"},
        {R"({"team": [2, 2]})", 4, "team: 刘备 is already in the team"},
        {R"({"weapons": [{"id": 14, "count": 100}]})", 4, "weapons[0]:"},
        {R"({"golds": 5})", 2, "golds: no such key"},
        {R"({"generals": [{"name": "刘备", "bonuses": {"力": 5}}]})", 2,
         "generals[0].bonuses.力: no such key"},
        {R"({"gold": "5"})", 2, "gold: expected a whole number"},
        {R"([1, 2])", 2, "EDITS: expected a JSON object"},
        {"not json", 2, "not JSON"},
        {R"({"gold": 5, "gold": 6})", 2, "edits.json: gold is given twice"},
        {R"({"team": [{"actor_id": 2, "zzz": 1}]})", 2, "team[0].zzz: no such key"},
        {R"({"weapons": [{"id": 14, "count": 3, "cnt": 4}]})", 2, "weapons[0].cnt: no such key"},
        {R"({"weapons": [{"id": 60000, "count": 1}]})", 4,
         "weapons[0]: no weapon has the id 60000"},
        {R"({"weapons": [{"id": 0, "count": 1}]})", 4, "no weapon has the id 0"},
        {R"({"weapons": [{"id": 14, "count": 3, "name": "短剑"}]})", 4, "weapons[0].name:"},
        {R"({"team": [18446744069414584322, 3, 4]})", 2,
         "team[0]: 18446744069414584322 is larger than any number a save holds"},
        {R"({"team": [4294967301, 3, 4]})", 4, "unknown general 4294967301"},
        {R"({"team": [-3, 3, 4]})", 4, "unknown general -3"},
        {R"({"generals": [{"name": "刘备", "level": 50.0}]})", 4, "generals[0].level:"},
        {R"({"team": [{"actor_id": 2, "name": "关羽"}, 3, 4]})", 4,
         "team[0].name: it can only be \"刘备\""},
        {R"({"office": [{"actor_id": 2, "code": 8}]})", 4, "office[0].code: it can only be 7"},
        {R"({"generals": [{"name": "刘备"}, {"name": "关羽", "bonuses": {"武": 5, "武": 6}}]})", 2,
         "edits.json: generals[1].bonuses.武 is given twice"},
        {R"({"weapons": [{"id": 14, "count": 1, "id": 12}]})", 2,
         "edits.json: weapons[0].id is given twice"},
    };
    for (const auto& row : rows) {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        const auto edits =
            dir.write("edits.json", Bytes(row.edits, row.edits + std::strlen(row.edits)));
        SCOPED_TRACE(row.edits);
        const auto result = apply(save, edits);
        EXPECT_EQ(result.exit_code, row.exit_code) << result.errors;
        // A search, not a comparison, because the message may carry more around this part.
        EXPECT_NE(result.errors.find(row.message), std::string::npos) << result.errors;
        EXPECT_EQ(result.output, "") << "a refusal goes to standard error";
        // The first row sets gold to a valid 5 before its bad bonus; unchanged bytes show that the
        // good edit was not kept either.
        EXPECT_EQ(test::read_file(save), test::fixture_bytes("standard.sav"));
    }
}

}  // namespace
}  // namespace velgarin
