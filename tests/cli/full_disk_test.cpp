#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/test_files.h"

namespace velgarin {
namespace {

using test::quote;
using test::run_command;

// A container cannot mount a small file system, so the command runs with a file size limit
// instead: past it a write fails as on a full disk, with an error from write() and not a
// signal. Whether the version or the new save is the write that fails, the save stays as
// it was, no temporary file is left and the failure is one line on standard error. The
// version is a copy only of a save with a second name: else the save's own file becomes it.
TEST(FullDisk, AWriteThatRunsOutOfRoomLeavesTheSaveAsItWas) {
    const struct {
        const char* what;
        const char* options;
        bool second_name;
        const char* reason;
    } rows[] = {
        {"the version", "", true, "history"},
        {"the save, its file kept as the version", "", false, "not written"},
        {"the save", " --no-history", false, "not written"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        test::TempDir dir;
        test::set_environment("VELGARIN_HISTORY_DIR", (dir.path() / "history").string());
        const auto save = dir.copy_fixture("standard.sav");
        const auto second_name = dir.path() / "second-name.sav";
        if (row.second_name)
            std::filesystem::create_hard_link(save, second_name);
        const Bytes before = test::read_file(save);
        // 512-byte blocks: the saves are larger, so the first copy of one runs out of room.
        const auto result = run_command("trap '' XFSZ; ulimit -f 1; " + test::cli() + " party " +
                                        quote(save) + " --gold 5" + row.options);
        EXPECT_EQ(result.exit_code, 5);
        EXPECT_EQ(result.output, "");
        EXPECT_NE(result.errors.find(row.reason), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        EXPECT_EQ(test::read_file(save), before);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
            if (entry.is_regular_file() && entry.path() != second_name) {
                EXPECT_EQ(entry.path(), save) << "left behind";
            }
        }
    }
}

}  // namespace
}  // namespace velgarin
