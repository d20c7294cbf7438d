#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/test_files.h"

namespace velgarin {
namespace {

using test::quote;
using test::run_command;

TEST(CatalogueCommand, PrintsEveryListAsJson) {
    const auto result = run_command(test::cli() + " catalogue --json");
    ASSERT_EQ(result.exit_code, 0) << result.output;
    const auto json = nlohmann::json::parse(result.output);
    const std::pair<const char*, std::size_t> sizes[] = {
        {"generals", 58}, {"weapons", 378},    {"shields", 43}, {"helmets", 43},
        {"armours", 79},  {"accessories", 65}, {"skills", 434}};
    for (const auto& [key, size] : sizes)
        EXPECT_EQ(json.at(key).size(), size) << key;
    EXPECT_EQ(json["generals"][0],
              (nlohmann::json{
                  {"name", "刘备"}, {"actor_id", 2}, {"pattern", "4922063206"}, {"code", 7}}));
    EXPECT_EQ(json["weapons"][2], (nlohmann::json{{"id", 12}, {"name", "短剑·锻"}}));
}

TEST(CatalogueCommand, WritesTheTableFile) {
    test::TempDir dir;
    const auto path = dir.path() / "zb.dll";
    const auto result = run_command(test::cli() + " catalogue --write " + quote(path));
    ASSERT_EQ(result.exit_code, 0) << result.output;
    EXPECT_EQ(std::filesystem::file_size(path), 533520u);
    const auto failed =
        run_command(test::cli() + " catalogue --write " + quote(dir.path() / "no" / "zb.dll"));
    EXPECT_EQ(failed.exit_code, 5) << failed.output;
}

}  // namespace
}  // namespace velgarin
