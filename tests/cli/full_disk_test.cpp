// A write that runs out of room leaves the save as it was, with one line saying why.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/test_files.h"

namespace velgarin {
namespace {

namespace fs = std::filesystem;
using test::quote;
using test::run_command;

// A save grown by a short string stream of its own (the game's saves hold several streams)
// to end one byte into a 512-byte block: the copy of it needs that block, while the save the
// edit writes, two bytes shorter, does not.
std::uintmax_t end_one_byte_into_a_block(const fs::path& save) {
    const std::uintmax_t size = fs::file_size(save);
    for (std::size_t length = 0; length < 1024; ++length) {
        Bytes stream{0x04, 0x08, 0x22};
        if (length <= 122)
            stream.push_back(static_cast<std::uint8_t>(length == 0 ? 0 : length + 5));
        else
            stream.insert(stream.end(), {0x02, static_cast<std::uint8_t>(length & 0xFF),
                                         static_cast<std::uint8_t>(length >> 8)});
        stream.insert(stream.end(), length, 'x');
        if ((size + stream.size()) % 512 == 1) {
            std::ofstream(save, std::ios::binary | std::ios::app)
                .write(reinterpret_cast<const char*>(stream.data()),
                       static_cast<std::streamsize>(stream.size()));
            return (size + stream.size()) / 512;
        }
    }
    ADD_FAILURE() << "no string makes the save end one byte into a block";
    return 1;
}

// A container cannot mount a small file system, so the command runs with a file size limit
// instead: past it a write fails as on a full disk, with an error from write() and not a
// signal. Whether the version or the new save is the write that fails, the save stays as
// it was, no temporary file is left and the failure is one line on standard error. The
// version is a copy only of a save with a second name: else the save's own file becomes it.
// A summary line that cannot be written (here a folder stands where it goes) loses only
// itself: the save is written, with its version, and a warning says what is missing.
TEST(FullDisk, AWriteThatRunsOutOfRoomLeavesTheSaveAsItWas) {
    const struct {
        const char* what;
        const char* options;
        bool second_name;
        bool version_alone;  // room for the new save and not for the copy of the old
        bool summary_blocked;
        int exit_code;
        const char* reason;
    } rows[] = {
        {"the version", "", true, true, false, 5, "history"},
        {"the save, its file kept as the version", "", false, false, false, 5, "not written"},
        {"the save", " --no-history", false, false, false, 5, "not written"},
        {"the summary alone", "", false, false, true, 0, "summary line"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        test::TempDir dir;
        const fs::path history = dir.path() / "history";
        test::set_environment("VELGARIN_HISTORY_DIR", history.string());
        const auto save = dir.copy_fixture("standard.sav");
        const auto second_name = dir.path() / "second-name.sav";
        if (row.second_name)
            fs::create_hard_link(save, second_name);
        // 512-byte blocks: the saves are larger, so the first copy of one runs out of room.
        std::string limit = "trap '' XFSZ; ulimit -f 1; ";
        if (row.version_alone)
            limit =
                "trap '' XFSZ; ulimit -f " + std::to_string(end_one_byte_into_a_block(save)) + "; ";
        if (row.summary_blocked) {
            // A version from a clock far ahead makes the next one's name known.
            ASSERT_EQ(run_command(test::cli() + " party " + quote(save) + " --gold 6").exit_code,
                      0);
            const fs::path folder = fs::directory_iterator(history)->path();
            fs::copy_file(test::fixture_path("standard.sav"),
                          folder / "99991231T235959.999999.sav");
            fs::create_directory(folder / "99991231T235959.9999991.txt");
            limit.clear();
        }
        const Bytes before = test::read_file(save);
        const auto result = run_command(limit + test::cli() + " general " + quote(save) +
                                        " 关羽 --equip 兵=12" + row.options);
        EXPECT_EQ(result.exit_code, row.exit_code);
        EXPECT_NE(result.errors.find(row.reason), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        if (row.exit_code != 0) {
            EXPECT_EQ(result.output, "");
            EXPECT_EQ(test::read_file(save), before);
        } else {
            EXPECT_EQ(result.output, "关羽 兵: 300 -> 短剑·锻\n");
            EXPECT_NE(test::read_file(save), before);
            const auto listed = run_command(test::cli() + " history " + quote(save)).output;
            EXPECT_EQ(listed.substr(0, listed.find('\n')).back(), '\t')
                << "a blank summary: " << listed;
            EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 3) << listed;
        }
        for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
            if (!entry.is_regular_file() || entry.path() == save || entry.path() == second_name)
                continue;
            // Only a written save leaves versions, and no write leaves a temporary file.
            const bool version = row.exit_code == 0 &&
                                 entry.path().parent_path().parent_path() == history &&
                                 !entry.path().filename().string().starts_with(".velgarin-");
            EXPECT_TRUE(version) << "left behind: " << entry.path();
        }
    }
}

}  // namespace
}  // namespace velgarin
