// What the commands create and delete beside a save: nothing for a read, only their own
// leftovers for an edit, and room for the longest name and the deepest folders.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "save/replace_file.h"
#include "save/save_file.h"
#include "support/test_files.h"

namespace velgarin {
namespace {

namespace fs = std::filesystem;
using test::quote;
using test::run_command;

std::set<std::string> listing(const test::TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.insert(utf8_of(entry.path().filename()));
    return names;
}

// Files beside a save that are not this program's to delete, or not yet.
struct Neighbours {
    explicit Neighbours(const test::TempDir& dir) : dir(dir) {
        for (const std::string& name : {std::string(kUsers), kLive, std::string(kGone)})
            dir.write(name, Bytes{1, 2, 3});
    }
    const test::TempDir& dir;
    // A user's file that only looks like a temporary one.
    static constexpr const char* kUsers = ".t.sav.velgarin-keepme";
    // The test itself runs: its write may still be under way.
    inline static const std::string kLive =
        ".velgarin-" + std::to_string(current_process_id()) + "-abc123";
    // No process has so large an id: a write killed long ago.
    static constexpr const char* kGone = ".velgarin-999999999-abc123";
};

TEST(TemporaryFiles, CommandsThatOnlyReadCreateAndDeleteNothing) {
    test::TempDir dir;
    const auto save = dir.copy_fixture("standard.sav");
    const auto other = dir.copy_fixture("gold_zero.sav");
    const Neighbours neighbours(dir);
    const auto before = listing(dir);
    for (const std::string& command :
         {"show " + quote(save), "show --json " + quote(save), "check " + quote(save),
          "diff " + quote(save) + " " + quote(other), "history " + quote(save)}) {
        run_command(test::cli() + " " + command);
        EXPECT_EQ(listing(dir), before) << command;
    }
}

TEST(TemporaryFiles, AnEditRemovesOnlyWhatAWriteThatIsGoneLeft) {
    test::TempDir dir;
    const auto save = dir.copy_fixture("standard.sav");
    const Neighbours neighbours(dir);
    // An empty folder named as a write that is gone would name its file: still the user's.
    const std::string folder = ".velgarin-999999998-abc123";
    fs::create_directory(dir.path() / folder);
    ASSERT_EQ(run_command(test::cli() + " party " + quote(save) + " --gold 5").exit_code, 0);
    std::set<std::string> expected = {"standard.sav", Neighbours::kUsers, Neighbours::kLive,
                                      folder};
    EXPECT_EQ(listing(dir), expected);
}

// The longest names a file system allows (255 bytes), Chinese as players name their saves.
TEST(TemporaryFiles, ASaveWithTheLongestNameCanBeEdited) {
    test::TempDir dir;
    std::string name;
    while (name.size() + 3 + 4 <= 255)
        name += "存";
    name += ".sav";
    const auto save = dir.write(name, test::fixture_bytes("standard.sav"));
    const auto result = run_command(test::cli() + " party " + quote(save) + " --gold 5");
    EXPECT_EQ(result.exit_code, 0) << result.errors;
    EXPECT_EQ(listing(dir), (std::set<std::string>{name}));
}

// A save deep in nested folders, past the 260 characters the old Windows calls took: edited,
// kept as a version and brought back as any other.
TEST(TemporaryFiles, ASaveDeepInFoldersCanBeEditedAndRestored) {
    test::TempDir dir;
    fs::path deep = dir.path();
    while (deep.u32string().size() < 300)
        deep /= path_from_utf8("存档备份 saves");
    fs::create_directories(deep);
    const fs::path save = deep / "x.sav";
    const Bytes original = test::fixture_bytes("standard.sav");
    {
        std::ofstream out(save, std::ios::binary);
        out.write(reinterpret_cast<const char*>(original.data()),
                  static_cast<std::streamsize>(original.size()));
    }
    const auto edited = run_command(test::cli() + " party " + quote(save) + " --gold 5");
    ASSERT_EQ(edited.exit_code, 0) << edited.errors;
    EXPECT_NE(test::read_file(save), original);
    const auto restored = run_command(test::cli() + " restore " + quote(save));
    EXPECT_EQ(restored.exit_code, 0) << restored.errors;
    EXPECT_EQ(test::read_file(save), original);
    // Bottom up, as the library's folder walk stops at 260 characters on Windows; a folder
    // left holding a temporary file would not go.
    fs::remove(save);
    std::error_code error;
    for (; deep != dir.path(); deep = deep.parent_path())
        ASSERT_TRUE(fs::remove(deep, error)) << utf8_of(deep) << ": " << error.message();
}

}  // namespace
}  // namespace velgarin
