// Files that are no save, damaged or hostile, each refused with its reason and nothing written.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "save/save_file.h"
#include "support/test_files.h"

namespace velgarin {
namespace {

namespace fs = std::filesystem;
using test::quote;
using test::run_command;

// Runs the `party` command with a new gold value on paths it must refuse, and checks the exit
// code, the one-line reason on standard error and the empty standard output. Each table row builds
// its own path in a fresh temporary folder, and the loop compares a regular file's bytes before
// and after the command. An unreadable file has its own test, because that comparison has to read
// the file. The last test is the accepted case: a symbolic link whose target is changed while the
// link stays.
struct HostileFile {
    const char* what;
    // Returns the path to hand to the command, which may be a folder or name nothing at all.
    std::function<fs::path(const test::TempDir&)> make;
    int exit_code;
    const char* message;
};

fs::path bytes_file(const test::TempDir& dir, const Bytes& bytes) {
    return dir.write("odd.sav", bytes);
}

TEST(HostileFiles, EachIsRefusedWithItsReasonAndNothingWritten) {
    const HostileFile rows[] = {
        {"empty", [](auto& dir) { return bytes_file(dir, {}); }, 3, "not a save"},
        {"random bytes",
         [](auto& dir) {
             return bytes_file(dir, {0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x11});
         },
         3, "not a save"},
        {"truncated",
         [](auto& dir) {
             Bytes save = test::fixture_bytes("standard.sav");
             // The first half stays intact, so the file still starts like a save and only its
             // missing end is wrong.
             save.resize(save.size() / 2);
             return bytes_file(dir, save);
         },
         3, "not a save"},
        {"a folder", [](auto& dir) { return dir.path(); }, 3, "folder"},
        {"missing", [](auto& dir) { return dir.path() / "missing.sav"; }, 3, "no such file"},
        {"far too large",
         [](auto& dir) {
             const fs::path huge = dir.path() / "huge.sav";
             std::ofstream(huge).put('x');
             // `resize_file` needs an existing file, hence the single byte written first. One byte
             // past the limit is the smallest size that must be refused.
             fs::resize_file(huge, kMaxSaveSize + 1);
             return huge;
         },
         3, "larger than any save"},
        {"read-only",
         [](auto& dir) {
             const fs::path save = dir.copy_fixture("standard.sav");
             // The owner can still read it, so the refusal concerns writing: exit code 5, not 3.
             fs::permissions(save, fs::perms::owner_read);
             return save;
         },
         5, "read-only"},
    };
    for (const HostileFile& row : rows) {
        test::TempDir dir;
        const fs::path path = row.make(dir);
        // False for the folder and for the missing path, which have no bytes to compare.
        const bool regular = fs::is_regular_file(path);
        const Bytes before = regular ? test::read_file(path) : Bytes{};
        SCOPED_TRACE(row.what);
        const auto result = run_command(test::cli() + " party " + quote(path) + " --gold 5");
        EXPECT_EQ(result.exit_code, row.exit_code) << result.errors;
        EXPECT_NE(result.errors.find(row.message), std::string::npos) << result.errors;
        EXPECT_NE(result.errors.find(utf8_of(path)), std::string::npos)
            << "the message names " << utf8_of(path) << "\n"
            << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        EXPECT_EQ(result.output, "") << "a refusal goes to standard error";
        if (regular) {
            EXPECT_EQ(test::read_file(path), before);
        }
    }
}

TEST(HostileFiles, AnUnreadableFileIsRefused) {
    // Root, for one, can read a file whatever its mode bits say.
    if (const char* why = test::why_permissions_do_not_bind())
        GTEST_SKIP() << why;
    test::TempDir dir;
    const fs::path save = dir.copy_fixture("standard.sav");
    fs::permissions(save, fs::perms::owner_write);
    const auto result = run_command(test::cli() + " party " + quote(save) + " --gold 5");
    EXPECT_EQ(result.exit_code, 3) << result.errors;
    EXPECT_NE(result.errors.find(utf8_of(save)), std::string::npos) << result.errors;
    EXPECT_EQ(result.output, "");
    // The size needs no read permission on the file, unlike its contents.
    EXPECT_EQ(std::filesystem::file_size(save), test::fixture_bytes("standard.sav").size());
}

TEST(HostileFiles, ASymbolicLinkIsWrittenThroughAndKept) {
    test::TempDir dir;
    const fs::path save = dir.copy_fixture("standard.sav");
    const fs::path link = dir.path() / "link.sav";
    if (!test::make_symlink(save, link))
        GTEST_SKIP() << "this system makes no symbolic links here";
    const auto result = run_command(test::cli() + " party " + quote(link) + " --gold 5");
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    // `is_symlink` looks at the link itself; replacing the link with a regular file would fail
    // here.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(test::read_file(save), test::fixture_bytes("standard.sav"));
}

}  // namespace
}  // namespace velgarin
