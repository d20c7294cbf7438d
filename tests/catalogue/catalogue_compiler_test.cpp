#include <gtest/gtest.h>

#include <fstream>

#include "support/test_files.h"

namespace velgarin {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped tables with one file replaced.
fs::path data_with(const test::TempDir& dir, const std::string& table, const std::string& text) {
    const fs::path data = dir.path() / "data";
    fs::copy(VELGARIN_CATALOGUE_DATA, data);
    std::ofstream(data / table, std::ios::binary | std::ios::trunc) << text;
    return data;
}

test::CommandResult compile(const test::TempDir& dir, const fs::path& data) {
    return test::run_command(test::quote(VELGARIN_CATALOGUE_COMPILER) + " " + test::quote(data) +
                             " " + test::quote(dir.path() / "rows.cpp") + " " +
                             test::quote(dir.path() / "table.cpp"));
}

TEST(CatalogueCompiler, MakesBothSourcesFromTheShippedTables) {
    test::TempDir dir;
    const auto result = compile(dir, VELGARIN_CATALOGUE_DATA);
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    EXPECT_TRUE(fs::exists(dir.path() / "rows.cpp"));
    EXPECT_TRUE(fs::exists(dir.path() / "table.cpp"));
}

TEST(CatalogueCompiler, RefusesAMalformedTableNamingWhere) {
    const struct {
        const char* table;
        std::string text;
        const char* said;
    } rows[] = {
        {"skills.tsv", "# id\tname\n60\t柴火计\n61\n", "skills.tsv:3: 1 cells, not 2"},
        {"generals.tsv", "刘备\t2\n", "generals.tsv:1: 2 cells, not 3"},
        {"shields.tsv", "0\t空\nx5\t禁止装备\n", "\"x5\" is not a whole number"},
        {"weapons.tsv", "0\t空\n11\t" + std::string(60, 'a') + "\n", "does not fit"},
        {"weapon_names.tsv", "-3\t短剑\n", "negative id -3"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.table);
        test::TempDir dir;
        const auto result = compile(dir, data_with(dir, row.table, row.text));
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_NE(result.errors.find(row.said), std::string::npos) << result.errors;
        EXPECT_EQ(result.output, "");
        EXPECT_FALSE(fs::exists(dir.path() / "rows.cpp"));
    }
}

}  // namespace
}  // namespace velgarin
