// The whole write path killed at random moments: the old or the new save, and the next run
// clears up.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <sstream>
#include <thread>

#include "support/test_files.h"

namespace velgarin {
namespace {

namespace fs = std::filesystem;
using test::quote;
using test::run_command;

// The summaries `history` lists for the save, newest first.
std::vector<std::string> summaries_of(const fs::path& save) {
    const auto listed = run_command(test::cli() + " history " + quote(save));
    EXPECT_EQ(listed.exit_code, 0) << listed.errors;
    std::vector<std::string> summaries;
    std::istringstream lines(listed.output);
    for (std::string line; std::getline(lines, line);)
        summaries.push_back(line.substr(line.rfind('\t') + 1));
    return summaries;
}

// The command line's whole write path, on each system's own file replacement, killed at
// random moments: the save is always the old or the new one, and the next run clears up.
TEST(KilledWrites, LeaveTheOldOrTheNewSaveAndTheNextRunClearsUp) {
    test::TempDir dir;
    test::set_environment("VELGARIN_HISTORY_DIR", (dir.path() / "history").string());
    const fs::path save = dir.copy_fixture("standard.sav");
    const std::string set_gold = test::cli() + " party " + quote(save) + " --gold ";
    // A save writes its values in one form, which need not be the fixture's; a save that
    // changes no value writes nothing, so the form is set by a round trip.
    ASSERT_EQ(run_command(set_gold + "301").exit_code, 0);
    ASSERT_EQ(run_command(set_gold + "300").exit_code, 0);
    const Bytes old_save = test::read_file(save);

    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(run_command(set_gold + "777").exit_code, 0);
    const auto one_run = std::chrono::steady_clock::now() - started;
    const Bytes new_save = test::read_file(save);
    ASSERT_NE(new_save, old_save);

    std::mt19937 random(2026);
    std::uniform_int_distribution<long long> moment(0, 2 * one_run.count());
    for (int round = 0; round < 50; ++round) {
        test::BackgroundCommand writer(set_gold + (round % 2 == 0 ? "300" : "777"));
        std::this_thread::sleep_for(std::chrono::steady_clock::duration(moment(random)));
        writer.kill();
        const Bytes now = test::read_file(save);
        ASSERT_TRUE(now == old_save || now == new_save) << "torn save after round " << round;
        // A copy killed before its rename never shows as a version.
        const auto listed = run_command(test::cli() + " history " + quote(save)).output;
        EXPECT_EQ(listed.find("\t0\t"), std::string::npos) << "an empty version: " << listed;
        // The newest version is the one the save's last write replaced, whichever it was.
        const std::vector<std::string> summaries = summaries_of(save);
        ASSERT_FALSE(summaries.empty());
        EXPECT_TRUE(summaries.front().ends_with(now == old_save ? "-> 300" : "-> 777"))
            << "round " << round << ": " << summaries.front();
    }
    ASSERT_EQ(run_command(set_gold + "300").exit_code, 0);
    EXPECT_EQ(test::read_file(save), old_save);
    EXPECT_EQ(dir.entry_count(), 2u) << "a temporary file was left behind";
    for (const auto& entry : fs::recursive_directory_iterator(dir.path() / "history")) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.starts_with(".velgarin-")) << "left in the history: " << name;
    }
}

#if !defined(_WIN32)
// The moment a version is still a second name of the save's own file: after the version is
// linked, before the rename. An edit killed then leaves the save as it was, and the next look
// at the history lists no version of it, drops that name and tells the save's story true.
// (Windows keeps a copy, never a second name.)
TEST(KilledWrites, AnEditKilledWhileTheSaveHasASecondNameLeavesNoVersionOfIt) {
    test::TempDir dir;
    test::set_environment("VELGARIN_HISTORY_DIR", (dir.path() / "history").string());
    const fs::path save = dir.copy_fixture("standard.sav");
    const std::string set_gold = test::cli() + " party " + quote(save) + " --gold ";
    ASSERT_EQ(run_command(set_gold + "301").exit_code, 0);
    ASSERT_EQ(run_command(set_gold + "300").exit_code, 0);
    std::size_t versions = 2;
    std::string gold = "300";
    int caught = 0;
    for (int round = 0; round < 300 && caught < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string next = gold == "300" ? "777" : "300";
        const Bytes before = test::read_file(save);
        bool second_name = false;
        {
            test::BackgroundCommand writer(set_gold + next);
            while (!writer.ended()) {
                std::error_code error;
                if (fs::hard_link_count(save, error) > 1) {
                    writer.kill();
                    second_name = true;
                }
            }
        }
        std::error_code error;
        const bool written = test::read_file(save) != before;
        if (written) {
            ++versions;
            gold = next;
        } else {
            ASSERT_TRUE(second_name) << "an edit that was not killed did not write";
            ++caught;
        }
        const std::vector<std::string> summaries = summaries_of(save);
        ASSERT_EQ(summaries.size(), std::min<std::size_t>(versions, 20));
        EXPECT_TRUE(summaries.front().ends_with("-> " + gold)) << summaries.front();
        EXPECT_EQ(fs::hard_link_count(save, error), 1u) << "a version is still a name of the save";
        for (const auto& entry : fs::recursive_directory_iterator(dir.path() / "history")) {
            if (entry.is_regular_file()) {
                EXPECT_EQ(entry.status().permissions(),
                          fs::perms::owner_read | fs::perms::owner_write)
                    << entry.path();
            }
        }
    }
    EXPECT_GT(caught, 0) << "no edit was killed while the save had a second name";
}
#endif

}  // namespace
}  // namespace velgarin
