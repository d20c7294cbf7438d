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

    std::filesystem::copy_file(test::fixture_path("gold_large.sav"), save.path,
                               std::filesystem::copy_options::overwrite_existing);  // the game saved
    EXPECT_TRUE(versions_of_open_save(save.state).file_newer);
    EXPECT_NE(version_list_heading(save.state, versions_of_open_save(save.state)).find("游戏保存了吗"),
              std::string::npos);

    // Another save moves the versions shown on: the one chosen is still the one restored.
    save.reopen();
    save_gold(save, "1003");
    const actions::WindowReply restored = restore_chosen_version(save.state, list.versions[0], kYes);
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

}  // namespace
}  // namespace velgarin
