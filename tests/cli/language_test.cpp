// The command line speaks the language the locale or --lang names.
#include <gtest/gtest.h>

#include "support/test_files.h"

namespace velgarin {
namespace {

using test::quote;
using test::run_command;

// Both refusals name the same amount, just past the limit of 999999, so they differ only in
// language.
constexpr const char* kChineseRefusal = "金钱 1000000 超出范围 0..999999";
constexpr const char* kEnglishRefusal = "gold 1000000 is out of range 0..999999";

struct LocaleCase {
    const char* lc_all;  // "" for a variable that is not set
    const char* lc_messages;
    const char* lang;
    // Appended straight to the command, so a value that is not empty brings its own leading space.
    const char* option;  // --lang, or ""
    const char* expected;
};

// The refusal of a gold amount above the limit, under each setting of the locale variables.
TEST(Language, TheCommandLineSpeaksTheLanguageTheLocaleOrLangNames) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows takes the user's UI language, not the locale variables";
#endif
    // LC_ALL outranks LC_MESSAGES, which outranks LANG: LC_ALL=C with LANG=zh_CN.UTF-8 refuses in
    // English. --lang overrides LANG, and with nothing set the answer is English. Neither the
    // region (zh_TW) nor the encoding (GB18030) changes the language picked.
    const LocaleCase rows[] = {
        {"", "", "zh_CN.UTF-8", "", kChineseRefusal},
        {"", "", "C.UTF-8", "", kEnglishRefusal},
        {"", "", "", "", kEnglishRefusal},
        {"", "", "zh_TW.UTF-8", "", kChineseRefusal},
        {"zh_CN.UTF-8", "", "C.UTF-8", "", kChineseRefusal},
        {"", "en_GB.UTF-8", "zh_CN.UTF-8", "", kEnglishRefusal},
        {"", "zh_CN.GB18030", "en_US.UTF-8", "", kChineseRefusal},
        {"C", "", "zh_CN.UTF-8", "", kEnglishRefusal},
        {"", "", "zh_CN.UTF-8", " --lang en", kEnglishRefusal},
        {"", "", "C.UTF-8", " --lang zh", kChineseRefusal},
    };
    test::TempDir dir;
    const auto save = dir.copy_fixture("standard.sav");
    const Bytes before = test::read_file(save);
    for (const LocaleCase& row : rows) {
        // All three are set for every row, as the environment outlasts one turn of the loop and
        // would carry a value into the next.
        test::set_environment("LC_ALL", row.lc_all);
        test::set_environment("LC_MESSAGES", row.lc_messages);
        test::set_environment("LANG", row.lang);
        const std::string where = std::string("LC_ALL=") + row.lc_all +
                                  " LC_MESSAGES=" + row.lc_messages + " LANG=" + row.lang +
                                  row.option;
        const auto result = run_command(test::cli_program() + " party " + quote(save) +
                                        " --gold 1000000" + row.option);
        // 4 is a refused edit, unlike the 2 of a wrong command line in the test below.
        EXPECT_EQ(result.exit_code, 4) << where;
        EXPECT_NE(result.errors.find(row.expected), std::string::npos) << where << "\n"
                                                                       << result.errors;
        EXPECT_EQ(result.output, "") << where;
        // One save can serve every row because each refusal must leave its bytes as they were.
        EXPECT_EQ(test::read_file(save), before) << where;
    }
}

TEST(Language, AnUnknownLanguageIsAUsageError) {
    test::TempDir dir;
    const auto save = dir.copy_fixture("standard.sav");
    // Here --lang stands before the command name; the rows above put it last.
    EXPECT_EQ(run_command(test::cli_program() + " --lang fr check " + quote(save)).exit_code, 2);
}

}  // namespace
}  // namespace velgarin
