// The edit commands and `show`: refusals leave the file byte for byte, and every edit Ruby
// reads back changes only what it names.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/test_files.h"

namespace velgarin {
namespace {

using test::quote;
using test::run_command;

// One row of a refusal table, used by the English and the Chinese refusal tests. Each row runs one
// command on a fresh copy of `fixture`, then compares the exit code and looks for `message` in
// standard error.
struct Refusal {
    const char* fixture;
    const char* arguments;  // after "velgarin-cli", with SAVE for the copied save
    // In these tables 2 goes with a command line that cannot be accepted as written, such as
    // `--gold lots`, and 4 with a well-formed edit that the save, the catalogue or a range turns
    // down, such as `--gold 1000000`.
    int exit_code;
    // Matched as a substring of standard error, so a row needs to hold only the telling part of
    // the text.
    const char* message;
};

// What `show --json` prints of a fixture; a discarded value when it prints no JSON.
nlohmann::json shown(const char* fixture) {
    const auto result =
        run_command(test::cli() + " show --json " + quote(test::fixture_path(fixture)));
    // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and so
    // fit only functions that return void.
    EXPECT_EQ(result.exit_code, 0) << result.errors;
    // No callback is given, and the last argument turns the parser's exceptions off, which is what
    // makes bad output come back as a discarded value.
    return nlohmann::json::parse(result.output, nullptr, false);
}

// Puts the quoted path where the first SAVE stands: in "team SAVE --add 孔明" `at` is 5 and the four
// letters from there are replaced. The arguments must contain SAVE. Without it `find` gives npos
// and `replace` throws std::out_of_range. A second SAVE would stay as it is.
std::string with_save(std::string arguments, const std::filesystem::path& save) {
    const std::size_t at = arguments.find("SAVE");
    return arguments.replace(at, 4, quote(save));
}

TEST(EditCommands, RefusalsLeaveTheFileByteForByte) {
    // Some rows join a good edit to a bad one, `--bonus 武=5 --add-skill 60` for instance, and show
    // that the good half is not written either. Positions are compared as numbers, so 4 and 04, or
    // 1 and 01, count as given twice. Among the refused numbers are a hexadecimal one, an empty
    // one, a full-width digit and 9223372036854775808, which is one more than a signed 64-bit
    // integer holds.
    const Refusal rows[] = {
        {"standard.sav", "general SAVE 刘备 --bonus 武=101", 4, "out of range"},
        {"standard.sav", "general SAVE 刘备 --bonus 速=-1", 2, "expected KEY=NUMBER"},
        {"standard.sav", "general SAVE 曹丕 --bonus 武=1", 4, "unknown general 曹丕"},
        {"standard.sav", "general SAVE 孔明 --bonus 武=1", 4, "孔明 is not in"},
        {"standard.sav", "general SAVE 2 --equip 兵=9999", 4, "catalogue"},
        {"standard.sav", "general SAVE 刘备 --add-skill 60", 4, "already has"},
        {"standard.sav", "general SAVE 刘备 --add-skill 99999", 4, "no skill"},
        {"standard.sav", "general SAVE 刘备 --replace-skill 9=60", 4, "position 9"},
        {"standard.sav", "general SAVE 刘备 --bonus 武=5 --add-skill 60", 4, "already has"},
        {"standard.sav", "general SAVE 刘备 --bonus 武", 2, "expected KEY=NUMBER"},
        {"standard.sav", "general SAVE 刘备 --bonus 力=5", 2, "expected KEY=NUMBER"},
        {"odd_generals.sav", "general SAVE 张飞 --bonus 技=101", 4, "张飞 技 101 is out of range"},
        {"full_team.sav", "team SAVE --add 孔明", 4, "7"},
        {"standard.sav", "team SAVE --add 刘备", 4, "already in"},
        {"standard.sav", "team SAVE --replace 9=孔明", 4, "position 9"},
        {"standard.sav", "office SAVE --replace x=孔明", 2, "POSITION=GENERAL"},
        {"odd_generals.sav", "general SAVE 关羽 --bonus 武=5", 4,
         "关羽 cannot be changed: its attribute array holds 7 values, not 8"},
        {"missing_markers.sav", "unlock SAVE", 4, "@cant_remove_actors"},
        {"standard.sav", "party SAVE --gold 1000000", 4, "out of range"},
        {"standard.sav", "party SAVE --talent-cap 91", 4, "out of range"},
        {"standard.sav", "party SAVE --gold lots", 2, "gold"},
        {"standard.sav", "party SAVE --frobnicate 1", 2, "frobnicate"},
        {"standard.sav", "party SAVE --gold 0x10", 2, "--gold: expected decimal digits"},
        {"standard.sav", "party SAVE --gold ''", 2, "--gold: expected decimal digits"},
        {"standard.sav", "party SAVE --gold -1", 2, "--gold: expected decimal digits"},
        {"standard.sav", "party SAVE --gold ５", 2, "--gold: expected decimal digits"},
        {"standard.sav", "party SAVE --gold 9223372036854775808", 2, "--gold: expected decimal"},
        {"standard.sav", "general SAVE 刘备 --add-skill 0x3C", 2, "--add-skill"},
        {"standard.sav", "general SAVE 刘备 --bonus 武=10 --bonus 武=20", 2, "given twice"},
        {"standard.sav", "general SAVE 刘备 --replace-skill 4=66 --replace-skill 04=68", 2,
         "given twice"},
        {"standard.sav", "team SAVE --replace 1=孔明 --replace 01=文鸯", 2, "given twice"},
        {"standard.sav", "restore SAVE -1", 2, "N: expected decimal digits"},
        {"standard.sav", "general SAVE --all --bonus 武=5 --equip 兵=9999", 4, "catalogue"},
        {"standard.sav", "general SAVE --all 刘备 --bonus 武=5", 2, "--all takes no GENERAL"},
        {"standard.sav", "general SAVE --all --replace-skill 1=66", 2, "--all takes no GENERAL"},
        {"standard.sav", "general SAVE --bonus 武=5", 2, "GENERAL is required"},
        {"standard.sav", "team SAVE --remove 刘备", 4, "刘备 stays in the team: the story keeps"},
        {"standard.sav", "team SAVE --replace 1=孔明", 4, "刘备 stays in the team"},
        {"high_ids.sav", "team SAVE --remove 118 --remove 214 --remove 122", 4,
         "未知 is the team's last member"},
        {"standard.sav", "office SAVE --remove 孔明", 4, "孔明 is not in the formation office"},
        {"standard.sav", "team SAVE --remove 118", 4, "118 is not in the team"},
        {"standard.sav", "team SAVE --remove 曹丕", 4, "unknown general 曹丕"},
        {"standard.sav", "team SAVE --remove 关羽 --remove 关羽", 4, "关羽 is not in the team"},
        {"bignum_team.sav", "team SAVE --replace 1=李进", 4,
         "the team's member 1 is no general id (a bignum)"},
        {"bignum_team.sav", "team SAVE --remove 关羽", 4,
         "the elements of \"@actors\" are not all integers"},
        {"odd_generals.sav", "general SAVE 赵云 --remove-skill 1", 4,
         "赵云's story skill 剧情条件1 stays where it is"},
        {"standard.sav", "general SAVE 刘备 --remove-skill 9", 4, "no skill at position 9"},
        {"standard.sav", "general SAVE 刘备 --remove-skill 0", 2,
         "--remove-skill 0: expected a position"},
        {"standard.sav", "general SAVE 刘备 --remove-skill x", 2, "--remove-skill"},
        {"standard.sav", "general SAVE 刘备 --remove-skill 2 --remove-skill 02", 2, "given twice"},
        {"standard.sav", "general SAVE --all --remove-skill 1", 2, "--all takes no GENERAL"},
    };
    for (const Refusal& row : rows) {
        // Every row runs the same assertions, so a failure can be told apart only by the arguments
        // this adds to its message.
        SCOPED_TRACE(row.arguments);
        // A new folder for each row keeps the bytes or a backup left by one command from reaching
        // the checks of the next.
        test::TempDir dir;
        const auto save = dir.copy_fixture(row.fixture);
        // Read before the command runs, since the command works on this same path and the later
        // comparison needs the earlier bytes.
        const Bytes before = test::read_file(save);
        const auto result = run_command(test::cli() + " " + with_save(row.arguments, save));
        // These checks are not fatal: a row that fails still reports its other mismatches, and the
        // rows after it still run.
        EXPECT_EQ(result.exit_code, row.exit_code) << result.errors;
        EXPECT_NE(result.errors.find(row.message), std::string::npos) << result.errors;
        EXPECT_EQ(result.output, "") << "a refusal goes to standard error";
        EXPECT_EQ(test::read_file(save), before);
        EXPECT_FALSE(std::filesystem::exists(save.string() + ".bak"));
        // Only exit code 4 has to name the save. The rows with 2 fault the command line itself,
        // whichever file it points at.
        if (row.exit_code == 4) {
            EXPECT_NE(result.errors.find(save.filename().string()), std::string::npos)
                << "a refusal names the file: " << result.errors;
        }
    }
}

// Runs one edit twice, first dry and then for real, and lets the `diff` command judge the result
// against an unedited copy.
TEST(EditCommands, AOneBonusEditChangesOneValueWhateverSkillsTheGeneralsHold) {
    test::TempDir dir;
    const auto save = dir.copy_fixture("high_skills.sav");
    // `diff` needs two files on disk, and the edit overwrites `save`, so the fixture's bytes are
    // written out a second time under another name.
    const auto original = dir.write("original.sav", test::fixture_bytes("high_skills.sav"));
    const std::string edit = test::cli() + " general " + quote(save) + " 刘备 --bonus 武=80";
    // The option is appended to the very string that is run again below, so the dry run previews
    // exactly the edit that is then made.
    const auto dry_run = run_command(edit + " --dry-run");
    EXPECT_EQ(dry_run.exit_code, 0) << dry_run.errors;
    EXPECT_EQ(dry_run.output, "刘备 武: 0 -> 80\n");
    EXPECT_EQ(test::read_file(save), test::read_file(original));

    // Fatal, because the diff below says nothing about the edit if the edit did not happen.
    ASSERT_EQ(run_command(edit).exit_code, 0);
    const auto diff = run_command(test::cli() + " diff " + quote(original) + " " + quote(save));
    // Here 1 means that the two files differ, as with the Unix tool of the same name. It is not an
    // error.
    EXPECT_EQ(diff.exit_code, 1);
    // The whole output is compared, so a second changed value would add text and fail the test.
    // The player's label 武 is index 2 of the Ruby array @params, and 刘备 is the actor with id 2.
    EXPECT_EQ(diff.output, "Game_Actor(id 2) @params[2]: 0 -> 80\n");
}

// "--" ends the options, so a save whose name starts with "-" is a save, for every command.
TEST(EditCommands, ASaveNamedLikeAnOptionFollowsTheDoubleDash) {
#if defined(_WIN32)
    GTEST_SKIP() << "the command runs in the save's folder through a POSIX shell";
#else
    test::TempDir dir;
    dir.write("-dash.sav", test::fixture_bytes("standard.sav"));
    // The command has to run inside the folder: only a bare file name begins with "-", while a
    // path with the folder in front of it would not. test::cli() must therefore still resolve
    // after the `cd`.
    const std::string in_folder = "cd " + quote(dir.path()) + " && " + test::cli() + " ";
    // All the commands run in turn on one save, so the later ones meet the edits of the earlier
    // ones. Options stand before "--", and what follows it is positional, including the general's
    // name after the save.
    for (const char* command :
         {"general --bonus 武=5 --add-skill 64 -- -dash.sav 刘备", "team --add 孔明 -- -dash.sav",
          "party --gold 5 -- -dash.sav", "unlock -- -dash.sav", "show -- -dash.sav",
          "check -- -dash.sav", "history -- -dash.sav"}) {
        const auto result = run_command(in_folder + command);
        // An option the program does not know ends with 2, as the `--frobnicate` row above shows,
        // so 0 means that -dash.sav was taken as a file name.
        EXPECT_EQ(result.exit_code, 0) << command << "\n" << result.errors;
    }
#endif
}

// The backup replaces what stands at SAVE.bak in one step, never writing through a link,
// and only when the save itself is written.
TEST(EditCommands, TheBackupIsAFileOfItsOwn) {
    test::TempDir dir;
    const auto save = dir.copy_fixture("standard.sav");
    // The file the link will point to. Its four bytes are compared after the edit to show whether
    // the backup was written through the link.
    const auto precious = dir.write("precious.txt", Bytes{'k', 'e', 'e', 'p'});
    const std::filesystem::path backup = save.string() + ".bak";
    // The link has to stand at the backup's path before the first edit, or there is nothing for
    // the backup to replace. Systems that refuse to make links skip the test.
    if (!test::make_symlink(precious, backup))
        GTEST_SKIP() << "this system makes no symbolic links here";
    const std::string edit = test::cli() + " party " + quote(save) + " --gold 5 --backup";
    ASSERT_EQ(run_command(edit).exit_code, 0);
    EXPECT_EQ(test::read_file(precious), (Bytes{'k', 'e', 'e', 'p'}));
    // is_symlink looks at the entry itself and does not follow it, so this fails if the link is
    // still there, whatever it points to.
    EXPECT_FALSE(std::filesystem::is_symlink(backup));
    // The backup holds the save as it was before the edit, not the edited one.
    EXPECT_EQ(test::read_file(backup), test::fixture_bytes("standard.sav"));
    ASSERT_EQ(run_command(edit).exit_code, 0);  // gold is 5 already: nothing is written
    // If the second run had made a backup too, this file would now hold the save with 5 gold, and
    // the only copy with the original 300 would be gone.
    EXPECT_EQ(test::read_file(backup), test::fixture_bytes("standard.sav"));
}

TEST(EditCommands, AnEditThatChangesNoValueWritesNothingAndSaysSo) {
    test::TempDir dir;
    const auto save = dir.copy_fixture("gold_non_minimal.sav");
    const Bytes before = test::read_file(save);
    // The gold in this fixture is already 214. Whether there is anything to do is decided by
    // value, and the byte comparison below would catch a save rewritten with the same number
    // stored in other bytes.
    const auto result = run_command(test::cli() + " party " + quote(save) + " --gold 214");
    EXPECT_EQ(result.exit_code, 0) << result.errors;
    // The notice goes to standard error, and standard output, where changes are listed, stays
    // empty.
    EXPECT_NE(result.errors.find("no value changed, nothing written"), std::string::npos)
        << result.errors;
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(test::read_file(save), before);
}

// Two failures of the file rather than of the edit, each with its own exit code: 5 for a save that
// may not be written and 3 for a file that is not a save.
TEST(EditCommands, ReadOnlyAndUnreadableSaves) {
    test::TempDir dir;
    const auto save = dir.copy_fixture("standard.sav");
    // With no option given, `permissions` replaces the whole set, so the owner's write permission
    // goes and only reading is left.
    std::filesystem::permissions(save, std::filesystem::perms::owner_read);
    const auto read_only = run_command(test::cli() + " party " + quote(save) + " --gold 5");
    EXPECT_EQ(read_only.exit_code, 5) << read_only.errors;
    EXPECT_NE(read_only.errors.find("read-only"), std::string::npos) << read_only.errors;
    EXPECT_EQ(read_only.output, "");
    const auto garbage = dir.write("garbage.sav", Bytes{1, 2, 3});
    const auto unreadable = run_command(test::cli() + " unlock " + quote(garbage));
    EXPECT_EQ(unreadable.exit_code, 3) << unreadable.errors;
    EXPECT_NE(unreadable.errors.find("not a save"), std::string::npos) << unreadable.errors;
    EXPECT_EQ(unreadable.output, "");
    // A file that cannot be read as a save is left with the bytes it had.
    EXPECT_EQ(test::read_file(garbage), (Bytes{1, 2, 3}));
}

TEST(EditCommands, AppliedEditsReadBackThroughRuby) {
    test::TempDir dir;
    const auto save = dir.copy_fixture("standard.sav");
    // A map from a place in the object graph to its value as text. `differences` compares two of
    // these and gives "old -> new" for each place that changed.
    const auto before = test::describe_save(save);
    const std::string cli = test::cli() + " ";
    // Five commands applied one after another to the same save, so the expected map below is their
    // sum. Only the first asks for a backup.
    for (const std::string& command :
         {"general " + quote(save) +
              " 关羽 --bonus 武=60 --bonus 攻=7 --equip 兵=583 --add-skill 60 --backup",
          "team " + quote(save) + " --add 孔明 --replace 2=文鸯",
          "office " + quote(save) + " --add 214",
          "party " + quote(save) + " --gold 999999 --training 5 --talent-cap 0",
          "unlock " + quote(save)}) {
        const auto result = run_command(cli + command);
        // Fatal, because each later command and the final comparison build on this edit having
        // been made.
        ASSERT_EQ(result.exit_code, 0) << command << "\n" << result.errors;
    }
    // The one backup was taken by the first command, when the save was still the untouched
    // fixture.
    EXPECT_EQ(test::read_file(save.string() + ".bak"), test::fixture_bytes("standard.sav"));
    const auto changes = test::differences(before, test::describe_save(save));
    // Positions on the command line start at 1 and Ruby's indexes at 0: `--replace 2=文鸯` changes
    // @actors[1] from 3 to 215. The added 孔明 follows the three members at index 3, and the battle
    // member count grows along with the team. `unlock` overwrites each listed id with 1 and leaves
    // the lists as long as they were.
    const std::map<std::string, std::string> expected = {
        {"Game_Actor(3).@params[2]", "10 -> 60"},
        {"Game_Actor(3).@params[7]", "0 -> 7"},
        {"Game_Actor(3).@weapon_id", "300 -> 583"},
        {"Game_Actor(3).@skills.size", "0 -> 1"},
        {"Game_Actor(3).@skills[0]", "(none) -> 60"},
        {"stream0[4].@actors.size", "3 -> 4"},
        {"stream0[4].@actors[1]", "3 -> 215"},
        {"stream0[4].@actors[3]", "(none) -> 23"},
        {"stream0[4].@initialize_battle_members.size", "3 -> 4"},
        {"stream0[4].@actors2.size", "4 -> 5"},
        {"stream0[4].@actors2[4]", "(none) -> 214"},
        {"stream0[4].@gold", "300 -> 999999"},
        {"stream0[4].@expbook", "0 -> 5"},
        {"stream0[4].@jm_size_max", "10 -> 0"},
        {"stream0[4].@cant_join_actors[0]", "20 -> 1"},
        {"stream0[4].@cant_join_actors[1]", "33 -> 1"},
        {"stream0[4].@cant_join_actors[2]", "45 -> 1"},
        {"stream0[4].@cant_remove_actors[0]", "2 -> 1"},
    };
    // First direction: every expected change took place. The count test lets a missing place be
    // reported as "(unchanged)" where `at` alone would throw.
    for (const auto& [place, change] : expected)
        EXPECT_EQ(changes.count(place) ? changes.at(place) : "(unchanged)", change) << place;
    // Second direction: nothing else changed, apart from the details of the new fourth battle
    // member.
    for (const auto& [place, change] : changes) {
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix. It covers all the places below index 3, since one new member may be read back as
        // several entries.
        const bool battle_member = place.rfind("stream0[4].@initialize_battle_members[3]", 0) == 0;
        EXPECT_TRUE(expected.contains(place) || battle_member) << place << ": " << change;
    }
}

// --remove, --remove-skill: what Delete takes out of a list, with the other options as one
// edit. Positions are those of the list as the save holds it, and a removal comes before an
// addition, so that a full list takes a general in the place of one taken out.
TEST(EditCommands, RemovalsReadBackThroughRuby) {
    using Changes = std::map<std::string, std::string>;
    // The place of the party object in Ruby's reading, used as the prefix of its fields in the
    // expected changes and in the filter below.
    const std::string party = "stream0[4]";
    // The high_ids.sav row shows which positions count. The team is 214, 118, 122; `--replace
    // 3=孔明` means 122 even though 118 goes in the same command, and what remains is 214, 23. In
    // the full_team.sav row the newcomer takes index 6, the place of the one removed, so the size
    // does not change and no battle member line is printed.
    const struct {
        const char* fixture;
        const char* arguments;  // after "velgarin-cli", with SAVE for the copied save
        // Compared as a whole, line ends included, and the same text is expected from the dry run
        // and from the real one.
        const char* lines;      // what the command prints
        // Later entries move up after a removal and appear here as changes too: taking 3 out of 2,
        // 3, 4 gives "3 -> 4" at index 1 and "4 -> (none)" at index 2.
        Changes expected;
    } rows[] = {
        {"standard.sav",
         "team SAVE --remove 关羽",
         "team: - 关羽\nbattle members: 3 -> 2\n",
         {{party + ".@actors.size", "3 -> 2"},
          {party + ".@actors[1]", "3 -> 4"},
          {party + ".@actors[2]", "4 -> (none)"},
          {party + ".@initialize_battle_members.size", "3 -> 2"}}},
        {"standard.sav",
         "office SAVE --remove 刘备 --remove 10",
         "office: - 刘备\noffice: - 李进\n",
         {{party + ".@actors2.size", "4 -> 2"},
          {party + ".@actors2[0]", "2 -> 3"},
          {party + ".@actors2[1]", "3 -> 4"},
          {party + ".@actors2[2]", "4 -> (none)"},
          {party + ".@actors2[3]", "10 -> (none)"}}},
        {"full_team.sav",
         "team SAVE --add 孔明 --remove 魏延",
         "team 7: 魏延 -> 孔明\n",
         {{party + ".@actors[6]", "8 -> 23"}}},
        {"high_ids.sav",
         "team SAVE --remove 118 --replace 3=孔明",
         "team 2: 未知 -> 孔明\nteam: - 未知\nbattle members: 3 -> 2\n",
         {{party + ".@actors.size", "3 -> 2"},
          {party + ".@actors[1]", "118 -> 23"},
          {party + ".@actors[2]", "122 -> (none)"},
          {party + ".@initialize_battle_members.size", "3 -> 2"}}},
        // 刘备's skills 60 62 123 361: both positions count in the list as the save holds it.
        {"standard.sav",
         "general SAVE 刘备 --remove-skill 2 --remove-skill 4 --add-skill 64",
         "刘备 skills: - 炽火计〖策略〗\n刘备 skills 3: 震天〖马谡〗 -> 离火计〖策略〗\n",
         {{"Game_Actor(2).@skills.size", "4 -> 3"},
          {"Game_Actor(2).@skills[1]", "62 -> 123"},
          {"Game_Actor(2).@skills[2]", "123 -> 64"},
          {"Game_Actor(2).@skills[3]", "361 -> (none)"}}},
        // 赵云's story skill 4 stays first; a skill after it may go.
        {"odd_generals.sav",
         "general SAVE 赵云 --remove-skill 2",
         "赵云 skills: - 炽火计〖策略〗\n",
         {{"Game_Actor(5).@skills.size", "4 -> 3"},
          {"Game_Actor(5).@skills[1]", "62 -> 64"},
          {"Game_Actor(5).@skills[2]", "64 -> 300"},
          {"Game_Actor(5).@skills[3]", "300 -> (none)"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments);
        test::TempDir dir;
        const auto save = dir.copy_fixture(row.fixture);
        const Bytes original = test::read_file(save);
        const std::string command = test::cli() + " " + with_save(row.arguments, save);
        // Run before the real edit, on the same save, so that its output and the unchanged bytes
        // can both be checked.
        const auto dry_run = run_command(command + " --dry-run");
        EXPECT_EQ(dry_run.exit_code, 0) << dry_run.errors;
        EXPECT_EQ(dry_run.output, row.lines);
        EXPECT_EQ(test::read_file(save), original) << "a dry run writes nothing";

        const auto before = test::describe_save(save);
        // `--backup` must add nothing to the printed lines, which are compared with the same text
        // as the dry run's.
        const auto result = run_command(command + " --backup");
        ASSERT_EQ(result.exit_code, 0) << result.errors;
        EXPECT_EQ(result.output, row.lines);
        Changes changes = test::differences(before, test::describe_save(save));
        // A battle member that goes is a link to the header, which Ruby's reading spells out.
        std::erase_if(changes, [&](const auto& change) {
            // The prefix ends in "[", so the entries of single members are dropped while `.size`
            // stays and is still compared.
            return change.first.starts_with(party + ".@initialize_battle_members[");
        });
        // Equality of the whole maps covers both directions at once: a missing change and an
        // unexpected one each fail.
        EXPECT_EQ(changes, row.expected);
        EXPECT_EQ(test::read_file(save.string() + ".bak"), original);
    }
}

// The refusals of removals and of a member that is no general id, in Chinese.
TEST(EditCommands, RemovalRefusalsSpeakChinese) {
    // The same five commands stand in the English table with the same exit codes, so the language
    // may change the text but not the outcome.
    const Refusal rows[] = {
        {"bignum_team.sav", "team SAVE --replace 1=李进", 4,
         "队伍的第 1 个成员不是武将编号（大整数）"},
        {"standard.sav", "team SAVE --remove 刘备", 4, "刘备 由剧情固定在队伍中，不能移出"},
        {"standard.sav", "office SAVE --remove 孔明", 4, "孔明 不在编成所中"},
        {"standard.sav", "general SAVE 刘备 --remove-skill 0", 2, "--remove-skill 0：应为位置"},
        {"standard.sav", "general SAVE --all --remove-skill 1", 2, "--remove-skill 同用"},
    };
    for (const Refusal& row : rows) {
        SCOPED_TRACE(row.arguments);
        test::TempDir dir;
        const auto save = dir.copy_fixture(row.fixture);
        // The language is chosen for this call by `--lang zh`, which stands before the command's
        // name.
        const auto result =
            run_command(test::cli_program() + " --lang zh " + with_save(row.arguments, save));
        EXPECT_EQ(result.exit_code, row.exit_code) << result.errors;
        EXPECT_NE(result.errors.find(row.message), std::string::npos) << result.errors;
        EXPECT_EQ(test::read_file(save), test::fixture_bytes(row.fixture));
    }
}

// --all: the same bonus for every general, a skill for each that lacks it, as one edit.
TEST(EditCommands, AllGeneralsAtOnce) {
    test::TempDir dir;
    const auto save = dir.copy_fixture("standard.sav");
    const auto before = test::describe_save(save);
    const auto result = run_command(test::cli() + " general " + quote(save) +
                                    " --all --bonus 武=100 --add-skill 60");
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    // The four are the actors 2, 3, 10 and 214, each of whom gets the new 武 bonus.
    EXPECT_NE(result.output.find("4 generals changed"), std::string::npos) << result.output;
    // 刘备, actor 2, already has skill 60, so only his bonus changes. Named alone he would be
    // refused for it, but with `--all` he is passed over. For the others the new skill lands at
    // the index equal to the old size: three skills become four, and 60 is at [3].
    EXPECT_EQ(test::differences(before, test::describe_save(save)),
              (std::map<std::string, std::string>{
                  {"Game_Actor(2).@params[2]", "0 -> 100"},
                  {"Game_Actor(3).@params[2]", "10 -> 100"},
                  {"Game_Actor(10).@params[2]", "0 -> 100"},
                  {"Game_Actor(214).@params[2]", "0 -> 100"},
                  {"Game_Actor(3).@skills.size", "0 -> 1"},
                  {"Game_Actor(3).@skills[0]", "(none) -> 60"},
                  {"Game_Actor(10).@skills.size", "3 -> 4"},
                  {"Game_Actor(10).@skills[3]", "(none) -> 60"},
                  {"Game_Actor(214).@skills.size", "1 -> 2"},
                  {"Game_Actor(214).@skills[1]", "(none) -> 60"},
              }));
}

// Each edit on a save holding values no box lets a user type changes exactly the values it
// names: Ruby reads back the edit and everything else as it was.
TEST(EditCommands, AnEditChangesOnlyItsValuesWhateverTheOthersHold) {
    // A number beyond the limits passes when it is what the save already holds: 技=300 and `--gold
    // 1500000` change nothing, and the other option in the same command is still applied.
    // `--talent-cap 010` is read as decimal 10, not as octal 8.
    const struct {
        const char* arguments;  // after "velgarin-cli", with SAVE for the copied save
        std::map<std::string, std::string> expected;
    } rows[] = {
        {"general SAVE 关羽 --bonus 武=5", {{"Game_Actor(3).@params[2]", "-3 -> 5"}}},
        {"general SAVE 刘备 --bonus 攻=7", {{"Game_Actor(2).@params[7]", "0 -> 7"}}},
        {"general SAVE 刘备 --bonus 技=300 --bonus 武=2",
         {{"Game_Actor(2).@params[2]", "-1 -> 2"}}},
        {"general SAVE 刘备 --equip 兵=583", {{"Game_Actor(2).@weapon_id", "12 -> 583"}}},
        {"general SAVE 刘备 --add-skill 64",
         {{"Game_Actor(2).@skills.size", "4 -> 5"}, {"Game_Actor(2).@skills[4]", "(none) -> 64"}}},
        {"party SAVE --talent-cap 50", {{"stream0[4].@jm_size_max", "200 -> 50"}}},
        {"party SAVE --talent-cap 010", {{"stream0[4].@jm_size_max", "200 -> 10"}}},
        {"party SAVE --gold 1500000 --training 5", {{"stream0[4].@expbook", "16777300 -> 5"}}},
        {"office SAVE --add 邓艾",
         {{"stream0[4].@actors2.size", "4 -> 5"}, {"stream0[4].@actors2[4]", "(none) -> 214"}}},
        {"unlock SAVE",
         {{"stream0[4].@cant_join_actors[0]", "20 -> 1"},
          {"stream0[4].@cant_join_actors[1]", "33 -> 1"},
          {"stream0[4].@cant_join_actors[2]", "45 -> 1"},
          {"stream0[4].@cant_remove_actors[0]", "2 -> 1"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments);
        test::TempDir dir;
        // Every row starts from a new copy of this one fixture, which is why the rows name no
        // fixture and why their old values, such as -1 and 200, do not depend on the row before.
        const auto save = dir.copy_fixture("out_of_range.sav");
        const auto before = test::describe_save(save);
        const auto result = run_command(test::cli() + " " + with_save(row.arguments, save));
        EXPECT_EQ(result.exit_code, 0) << result.errors;
        EXPECT_EQ(test::differences(before, test::describe_save(save)), row.expected);
    }
}

TEST(ShowCommand, PrintsValuesOutsideTheBoxesRangesAsStored) {
    const auto json = shown("out_of_range.sav");
    // More than `party --gold` accepts as a new value, yet `show` must print it without clamping
    // it or failing.
    EXPECT_EQ(json["gold"], 1500000);
    EXPECT_EQ(json["training"], 16777300);
    EXPECT_EQ(json["talent_cap"], 200);
    // The whole object is compared, so a missing or an additional bonus key fails as well as a
    // wrong number.
    EXPECT_EQ(
        json["generals"][0]["bonuses"],
        (nlohmann::json{{"武", -1}, {"技", 300}, {"智", 120}, {"防", 0}, {"速", 0}, {"攻", 0}}));
    EXPECT_EQ(json["generals"][1]["bonuses"]["武"], -3);
}

TEST(ShowCommand, JsonNamesEveryGeneralByItsActorId) {
    const auto json = shown("many_ids.sav");
    std::vector<int> ids;
    for (const auto& general : json["generals"])
        ids.push_back(general["actor_id"]);
    // Fixes the order and the number of the generals as well as their ids.
    EXPECT_EQ(ids, (std::vector<int>{2, 23, 214, 215}));
    // Index 1 is the general with id 23, so this ties the name to the id and not merely to its
    // place in the list.
    EXPECT_EQ(json["generals"][1]["name"], "孔明");
}

TEST(ShowCommand, PrintsWhatTheSaveHolds) {
    const auto json = shown("odd_generals.sav");
    EXPECT_EQ(json["gold"], 300);
    EXPECT_EQ(json["battle_members"], 3);
    // `code` is the byte Ruby's Marshal writes for the id: integers from 1 to 122 are stored as
    // the value plus 5, so actor 2 has code 7.
    EXPECT_EQ(json["team"][0], (nlohmann::json{{"actor_id", 2}, {"code", 7}, {"name", "刘备"}}));
    // Fatal, because the lines below index entries 0 to 3, and nlohmann's constant operator[] does
    // not check the bounds of an array.
    ASSERT_EQ(json["generals"].size(), 4u);
    EXPECT_EQ(json["generals"][0]["level"], 0);
    EXPECT_EQ(json["generals"][0]["skills"].size(), 70u);
    EXPECT_EQ(json["generals"][0]["equipment"]["饰"], 999);
    // A general whose attribute array is short is listed with what can be read.
    EXPECT_EQ(json["generals"][1]["name"], "关羽");
    // Null marks a bonus that could not be read and keeps it apart from a stored 0.
    EXPECT_EQ(json["generals"][1]["bonuses"]["武"], nullptr);
    EXPECT_EQ(json["generals"][1]["level"], 1);
    // A general listed after the one with the short array still comes out in full, so one odd
    // entry does not cut the list short.
    EXPECT_EQ(json["generals"][3]["name"], "赵云");
    EXPECT_EQ(json["generals"][3]["level"], 60);
    EXPECT_EQ(json["generals"][3]["bonuses"]["武"], 120);
    EXPECT_EQ(json["weapons"][0], (nlohmann::json{{"id", 14}, {"name", "短剑·真"}, {"count", 2}}));

    // `unlock` refuses this fixture because of @cant_remove_actors, but `show` still prints the
    // fields that can be found.
    const auto partial = shown("missing_markers.sav");
    EXPECT_EQ(partial["office"].size(), 4u);
    EXPECT_EQ(partial["gold"], 300);

    const auto table =
        run_command(test::cli() + " show " + quote(test::fixture_path("standard.sav")));
    EXPECT_EQ(table.exit_code, 0);
    EXPECT_NE(table.output.find("刘备"), std::string::npos);
    const auto odd =
        run_command(test::cli() + " show " + quote(test::fixture_path("odd_generals.sav")));
    // In the text table a dash stands for each of the six bonuses that JSON gives as null. The
    // line below it carries the same reason that `general` gives when it refuses to edit 关羽 in
    // this fixture.
    EXPECT_NE(odd.output.find("关羽\t1  - - - - - - | 0 0 0 0 0 | 0\n"
                              "    cannot be changed: its attribute array holds 7 values, not 8\n"),
              std::string::npos)
        << odd.output;
}

}  // namespace
}  // namespace velgarin
