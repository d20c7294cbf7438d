// A rewritten save keeps its owner, group and mode, and the history stays private.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "save/history.h"
#include "save/save_file.h"
#include "support/test_files.h"
#include "support/well_formed.h"

namespace velgarin {
namespace {

// A rewritten save keeps its owner, group and mode: a root editor must not hand a player's
// save to root, nor widen who may read it.
TEST(OwnerAndMode, ARewrittenSaveKeepsThem) {
    test::TempDir dir;
    const auto save = dir.copy_fixture("standard.sav");
    const bool root = ::geteuid() == 0;
    const uid_t owner = root ? 65534 : ::geteuid();  // nobody
    const gid_t group = root ? 65534 : ::getegid();
    ASSERT_EQ(::chown(save.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(save.c_str(), 0640), 0);
    const Bytes other = test::fixture_bytes("gold_zero.sav");
    ASSERT_TRUE(write_back(save, test::well_formed(other)).ok());
    struct stat info {};
    ASSERT_EQ(::stat(save.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, owner);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(test::read_file(save), other);
}

// The history holds copies of the user's saves: no one else may read them, whether the
// version is a copy (a save with a second name) or the save's own replaced file.
TEST(OwnerAndMode, TheHistoryIsPrivate) {
    for (const bool second_name : {false, true}) {
        SCOPED_TRACE(second_name ? "a copy" : "the replaced file");
        test::TempDir dir;
        test::set_environment("VELGARIN_HISTORY_DIR", (dir.path() / "history").string());
        const auto save = dir.copy_fixture("standard.sav");
        ASSERT_EQ(::chmod(save.c_str(), 0644), 0);
        if (second_name)
            std::filesystem::create_hard_link(save, dir.path() / "second-name.sav");
        struct stat old_file {};
        ::stat(save.c_str(), &old_file);
        const auto result =
            test::run_command(test::cli() + " party " + test::quote(save) + " --gold 5");
        ASSERT_EQ(result.exit_code, 0) << result.errors;
        const auto mode = [](const std::filesystem::path& path) {
            struct stat info {};
            ::stat(path.c_str(), &info);
            return info.st_mode & 07777;
        };
        EXPECT_EQ(mode(save), 0644u) << "the save keeps its own";
        EXPECT_EQ(mode(dir.path() / "history"), 0700u);
        std::size_t files = 0;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(dir.path() / "history")) {
            EXPECT_EQ(mode(entry.path()), entry.is_directory() ? 0700u : 0600u) << entry.path();
            files += entry.is_regular_file() ? 1 : 0;
            struct stat kept {};
            ::stat(entry.path().c_str(), &kept);
            // No second write of 12 MB: the save's replaced file is the version itself.
            if (!second_name && entry.is_regular_file() &&
                test::read_file(entry.path()) == test::fixture_bytes("standard.sav")) {
                EXPECT_EQ(kept.st_ino, old_file.st_ino);
            }
        }
        EXPECT_EQ(files, 2u) << "a version and its summary";
    }
}

// A write killed between giving the save's file a name in the history and its rename left a
// version that is still the save: the next edit drops it, so no version changes as the
// save does.
TEST(OwnerAndMode, AVersionThatIsStillTheSaveIsDropped) {
    test::TempDir dir;
    test::set_environment("VELGARIN_HISTORY_DIR", (dir.path() / "history").string());
    const auto save = dir.copy_fixture("standard.sav");
    const auto folder = history_folder(save);
    std::filesystem::create_directories(folder);
    const auto killed = folder / "20200101T000000.000000.sav";
    std::filesystem::create_hard_link(save, killed);
    const auto result =
        test::run_command(test::cli() + " party " + test::quote(save) + " --gold 5");
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    EXPECT_FALSE(std::filesystem::exists(killed));
    const std::vector<SaveVersion> versions = saved_versions(save);
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(test::read_file(versions.front().file), test::fixture_bytes("standard.sav"));
    EXPECT_FALSE(std::filesystem::equivalent(versions.front().file, save));
}

}  // namespace
}  // namespace velgarin
