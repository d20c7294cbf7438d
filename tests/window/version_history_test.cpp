// The history window: a truthful list, a restore of the version shown, and times in words.
#include "window/version_history.h"

#include <gtest/gtest.h>

#include "support/loaded_save.h"
#include "window/party/party_values.h"
#include "window/window_messages.h"

namespace velgarin {
namespace {

using test::LoadedSave;

void save_gold(LoadedSave& save, const std::string& gold) {
    save.window.gold.set_text(gold);
    save.state.pages.party[0] = gold;
    ASSERT_TRUE(save_party_values(save.state));
    ASSERT_TRUE(save.reload());
}

const AskUser kYes = [](const Message&) { return true; };

// The list tells when the game saved after the pages were read, and 恢复此版本 restores the
// version shown, wherever later saves moved it.
TEST(VersionHistory, TheListIsTruthfulAndARestoreHitsTheVersionShown) {
    LoadedSave save("standard.sav");
    save_gold(save, "1001");
    save_gold(save, "1002");
    VersionList list = versions_of_open_save(save.state);
    ASSERT_EQ(list.versions.size(), 2u);
    EXPECT_FALSE(list.file_newer);

    std::filesystem::copy_file(
        test::fixture_path("gold_large.sav"), save.path,
        std::filesystem::copy_options::overwrite_existing);  // the game saved
    EXPECT_TRUE(versions_of_open_save(save.state).file_newer);
    EXPECT_NE(
        version_list_heading(save.state, versions_of_open_save(save.state)).find("游戏保存了吗"),
        std::string::npos);

    // Another save moves the versions shown on: the one chosen is still the one restored.
    save.reopen();
    save_gold(save, "1003");
    const actions::WindowReply restored =
        restore_chosen_version(save.state, list.versions[0], kYes);
    EXPECT_TRUE(restored.reload);
    ASSERT_TRUE(save.reload());
    EXPECT_EQ(save.state.pages.party[0], "1001");

    // One the history no longer keeps is never swapped for another.
    std::filesystem::remove(list.versions[1].file);
    const actions::WindowReply gone = restore_chosen_version(save.state, list.versions[1], kYes);
    ASSERT_TRUE(gone.message);
    EXPECT_EQ(gone.message->text, &window_text("window.version-gone"));
    EXPECT_FALSE(gone.reload);
    EXPECT_EQ(test::read_file(save.path), test::read_file(list.versions[0].file));
}

// A version's time as a player reads it, beside a fixed now.
TEST(VersionHistory, TimesAreToldInWords) {
    const struct {
        const char* time;
        const char* now;
        const char* words;
    } rows[] = {
        {"2026-12-19T14:46:56", "2026-12-19T15:00:00", "今天 14:46"},
        {"2026-12-19T00:00:59", "2026-12-19T23:59:59", "今天 00:00"},
        {"2026-12-18T09:12:00", "2026-12-19T15:00:00", "昨天 09:12"},
        {"2026-12-17T23:59:59", "2026-12-19T15:00:00", "12月17日 23:59"},
        {"2026-01-05T08:03:00", "2026-12-19T15:00:00", "1月5日 08:03"},
        {"2025-12-18T09:12:00", "2026-12-19T15:00:00", "2025年12月18日 09:12"},
        {"2026-12-31T22:10:00", "2027-01-01T08:00:00", "昨天 22:10"},  // over the year's end
        {"2024-02-29T10:00:00", "2024-03-01T10:00:00", "昨天 10:00"},  // a leap day
        {"2026-03-01T10:00:00", "2026-03-02T10:00:00", "昨天 10:00"},
        {"2026-12-20T10:00:00", "2026-12-19T15:00:00", "12月20日 10:00"},  // the clock went back
        {"2026-12-19T14:46:56", "garbage", "2026-12-19T14:46:56"},
        {"20261219T144656", "2026-12-19T15:00:00", "20261219T144656"},
        {"2026-13-01T10:00:00", "2026-12-19T15:00:00", "2026-13-01T10:00:00"},
        {"2026-02-30T10:00:00", "2026-12-19T15:00:00", "2026-02-30T10:00:00"},
        {"2026-12-19T1x:46:56", "2026-12-19T15:00:00", "2026-12-19T1x:46:56"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(time_in_words(row.time, row.now), row.words) << row.time << " at " << row.now;
}

// The rows in words, a restore's summary too (the history file keeps its own form).
TEST(VersionHistory, RowsTellTheirTimesInWords) {
    const std::string now = "2026-12-19T15:00:00";
    const struct {
        const char* time;
        std::string summary;
        const char* row;
    } rows[] = {
        {"2026-12-19T14:46:56", "金钱: 1002 -> 1003", "今天 14:46    之后保存：金钱: 1002 -> 1003"},
        {"2026-12-19T14:46:56", restore_summary("2026-12-18T09:12:00"),
         "今天 14:46    之后恢复了 昨天 09:12 保留的版本"},
        {"2025-06-01T07:00:00", "", "2025年6月1日 07:00"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(version_row({{}, row.time, 1, row.summary}, now), row.row);
    EXPECT_EQ(restored_time(restore_summary("2026-12-18T09:12:00")), "2026-12-18T09:12:00");
    EXPECT_EQ(restored_time("gold: 300 -> 500"), std::nullopt);
}

// Both questions before a restore tell the version's time in words and that the file as it
// is now stays, kept as a version.
TEST(VersionHistory, TheRestoreQuestionsSayTheFileAsItIsNowIsKept) {
    LoadedSave save("standard.sav");
    save_gold(save, "1001");
    ASSERT_TRUE(save.state.last_written);
    const std::vector<SaveVersion> versions = versions_of_open_save(save.state).versions;
    ASSERT_EQ(versions.size(), 1u);
    const std::string when = time_in_words(versions[0].time, local_time_now());
    std::vector<std::string> asked;
    const AskUser no = [&](const Message& question) {
        asked.push_back(render(question, kWindowLanguage));
        return false;
    };
    EXPECT_FALSE(undo_last_save(save.state, no).reload);
    EXPECT_FALSE(restore_chosen_version(save.state, versions[0], no).reload);
    ASSERT_EQ(asked.size(), 2u);
    for (const std::string& question : asked) {
        EXPECT_NE(question.find("当前的文件也会先保留为一个版本"), std::string::npos) << question;
        EXPECT_NE(question.find(when), std::string::npos) << question;
        EXPECT_EQ(question.find(versions[0].time), std::string::npos) << question;
    }
    EXPECT_EQ(test::read_file(save.path), *save.state.last_written);  // declined: nothing back
}

}  // namespace
}  // namespace velgarin
