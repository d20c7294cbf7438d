// `history` and `restore`: the versions each save keeps, where they go, and what a killed or
// failed write leaves in them.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <pwd.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

#include "save/history.h"
#include "save/system_paths.h"
#include "support/test_files.h"

namespace velgarin {
namespace {

using test::quote;
using test::run_command;

// Each test keeps its history in a folder of its own, which the commands it runs inherit.
class History : public ::testing::Test {
  protected:
    void SetUp() override {
        test::set_environment("VELGARIN_HISTORY_DIR", (root.path() / "history").string());
    }

    test::CommandResult cli(const std::string& arguments) {
        return run_command(test::cli() + " " + arguments);
    }
    test::CommandResult set_gold(const std::filesystem::path& save, int gold,
                                 const std::string& more = "") {
        return cli("party " + quote(save) + " --gold " + std::to_string(gold) + more);
    }
    // The lines of `history SAVE`, split at the tabs.
    std::vector<std::vector<std::string>> history_of(const std::filesystem::path& save) {
        const auto result = cli("history " + quote(save));
        EXPECT_EQ(result.exit_code, 0) << result.errors;
        std::vector<std::vector<std::string>> lines;
        std::istringstream in(result.output);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> fields;
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, '\t');)
                fields.push_back(cell);
            lines.push_back(fields);
        }
        return lines;
    }

    test::TempDir root;
    test::TempDir saves;
    std::string before;
};

TEST_F(History, EverySaveKeepsTheVersionItReplacesAndRestoreBringsItBack) {
    const auto save = saves.copy_fixture("standard.sav");
    std::vector<Bytes> contents{test::read_file(save)};
    for (int gold : {1000, 2000, 3000}) {
        ASSERT_EQ(set_gold(save, gold).exit_code, 0);
        contents.push_back(test::read_file(save));
    }
    const auto lines = history_of(save);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0][0], "1");
    EXPECT_EQ(lines[0][2], std::to_string(contents[2].size()));
    EXPECT_EQ(lines[0][3], "gold: 2000 -> 3000");
    EXPECT_EQ(lines[2][3], "gold: 300 -> 1000");
    EXPECT_EQ(lines[0][1].size(), 19u) << "ISO 8601 time: " << lines[0][1];

    const auto restored = cli("restore " + quote(save));
    ASSERT_EQ(restored.exit_code, 0) << restored.errors;
    EXPECT_EQ(test::read_file(save), contents[2]);
    ASSERT_EQ(cli("restore " + quote(save) + " 4").exit_code, 0);
    EXPECT_EQ(test::read_file(save), contents[0]);
    // Each restore kept what it replaced: the newest version is the one before it.
    ASSERT_EQ(cli("restore " + quote(save)).exit_code, 0);
    EXPECT_EQ(test::read_file(save), contents[2]);
}

TEST_F(History, TheNewestTwentyAreKeptAndAnUnchangedFileOnlyOnce) {
    const auto save = saves.copy_fixture("standard.sav");
    for (int round = 1; round <= 21; ++round)
        ASSERT_EQ(set_gold(save, round).exit_code, 0);
    const auto lines = history_of(save);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.back()[3], "gold: 1 -> 2");

    // The user copies the first version back by hand: the next save keeps it only once.
    const auto other = saves.write("other.sav", test::fixture_bytes("standard.sav"));
    ASSERT_EQ(set_gold(other, 5).exit_code, 0);
    saves.write("other.sav", test::fixture_bytes("standard.sav"));
    ASSERT_EQ(set_gold(other, 6).exit_code, 0);
    EXPECT_EQ(history_of(other).size(), 1u);
}

TEST_F(History, AVersionThatCannotBeKeptRefusesTheSave) {
    const auto save = saves.copy_fixture("standard.sav");
    const Bytes before = test::read_file(save);
    const auto blocker = root.write("not-a-folder", Bytes{1});
    test::set_environment("VELGARIN_HISTORY_DIR", (blocker / "history").string());
    const auto refused = set_gold(save, 1000);
    EXPECT_EQ(refused.exit_code, 5) << refused.errors;
    EXPECT_NE(refused.errors.find("history"), std::string::npos) << refused.errors;
    EXPECT_EQ(refused.output, "");
    EXPECT_EQ(test::read_file(save), before);

    ASSERT_EQ(set_gold(save, 1000, " --no-history").exit_code, 0);
    EXPECT_NE(test::read_file(save), before);
}

TEST_F(History, SavesOfTheSameNameInTwoFoldersKeepTheirOwnHistories) {
    test::TempDir elsewhere;
    const auto first = saves.copy_fixture("standard.sav");
    const auto second = elsewhere.copy_fixture("standard.sav");
    ASSERT_EQ(set_gold(first, 1).exit_code, 0);
    ASSERT_EQ(set_gold(first, 2).exit_code, 0);
    ASSERT_EQ(set_gold(second, 3).exit_code, 0);
    EXPECT_EQ(history_of(first).size(), 2u);
    ASSERT_EQ(history_of(second).size(), 1u);
    EXPECT_EQ(history_of(second)[0][3], "gold: 300 -> 3");
    ASSERT_EQ(set_gold(second, 4, " --no-history").exit_code, 0);
    EXPECT_EQ(history_of(second).size(), 1u);
}

TEST_F(History, RestoringAVersionThatIsNotKeptWritesNothing) {
    const auto save = saves.copy_fixture("standard.sav");
    EXPECT_TRUE(history_of(save).empty());
    ASSERT_EQ(set_gold(save, 1000).exit_code, 0);
    const Bytes before = test::read_file(save);
    for (const char* n : {"2", "0"}) {
        const auto result = cli("restore " + quote(save) + " " + n);
        EXPECT_EQ(result.exit_code, 2) << n << ": " << result.errors;
        EXPECT_EQ(test::read_file(save), before) << n;
    }
}

TEST_F(History, AWriteThatFailsLeavesNoVersionClaimingItsChange) {
    const auto save = saves.copy_fixture("standard.sav");
    // A folder in place of the backup: the history is kept, then the write refused.
    std::filesystem::create_directory(save.string() + ".bak");
    std::filesystem::create_directory(save.string() + ".bak/in-the-way");
    const auto failed = set_gold(save, 5, " --backup");
    EXPECT_EQ(failed.exit_code, 5) << failed.errors;
    EXPECT_TRUE(history_of(save).empty());
    EXPECT_EQ(test::read_file(save), test::fixture_bytes("standard.sav"));
}

TEST_F(History, EmptyFilesAreNoVersionsAndSummariesAreLinesNotFiles) {
    const auto save = saves.copy_fixture("standard.sav");
    ASSERT_EQ(set_gold(save, 5).exit_code, 0);
    const auto listed = history_of(save);
    ASSERT_EQ(listed.size(), 1u);
    const std::filesystem::path folder =
        std::filesystem::directory_iterator(root.path() / "history")->path();
    // What a copy cut short by a power cut could have left, and a summary grown huge.
    std::ofstream(folder / "20000101T000000.000000.sav");
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".txt")
            std::ofstream(entry.path(), std::ios::app) << std::string(1 << 20, 'x');
    }
    const auto again = history_of(save);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_LE(again[0][3].size(), 1024u);
    // The next save clears the empty file away: it takes none of the twenty places.
    ASSERT_EQ(set_gold(save, 6).exit_code, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "20000101T000000.000000.sav"));
    EXPECT_EQ(history_of(save).size(), 2u);
}

// What a copy killed half-way left in the save's history folder goes with the next version.
TEST_F(History, TheNextVersionClearsWhatAKilledCopyLeft) {
    const auto save = saves.copy_fixture("standard.sav");
    ASSERT_EQ(set_gold(save, 5).exit_code, 0);
    const std::filesystem::path folder =
        std::filesystem::directory_iterator(root.path() / "history")->path();
    // No process has so large an id: the copy's writer is long gone.
    const auto left = folder / ".velgarin-999999999-abc123";
    std::ofstream(left) << "half a save";
    ASSERT_EQ(set_gold(save, 6).exit_code, 0);
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_EQ(history_of(save).size(), 2u);
}

// What a write killed between its steps leaves in the save's history, and what the next look
// makes of it: a version only where that write did replace the save, and none still a name
// of the save's own file, for the game's next write to change.
TEST_F(History, TheNextLookSettlesWhatAKilledWriteLeft) {
    namespace fs = std::filesystem;
    const std::string stamp = "29991231T000000.000000";
    const struct {
        const char* what;
        std::function<void(const fs::path& save, const fs::path& folder)> leave;
        std::size_t listed;
        std::size_t files;  // afterwards: each version with its summary, the settled one without
    } rows[] = {
        {"a version still a name of the save",
         [&](const fs::path& save, const fs::path& folder) {
             fs::create_hard_link(save, folder / (stamp + ".sav"));
         },
         1, 2},
        {"the pending version of a write that replaced the save",
         [&](const fs::path& save, const fs::path& folder) {
             fs::copy_file(test::fixture_path("standard.sav"),
                           folder / (stamp + ".for-" + *file_identity(save)));
         },
         2, 3},
        {"the pending version of a write that never did",
         [&](const fs::path&, const fs::path& folder) {
             fs::copy_file(test::fixture_path("standard.sav"), folder / (stamp + ".for-0-0"));
             std::ofstream(folder / (stamp + ".txt")) << "gold: 5 -> 6";
         },
         1, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        test::TempDir folder_of_save;
        const auto save = folder_of_save.copy_fixture("standard.sav");
        ASSERT_EQ(set_gold(save, 5).exit_code, 0);
        const fs::path folder = history_folder(save);
        row.leave(save, folder);
        for (int look = 1; look <= 2; ++look) {
            const auto lines = history_of(save);
            ASSERT_EQ(lines.size(), row.listed) << "look " << look;
            EXPECT_EQ(lines.back()[3], "gold: 300 -> 5");
            if (row.listed == 2) {
                EXPECT_EQ(lines.front()[1], "2999-12-31T00:00:00");
            }
        }
        std::size_t files = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            ++files;
            EXPECT_NE(file_identity(entry.path()), file_identity(save)) << entry.path();
#if !defined(_WIN32)
            EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write)
                << entry.path();
#endif
        }
        EXPECT_EQ(files, row.files);
    }
}

TEST_F(History, RestoreBringsBackADeletedSave) {
    const auto save = saves.copy_fixture("standard.sav");
    ASSERT_EQ(set_gold(save, 5).exit_code, 0);
    std::filesystem::remove(save);
    const auto restored = cli("restore " + quote(save));
    EXPECT_EQ(restored.exit_code, 0) << restored.errors;
    EXPECT_EQ(test::read_file(save), test::fixture_bytes("standard.sav"));
}

// A file restore cannot keep (here larger than any save) is left as it is: nothing is lost.
TEST_F(History, RestoreOverAFileItCannotKeepChangesNothing) {
    const auto save = saves.copy_fixture("standard.sav");
    ASSERT_EQ(set_gold(save, 5).exit_code, 0);
    std::filesystem::resize_file(save, 70u << 20);
    const auto restored = cli("restore " + quote(save));
    EXPECT_EQ(restored.exit_code, 3) << restored.errors;
    EXPECT_NE(restored.errors.find("not restored"), std::string::npos) << restored.errors;
    EXPECT_EQ(std::filesystem::file_size(save), 70u << 20);
    EXPECT_EQ(history_of(save).size(), 1u);
}

TEST_F(History, ALinkAndItsTargetShareOneHistory) {
    const auto save = saves.copy_fixture("standard.sav");
    const auto link = saves.path() / "link.sav";
    if (!test::make_symlink(save, link))
        GTEST_SKIP() << "this system makes no symbolic links here";
    ASSERT_EQ(set_gold(link, 5).exit_code, 0);
    EXPECT_EQ(history_of(save).size(), 1u);
}

// A variable of this process's environment set or removed for one test, then put back: the
// Windows build runs every test in one process.
class EnvironmentSetting {
  public:
    EnvironmentSetting(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* was = std::getenv(name))
            was_ = was;
        change(value);
    }
    ~EnvironmentSetting() { change(was_); }
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

  private:
    void change(const std::optional<std::string>& value) {
        if (value)
            test::set_environment(name_, *value);
        else
            test::unset_environment(name_);
    }
    const char* name_;
    std::optional<std::string> was_;
};

// The versions of the save named, one a file, in a history folder.
std::size_t versions_in(const std::filesystem::path& folder) {
    std::size_t versions = 0;
    std::error_code missing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, missing)) {
        if (entry.path().extension() == ".sav") {
            EXPECT_EQ(test::read_file(entry.path()), test::fixture_bytes("standard.sav"));
            ++versions;
        }
    }
    return versions;
}

#if defined(_WIN32)
// With no folder named for it, the history goes to the user's local data folder, the one
// %LOCALAPPDATA% names, where the system says it is; the test takes away what it added.
TEST_F(History, WithNoFolderNamedTheVersionsGoToTheUsersDataFolder) {
    const wchar_t* local = ::_wgetenv(L"LOCALAPPDATA");
    ASSERT_NE(local, nullptr);
    const std::filesystem::path history = std::filesystem::path(local) / "velgarin" / "history";
    const auto folders = [&] {
        std::set<std::filesystem::path> found;
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator(history, missing))
            found.insert(entry.path());
        return found;
    };
    const auto before = folders();
    const EnvironmentSetting no_folder_named("VELGARIN_HISTORY_DIR", std::nullopt);
    test::TempDir folder;
    const auto result = set_gold(folder.copy_fixture("standard.sav"), 5);
    EXPECT_EQ(result.exit_code, 0) << result.errors;
    std::vector<std::filesystem::path> added;
    for (const auto& path : folders()) {
        if (!before.contains(path))
            added.push_back(path);
    }
    ASSERT_EQ(added.size(), 1u) << "history folders added in " << history.string();
    EXPECT_EQ(versions_in(added.front()), 1u);
    std::filesystem::remove_all(added.front());
}
#else
// With no folder named for it, the history goes where the user's own data lives, and never
// into the folder the command runs in, where a relative $HOME or $XDG_DATA_HOME would put
// it: the home is then the user database's, where the test takes away what it added.
TEST_F(History, WithNoFolderNamedTheVersionsGoToTheUsersDataFolder) {
    namespace fs = std::filesystem;
    const fs::path home = root.path() / "home";
    const fs::path other_home = root.path() / "other-home";
    const fs::path data = root.path() / "data";
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    const fs::path database_home = user->pw_dir;
    const struct {
        const char* what;
        std::optional<std::string> data_home;
        fs::path home;
        fs::path expected;
    } rows[] = {
        {"$XDG_DATA_HOME", data.string(), home, data / "velgarin" / "history"},
        {"~/.local/share", std::nullopt, home, home / ".local" / "share" / "velgarin" / "history"},
        {"a relative $XDG_DATA_HOME, ignored", std::string("relative"), other_home,
         other_home / ".local" / "share" / "velgarin" / "history"},
        {"a relative $HOME, ignored", std::nullopt, "relative-home",
         database_home / ".local" / "share" / "velgarin" / "history"},
    };
    const EnvironmentSetting no_folder_named("VELGARIN_HISTORY_DIR", std::nullopt);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const EnvironmentSetting home_folder("HOME", row.home.string());
        const EnvironmentSetting data_home("XDG_DATA_HOME", row.data_home);
        // What the history holds already, and the first of its folders that is not there.
        std::set<fs::path> there;
        std::error_code missing;
        for (const auto& entry : fs::directory_iterator(row.expected, missing))
            there.insert(entry.path());
        fs::path made;
        for (fs::path at = row.expected; !fs::exists(at); at = at.parent_path())
            made = at;
        test::TempDir folder;
        folder.copy_fixture("standard.sav");
        const auto result = run_command("cd " + quote(folder.path()) + " && " + test::cli() +
                                        " party standard.sav --gold 5");
        EXPECT_EQ(result.exit_code, 0) << result.errors;
        EXPECT_EQ(folder.entry_count(), 1u) << "the history went into the game's folder";
        std::size_t versions = 0;
        for (const auto& entry : fs::directory_iterator(row.expected, missing)) {
            if (!there.contains(entry.path())) {
                versions += versions_in(entry.path());
                fs::remove_all(entry.path());
            }
        }
        EXPECT_EQ(versions, 1u) << "versions in " << row.expected.string();
        if (!made.empty())
            fs::remove_all(made, missing);
    }
}

// The history is the user's own: the folders it makes are 0700 and every file in them 0600,
// while a folder the user named keeps the mode it has.
TEST_F(History, MakesItsFoldersAndFilesPrivateAndLeavesTheNamedFolderAlone) {
    namespace fs = std::filesystem;
    const fs::path named = root.path() / "shared";
    fs::create_directory(named);
    fs::permissions(named, fs::perms::all | fs::perms::sticky_bit, fs::perm_options::replace);
    const EnvironmentSetting folder("VELGARIN_HISTORY_DIR", named.string());
    test::TempDir saves;
    const auto save = saves.copy_fixture("standard.sav");
    ASSERT_EQ(set_gold(save, 5).exit_code, 0);
    EXPECT_EQ(fs::status(named).permissions(), fs::perms::all | fs::perms::sticky_bit);
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(named)) {
        const fs::perms mode = entry.status().permissions();
        if (entry.is_directory()) {
            EXPECT_EQ(mode, fs::perms::owner_all) << entry.path();
        } else {
            EXPECT_EQ(mode, fs::perms::owner_read | fs::perms::owner_write) << entry.path();
            ++files;
        }
    }
    EXPECT_EQ(files, 2u) << "the version and its summary";
}
#endif

}  // namespace
}  // namespace velgarin
