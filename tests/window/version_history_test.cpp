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

// The list tells when the game saved after the pages were read, and a version that moved
// while the list was open is never restored in its place.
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

    // Another save makes the shown second version the third.
    save.reopen();
    save_gold(save, "1003");
    const actions::WindowReply moved =
        restore_chosen_version(save.state, 2, list.versions[1], kYes);
    ASSERT_TRUE(moved.message);
    EXPECT_EQ(moved.message->text, &window_text("window.version-gone"));
    EXPECT_FALSE(moved.reload);

    list = versions_of_open_save(save.state);
    const actions::WindowReply restored =
        restore_chosen_version(save.state, 2, list.versions[1], kYes);
    EXPECT_TRUE(restored.reload);
    ASSERT_TRUE(save.reload());
    EXPECT_EQ(save.state.pages.party[0], "1001");
}

}  // namespace
}  // namespace velgarin
