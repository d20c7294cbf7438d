// Reading a save whole, and the writer replacing it whole or leaving it as it was.
#include "save/save_file.h"
#include "save/system_paths.h"
#include "save/write_back.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/test_files.h"
#include "support/well_formed.h"

namespace velgarin {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::well_formed;

// A complete stream of seven bytes: version 4.8, then an array whose length code 7 means two
// elements, the integer 1 (code 6) and true.
const Bytes kSmallSave{0x04, 0x08, '[', 0x07, 'i', 0x06, 'T'};

// Comparing the full content shows that no tail of the longer old save remains behind the seven
// new bytes.
TEST(WriteBack, ReplacesTheWholeFile) {
    TempDir dir;
    const fs::path save = dir.copy_fixture("standard.sav");
    fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // As the system keeps them: Windows knows only whether a file is read-only.
    const fs::perms permissions = fs::status(save).permissions();
    const Status status = write_back(save, well_formed(kSmallSave));
    ASSERT_TRUE(status.ok()) << status.reason();
    EXPECT_EQ(read_file(save), kSmallSave);
    EXPECT_EQ(fs::status(save).permissions(), permissions);
    // The one entry is the save itself.
    EXPECT_EQ(dir.entry_count(), 1u) << "a temporary file was left behind";
}

// A rename onto the link's own path would put a plain file in its place and leave the target
// unchanged, so both the link and the file behind it are checked.
TEST(WriteBack, WritesThroughASymbolicLinkAndKeepsIt) {
    TempDir dir;
    const fs::path save = dir.copy_fixture("standard.sav");
    const fs::path link = dir.path() / "link.sav";
    if (!test::make_symlink(save, link))
        GTEST_SKIP() << "this system makes no symbolic links here";
    ASSERT_TRUE(write_back(link, well_formed(kSmallSave)).ok());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_file(save), kSmallSave);
}

// No file is involved here: the bytes are turned away by check_well_formed, before there is a
// WellFormed to hand to write_back.
TEST(WriteBack, TakesOnlyAWellFormedImage) {
    const struct {
        const char* what;
        Bytes image;
        const char* reason;
    } rows[] = {
        {"cut short", Bytes{0x04, 0x08, '['}, "ends inside"},
        {"empty", Bytes{}, "empty"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const Result<WellFormed> checked = check_well_formed(row.image);
        ASSERT_FALSE(checked.ok());
        EXPECT_NE(checked.reason().find(row.reason), std::string::npos) << checked.reason();
    }
}

// On POSIX systems a rename needs write permission on the folder, not on the file it replaces, so
// the file's own mode would not stop a replacement. The writer has to look at it and refuse.
// Nothing is skipped for root here, so the refusal must hold for root as well.
TEST(WriteBack, LeavesAReadOnlyFileAsItWas) {
    TempDir dir;
    const fs::path save = dir.copy_fixture("standard.sav");
    const Bytes before = read_file(save);
    fs::permissions(save, fs::perms::owner_read | fs::perms::group_read);
    const Status status = write_back(save, well_formed(kSmallSave));
    ASSERT_FALSE(status.ok()) << "written";
    EXPECT_NE(status.reason().find("read-only"), std::string::npos) << status.reason();
    EXPECT_NE(status.reason().find(save.string()), std::string::npos) << status.reason();
    EXPECT_EQ(read_file(save), before);
    EXPECT_EQ(dir.entry_count(), 1u);
}

TEST(WriteBack, RefusesAFileThatHasGone) {
    TempDir dir;
    const Status status = write_back(dir.path() / "gone.sav", well_formed(kSmallSave));
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.reason().find("gone"), std::string::npos) << status.reason();
    // The writer replaces a save but must not create one where none stands.
    EXPECT_EQ(dir.entry_count(), 0u);
}

// A path the system cannot follow to its end (here a link that leads to itself) is no file
// that has gone: the line says the system could not tell where it lies, and why.
TEST(WriteBack, SaysWhenThePathCannotBeLookedUp) {
    TempDir dir;
    // The link's target is its own path, so following it never reaches a folder in which x.sav
    // could be looked up.
    const fs::path loop = dir.path() / "loop";
    if (!test::make_symlink(loop, loop))
        GTEST_SKIP() << "this system makes no symbolic links here";
    const Status status = write_back(loop / "x.sav", well_formed(kSmallSave));
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.reason().find("gone"), std::string::npos) << status.reason();
    EXPECT_NE(status.reason().find("cannot say where"), std::string::npos) << status.reason();
    // The entry counted is the link.
    EXPECT_EQ(dir.entry_count(), 1u);
}

// Saves deep in nested game and backup folders: past the 260 characters the old Windows
// calls took, in Latin letters and in Chinese (where wine's own lookup stops nearer 212).
TEST(WriteBack, WritesASavePastThreeHundredCharacters) {
    for (const char* folder : {"saves of the long campaign", "三国志存档的备份文件夹"}) {
        SCOPED_TRACE(folder);
        TempDir dir;
        fs::path deep = dir.path();
        // The u32string counts characters, not bytes: the Chinese name is 11 characters but 33
        // bytes in UTF-8. From a temporary path of 20 characters, each Latin folder adds 26 and a
        // separator, so eleven of them give 317. Each single name stays short; only the whole path
        // is long.
        while (deep.u32string().size() < 300)
            deep /= path_from_utf8(folder);
        fs::create_directories(deep);
        const fs::path save = deep / "x.sav";
        { std::ofstream(save, std::ios::binary).write("\x04\x08T", 3); }
        std::error_code error;
        const fs::path real = real_path(save, error);
        ASSERT_FALSE(error) << error.message();
        // The resolved path may be spelled differently from the one given, so the two are compared
        // by the file they lead to and not as text.
        EXPECT_EQ(file_identity(real), file_identity(save)) << utf8_of(real);
        const Status status = write_back(save, well_formed(kSmallSave));
        ASSERT_TRUE(status.ok()) << status.reason();
        EXPECT_EQ(read_file(save), kSmallSave);
        // Bottom up, as the library's folder walk stops at 260 characters on Windows; a
        // folder left holding a temporary file would not go.
        fs::remove(save);
        // A folder is removed only when empty, and the walk stops at the temporary folder itself.
        for (; deep != dir.path(); deep = deep.parent_path())
            ASSERT_TRUE(fs::remove(deep, error)) << utf8_of(deep) << ": " << error.message();
    }
}

TEST(WriteBack, ReportsAFolderItCannotWriteIn) {
    // Permission bits do not hold back every user, root for one, and the write would then succeed.
    if (const char* why = test::why_permissions_do_not_bind())
        GTEST_SKIP() << why;
    TempDir dir;
    const fs::path save = dir.copy_fixture("standard.sav");
    const Bytes before = read_file(save);
    // The save can still be found and read, but no entry can be made, renamed or removed in the
    // folder.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const Status status = write_back(save, well_formed(kSmallSave));
    // Restored before the assertions, since a failing ASSERT leaves the test at once and the
    // folder would stay locked against its own cleanup.
    fs::permissions(dir.path(), fs::perms::owner_all);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(read_file(save), before);
}

TEST(ReadSaveFile, ReadsTheWholeFile) {
    TempDir dir;
    const Result<Bytes> bytes = read_save_file(dir.write("small.sav", kSmallSave));
    ASSERT_TRUE(bytes.ok()) << bytes.reason();
    EXPECT_EQ(bytes.value(), kSmallSave);
}

TEST(ReadSaveFile, RefusesWhatIsNoSaveFile) {
    TempDir dir;
    const fs::path huge = dir.path() / "huge.sav";
    { std::ofstream(huge).put('x'); }
    // One byte past the limit is the smallest size that must be refused. Growing the file this way
    // avoids writing all those bytes out.
    fs::resize_file(huge, kMaxSaveSize + 1);
    const struct {
        fs::path path;
        const char* reason;
    } rows[] = {
        {dir.path() / "missing.sav", "no such file"},
        {dir.path(), "folder"},
        {huge, "larger than any save"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(utf8_of(row.path));
        const Result<Bytes> bytes = read_save_file(row.path);
        EXPECT_FALSE(bytes.ok()) << "read";
        // The failed EXPECT does not end the row, and a successful read has no reason to look
        // into.
        if (bytes.ok())
            continue;
        EXPECT_NE(bytes.reason().find(row.reason), std::string::npos) << bytes.reason();
        // The message must name the path as UTF-8, as the row's trace does.
        EXPECT_NE(bytes.reason().find(utf8_of(row.path)), std::string::npos) << bytes.reason();
    }
}

}  // namespace
}  // namespace velgarin
