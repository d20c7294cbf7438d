// `check` and `diff`: streams counted, the first fault's offset named, exit codes, and what
// two saves differ in.
#include <gtest/gtest.h>

#include "support/test_files.h"

namespace velgarin {
namespace {

using test::quote;
using test::run_command;

// Runs `check` and `diff` on fixture files and judges them by exit code and text. `check` gives 0
// and a stream count for a well-formed save; `diff` gives 0 and no output for equal saves, and 1
// with a line per difference otherwise. Both answer 3 for a file they cannot read and put the
// fault on standard error while standard output stays empty, so a script can tell a result from a
// failure.
test::CommandResult check(const std::filesystem::path& path) {
    return run_command(test::cli() + " check " + quote(path));
}

TEST(CheckCommand, CountsTheStreamsOfAWellFormedSave) {
    const auto one = check(test::fixture_path("standard.sav"));
    EXPECT_EQ(one.exit_code, 0) << one.errors;
    EXPECT_NE(one.output.find("1 stream"), std::string::npos) << one.output;
    const auto two = check(test::fixture_path("two_streams.sav"));
    EXPECT_EQ(two.exit_code, 0) << two.errors;
    EXPECT_NE(two.output.find("2 streams"), std::string::npos) << two.output;
}

TEST(CheckCommand, NamesTheOffsetOfTheFirstFault) {
    test::TempDir dir;
    Bytes save = test::fixture_bytes("standard.sav");
    // Bytes 0 to 99 remain, so the fault is named at offset 100, just past the last byte there is.
    save.resize(100);
    const auto result = check(dir.write("cut.sav", save));
    EXPECT_EQ(result.exit_code, 3) << result.errors;
    EXPECT_NE(result.errors.find("offset 100"), std::string::npos) << result.errors;
    EXPECT_EQ(result.output, "");
}

TEST(CheckCommand, ExitCodesForUnreadableFilesAndUsage) {
    test::TempDir dir;
    EXPECT_EQ(check(dir.path() / "missing.sav").exit_code, 3);
    // A folder exists but is no readable save; it gets the same code as a missing file.
    EXPECT_EQ(check(dir.path()).exit_code, 3);
    EXPECT_EQ(run_command(test::cli() + " check").exit_code, 2);
    // An unknown command is a usage error like a missing argument, while asking for help is a
    // success.
    EXPECT_EQ(run_command(test::cli() + " frobnicate").exit_code, 2);
    EXPECT_EQ(run_command(test::cli() + " --help").exit_code, 0);
}

}  // namespace
}  // namespace velgarin

namespace velgarin {
namespace {

TEST(DiffCommand, ListsWhatDiffersLikeDiff) {
    const auto same =
        test::run_command(test::cli() + " diff " + test::quote(test::fixture_path("standard.sav")) +
                          " " + test::quote(test::fixture_path("standard.sav")));
    EXPECT_EQ(same.exit_code, 0);
    EXPECT_EQ(same.output, "");
    const auto different =
        test::run_command(test::cli() + " diff " + test::quote(test::fixture_path("standard.sav")) +
                          " " + test::quote(test::fixture_path("gold_non_minimal.sav")));
    EXPECT_EQ(different.exit_code, 1);
    // Compared in full, so a heading or a second difference would fail. Values read in the order
    // of the arguments: 300 is from the first save, 214 from the second.
    EXPECT_EQ(different.output, "Game_Party @gold: 300 -> 214\n");
    const auto unreadable = test::run_command(
        test::cli() + " diff " + test::quote(test::fixture_path("standard.sav")) + " /no/such.sav");
    EXPECT_EQ(unreadable.exit_code, 3);
    EXPECT_NE(unreadable.errors.find("/no/such.sav"), std::string::npos) << unreadable.errors;
    EXPECT_EQ(unreadable.output, "");
}

// Ruby makes a user-dumped object once the instance variables of its data are read: the
// string they hold comes first, and the second element's link is to the object itself.
TEST(DiffCommand, NamesALinkByTheObjectRubyLinksTo) {
    const auto linked = test::run_command(
        test::cli() + " diff " + test::quote(test::fixture_path("user_dumped_twice.bin")) + " " +
        test::quote(test::fixture_path("user_dumped_once.bin")));
    EXPECT_EQ(linked.exit_code, 1);
    // A link replaced by nil is listed as two lines, one for what went and one for what came, both
    // at index 1.
    EXPECT_EQ(linked.output,
              "[1]: link to Fixture::DumpedWithIvar -> (none)\n"
              "[1]: (none) -> nil\n");
}

}  // namespace
}  // namespace velgarin
