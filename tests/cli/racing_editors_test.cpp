// Two editors of one save at once: no edit reported done is lost.
#include <gtest/gtest.h>

#include <future>
#include <nlohmann/json.hpp>

#include "support/test_files.h"

namespace velgarin {
namespace {

using test::quote;
using test::run_command;

// Two editors of one save at once, many times over: each edit that reports success is in
// the file, and one that is not says why. Ten saves at a time: the race is within a pair,
// and a hundred programs started at once strain wine more than they test us.
TEST(RacingEditors, NoEditReportedDoneIsLost) {
    constexpr int kPairs = 50;
    constexpr int kPairsAtOnce = 10;
    test::TempDir dir;
    struct Pair {
        std::filesystem::path save;
        std::future<test::CommandResult> gold, bonus;
    };
    for (int first = 0; first < kPairs; first += kPairsAtOnce) {
        std::vector<Pair> pairs;
        for (int i = first; i < first + kPairsAtOnce; ++i) {
            Pair pair;
            pair.save =
                dir.write("race" + std::to_string(i) + ".sav", test::fixture_bytes("standard.sav"));
            const std::string save = quote(pair.save);
            pair.gold = std::async(std::launch::async, [save] {
                return run_command(test::cli() + " party " + save + " --gold 111");
            });
            pair.bonus = std::async(std::launch::async, [save] {
                return run_command(test::cli() + " general " + save + " 关羽 --bonus 技=55");
            });
            pairs.push_back(std::move(pair));
        }
        for (Pair& pair : pairs) {
            const test::CommandResult gold = pair.gold.get();
            const test::CommandResult bonus = pair.bonus.get();
            const test::CommandResult show =
                run_command(test::cli() + " show --json " + quote(pair.save));
            const auto shown = nlohmann::json::parse(show.output, nullptr, false);
            ASSERT_FALSE(shown.is_discarded())
                << "show exited " << show.exit_code << ": " << show.errors << show.output
                << " gold " << gold.exit_code << " " << gold.errors << " bonus " << bonus.exit_code
                << " " << bonus.errors;
            if (gold.exit_code == 0)
                EXPECT_EQ(shown["gold"], 111) << gold.output;
            else
                EXPECT_NE(gold.errors.find("race"), std::string::npos)
                    << "exit " << gold.exit_code << ": " << gold.errors;
            if (bonus.exit_code == 0)
                EXPECT_EQ(shown["generals"][1]["bonuses"]["技"], 55) << bonus.output;
            else
                EXPECT_NE(bonus.errors.find("race"), std::string::npos)
                    << "exit " << bonus.exit_code << ": " << bonus.errors;
        }
    }
}

}  // namespace
}  // namespace velgarin
