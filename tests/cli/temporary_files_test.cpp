// What the commands create and delete beside a save: nothing for a read, only their own
// leftovers for an edit, and room for the longest name.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace velgarin
