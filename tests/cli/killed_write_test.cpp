#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "support/test_files.h"

namespace velgarin {
namespace {

namespace fs = std::filesystem;
using test::quote;
using test::run_command;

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
    }
    ASSERT_EQ(run_command(set_gold + "300").exit_code, 0);
    EXPECT_EQ(test::read_file(save), old_save);
    EXPECT_EQ(dir.entry_count(), 2u) << "a temporary file was left behind";
    for (const auto& entry : fs::recursive_directory_iterator(dir.path() / "history")) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.starts_with(".velgarin-")) << "left in the history: " << name;
    }
}

}  // namespace
}  // namespace velgarin
