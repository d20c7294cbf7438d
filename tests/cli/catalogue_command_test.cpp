// `catalogue`: every list as JSON, and the table file written only where no save is lost.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/test_files.h"

namespace velgarin {
namespace {

using test::quote;
using test::run_command;

// Runs the `catalogue` command in both its forms and checks what it prints or leaves on disk. The
// JSON form is held to the list sizes and to sample entries. The writing form creates the table
// file or replaces an older one, and turns down a save or a folder without touching it. Exit codes
// tell the failures apart: 4 for a refused target, 5 for a file that could not be written.
TEST(CatalogueCommand, PrintsEveryListAsJson) {
    const auto result = run_command(test::cli() + " catalogue --json");
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    const auto json = nlohmann::json::parse(result.output);
    const std::pair<const char*, std::size_t> sizes[] = {
        {"generals", 58}, {"weapons", 378},    {"shields", 43}, {"helmets", 43},
        {"armours", 79},  {"accessories", 65}, {"skills", 434}};
    for (const auto& [key, size] : sizes)
        EXPECT_EQ(json.at(key).size(), size) << key;
    // Whole objects are compared, so an extra key in the output fails too.
    EXPECT_EQ(json["generals"][0],
              (nlohmann::json{
                  {"name", "刘备"}, {"actor_id", 2}, {"pattern", "4922063206"}, {"code", 7}}));
    // Index 2, since 空 and 短剑 come before it.
    EXPECT_EQ(json["weapons"][2], (nlohmann::json{{"id", 12}, {"name", "短剑·锻"}}));
}

TEST(CatalogueCommand, WritesTheTableFile) {
    test::TempDir dir;
    const auto path = dir.path() / "zb.dll";
    const auto result = run_command(test::cli() + " catalogue --write " + quote(path));
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    EXPECT_EQ(std::filesystem::file_size(path), 533520u);
    // The folder `no` does not exist, and the command is not expected to create it.
    const auto failed =
        run_command(test::cli() + " catalogue --write " + quote(dir.path() / "no" / "zb.dll"));
    EXPECT_EQ(failed.exit_code, 5) << failed.errors;
}

// Only a new file, a link or a table file becomes the table file, in one step; a save given
// by mistake stays what it was.
TEST(CatalogueCommand, ReplacesNothingButATableFile) {
    test::TempDir dir;
    const auto table = dir.path() / "zb.dll";
    ASSERT_EQ(run_command(test::cli() + " catalogue --write " + quote(table)).exit_code, 0);
    const Bytes written = test::read_file(table);
    // The second run meets its own output, which must pass as a table file and come out with the
    // same bytes.
    ASSERT_EQ(run_command(test::cli() + " catalogue --write " + quote(table)).exit_code, 0);
    EXPECT_EQ(test::read_file(table), written);

    const auto save = dir.copy_fixture("standard.sav");
    const auto refused = run_command(test::cli() + " catalogue --write " + quote(save));
    EXPECT_EQ(refused.exit_code, 4) << refused.errors;
    EXPECT_NE(refused.errors.find("not a catalogue table file"), std::string::npos)
        << refused.errors;
    EXPECT_EQ(refused.output, "");
    EXPECT_EQ(test::read_file(save), test::fixture_bytes("standard.sav"));

    // A folder counts as a refused target: hence 4, and not the 5 of a failed write.
    const auto folder = dir.path() / "a folder";
    std::filesystem::create_directory(folder);
    const auto not_a_file = run_command(test::cli() + " catalogue --write " + quote(folder));
    EXPECT_EQ(not_a_file.exit_code, 4) << not_a_file.errors;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace velgarin
