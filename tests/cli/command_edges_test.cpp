// What a script meets at the command line's edges: edits that are no file of edits, output
// that cannot be written, file names that are not UTF-8 or hold a newline or look like an
// option. Each is a clear message of one line and an exit code, never an abort or a wait,
// and the save stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "support/test_files.h"

namespace velgarin {
namespace {

using test::quote;
using test::run_command;

struct Edge {
    const char* what;
    std::string command;  // a shell line; SAVE is the copied save, DIR its folder
    int exit_code;
    const char* message;  // on standard error
};

std::string placed(std::string command, const std::filesystem::path& save) {
    for (const auto& [mark, path] : {std::pair<std::string, std::filesystem::path>{"SAVE", save},
                                     {"DIR", save.parent_path()}}) {
        for (std::size_t at; (at = command.find(mark)) != std::string::npos;)
            command.replace(at, mark.size(), quote(path));
    }
    return command;
}

TEST(CommandEdges, NoInputOrOutputMakesACommandAbortWaitOrLie) {
    const std::string cli = test::cli();
    const Edge edges[] = {
        {"edits that are a folder", cli + " apply SAVE DIR", 2, "not a file of edits"},
        {"edits that are a device", cli + " apply SAVE /dev/zero", 2, "not a file of edits"},
        {"edits that are a pipe nobody writes",
         "mkfifo DIR/pipe && " + cli + " apply SAVE DIR/pipe", 2, "not a file of edits"},
        {"an endless stream of edits", "head -c 70000000 /dev/zero | " + cli + " apply SAVE -", 2,
         "more than 64 MiB"},
        {"show --json into a full disk", cli + " show --json SAVE > /dev/full", 5,
         "the output could not be written"},
        {"show into a closed stream", cli + " show SAVE >&-", 5, "the output could not be written"},
        {"check into a full disk", cli + " check SAVE > /dev/full", 5,
         "the output could not be written"},
        {"a dry run into a full disk", cli + " party SAVE --gold 5 --dry-run > /dev/full", 5,
         "the output could not be written"},
        {"a catalogue file with no name", cli + " catalogue --write '' && test ! -e ''", 2,
         "--write needs the name of the file"},
        {"a key given twice, named with the save",
         "echo '{\"gold\": 5, \"gold\": 6}' | " + cli + " apply SAVE -", 2,
         "standard.sav: not changed, -: gold is given twice"},
        {"edits followed by a NUL byte and more",
         "printf '{\"gold\": 5}\\0{\"gold\": 6}' | " + cli + " apply SAVE -", 2,
         "not JSON (a NUL byte at offset 11)"},
        {"a diff that differs, into a full disk",
         "cp SAVE DIR/b.sav && " + cli + " party DIR/b.sav --gold 5 --no-history >/dev/null && " +
             cli + " diff SAVE DIR/b.sav > /dev/full",
         5, "the output could not be written"},
        {"a save named like an option, without --",
         "cd DIR && cp SAVE ./-x.sav && " + cli + " party -x.sav --gold 5", 2,
         "-x.sav: not an option; if it is a file name, use -- before it"},
        {"a file name with a newline, in a one-line message",
         "cp SAVE DIR/'new\nline.sav' && " + cli + " party DIR/'new\nline.sav' --gold 1000000", 4,
         "new\\x0Aline.sav: not saved, gold 1000000 is out of range"},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.what);
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        const auto result = run_command(placed(edge.command, save));
        EXPECT_EQ(result.exit_code, edge.exit_code) << result.errors;
        EXPECT_NE(result.errors.find(edge.message), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        EXPECT_EQ(test::read_file(save), test::fixture_bytes("standard.sav"));
    }
}

// A save in a folder named with bytes that are no UTF-8 text (GBK's 你好, a surrogate, an
// overlong '/', a code point past U+10FFFF): the name is shown with those bytes escaped, the
// JSON stays JSON and the table is printed.
TEST(CommandEdges, ANameThatIsNotUtf8IsShownEscaped) {
    const struct {
        std::string folder;
        std::string shown;
    } rows[] = {
        {"\xC4\xE3\xBA\xC3", "\\xC4\\xE3\\xBA\\xC3/s.sav"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80/s.sav"},
        {"\xC0\xAFover", "\\xC0\\xAFover/s.sav"},
        {"\xF4\x90\x80\x80hi", "\\xF4\\x90\\x80\\x80hi/s.sav"},
    };
    for (const auto& row : rows) {
        test::TempDir dir;
        const std::filesystem::path folder = dir.path() / row.folder;
        std::filesystem::create_directory(folder);
        const auto save = folder / "s.sav";
        std::filesystem::copy_file(test::fixture_path("standard.sav"), save);
        const auto result = run_command(test::cli() + " show --json " + quote(save));
        ASSERT_EQ(result.exit_code, 0) << row.shown << ": " << result.errors;
        const auto json = nlohmann::json::parse(result.output, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << result.output;
        EXPECT_NE(json["file"].get<std::string>().find(row.shown), std::string::npos)
            << json["file"];
        const auto table = run_command(test::cli() + " show " + quote(save));
        EXPECT_EQ(table.exit_code, 0) << row.shown << ": " << table.errors;
        EXPECT_NE(table.output.find(row.shown), std::string::npos) << table.output;
    }
}

}  // namespace
}  // namespace velgarin
