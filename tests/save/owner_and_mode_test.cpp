#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "save/history.h"
#include "save/save_file.h"
#include "support/test_files.h"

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
    ASSERT_TRUE(write_back(save, other).ok());
    struct stat info {};
    ASSERT_EQ(::stat(save.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, owner);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(test::read_file(save), other);
}

// The history holds copies of the user's saves: no one else may read them.
TEST(OwnerAndMode, TheHistoryIsPrivate) {
    test::TempDir dir;
    test::set_environment("VELGARIN_HISTORY_DIR", (dir.path() / "history").string());
    const auto save = dir.copy_fixture("standard.sav");
    ASSERT_EQ(::chmod(save.c_str(), 0644), 0);
    const Result<std::optional<std::filesystem::path>> kept =
        keep_version(save, test::fixture_bytes("standard.sav"), "gold: 1 -> 2");
    ASSERT_TRUE(kept.ok()) << kept.reason();
    ASSERT_TRUE(kept.value());
    const auto mode = [](const std::filesystem::path& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_mode & 07777;
    };
    EXPECT_EQ(mode(dir.path() / "history"), 0700u);
    EXPECT_EQ(mode(kept.value()->parent_path()), 0700u);
    EXPECT_EQ(mode(*kept.value()), 0600u);
}

}  // namespace
}  // namespace velgarin
