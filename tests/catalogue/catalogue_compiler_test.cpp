// The build-time compiler: both sources made from the shipped tables, each name's pinyin, and
// a malformed table refused with where.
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

std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A name gets a reading for each reading of its polyphonic characters, and a person's name
// its reading as a name; a name without either gets ICU's one.
TEST(CatalogueCompiler, GivesEachNameItsPinyin) {
    test::TempDir dir;
    const fs::path data =
        data_with(dir, "generals.tsv", "曾毅\t2\t4922063206\n赵云\t5\t4922063506\n");
    std::ofstream(data / "skills.tsv", std::ios::binary | std::ios::trunc)
        << "60\t柴火计〖策略〗\n61\t曾毅\n";
    const auto result = compile(dir, data);
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    const std::string rows = read_text(dir.path() / "rows.cpp");
    for (const char* row :
         {R"({"曾毅", "ceng yi|zeng yi"})", R"({"赵云", "zhao yun"})",
          R"({"柴火计〖策略〗", "chai huo ji ce lue"})", R"({"短剑·锻", "duan jian duan"})",
          R"({"地灵杖", "de ling zhang|di ling zhang"})",
          R"({"三重剑", "san zhong jian|san chong jian"})"})
        EXPECT_NE(rows.find(row), std::string::npos) << row;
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
