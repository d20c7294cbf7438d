#include <gtest/gtest.h>

#include <functional>

#include "pages/generals/general_pane.h"
#include "pages/generals/save_general_edits.h"
#include "pages/page_regions.h"
#include "pages/party/party_values.h"
#include "pages/rosters/roster.h"
#include "pages/rosters/unlock.h"
#include "pages/save_command.h"
#include "support/loaded_save.h"

namespace velgarin {
namespace {

using test::LoadedSave;
using Lines = std::vector<std::string>;

void pick(MemoryListBox& pool, const std::string& name) {
    for (int i = 0; i < pool.count(); ++i) {
        if (pool.text(i) == name) pool.select(i);
    }
}

struct PageEdit {
    const char* what;
    std::function<Status(LoadedSave&)> save;
    Lines expected;
};

const PageEdit kPartyPageEdits[] = {
    {"gold",
     [](LoadedSave& save) {
         save.window.gold.set_text("5");
         return save_party_values(save.state, save.controls());
     },
     {"Game_Party @gold: 300 -> 5"}},
    {"team",
     [](LoadedSave& save) {
         pick(save.window.team_pool, "孔明");
         (void)on_roster_add_clicked(save.state, Roster::team, save.controls());
         return save_roster(save.state, Roster::team, save.controls());
     },
     {"Game_Party @actors.size: 3 -> 4", "Game_Party @initialize_battle_members.size: 3 -> 4",
      "Game_Party @actors[3]: (none) -> 23", "Game_Party @initialize_battle_members[3]: (none) -> link to Hash"}},
    {"office",
     [](LoadedSave& save) {
         pick(save.window.office_pool, "邓艾");
         (void)on_roster_add_clicked(save.state, Roster::office, save.controls());
         return save_roster(save.state, Roster::office, save.controls());
     },
     {"Game_Party @actors2.size: 4 -> 5", "Game_Party @actors2[4]: (none) -> 214"}},
    {"unlock", [](LoadedSave& save) { return unlock_restricted_generals(save.state); },
     {"Game_Party @cant_join_actors[0]: 20 -> 1", "Game_Party @cant_join_actors[1]: 33 -> 1",
      "Game_Party @cant_join_actors[2]: 45 -> 1", "Game_Party @cant_remove_actors[0]: 2 -> 1"}},
};

TEST(SaveChanges, EachPageChangesExactlyItsValuesInEveryLayout) {
    for (const char* fixture : {"standard.sav", "two_streams.sav", "empty_name.sav", "party_first.sav"}) {
        for (const PageEdit& edit : kPartyPageEdits) {
            LoadedSave save(fixture);
            save.state.dry_run = true;
            const Bytes before = test::read_file(save.path);
            const Status status = edit.save(save);
            ASSERT_TRUE(status.ok()) << fixture << " " << edit.what << ": " << status.reason();
            EXPECT_EQ(save.state.last_save_changes, edit.expected) << fixture << " " << edit.what;
            EXPECT_EQ(test::read_file(save.path), before) << "a dry run wrote " << fixture;
        }
    }
}

TEST(SaveChanges, AGeneralEditNamesTheGeneral) {
    LoadedSave save("empty_name.sav");
    save.window.attributes[5].set_text("9");
    on_bonus_changed(save.state.generals, 5, save.controls());
    ASSERT_TRUE(save_general_edits(save.state).written.ok());
    EXPECT_EQ(save.state.last_save_changes, Lines{"Game_Actor(id 5 赵云) @params[7]: 0 -> 9"});
}

TEST(SaveChanges, APatchThatStraysOutsideItsPageIsRefused) {
    LoadedSave save("standard.sav");
    const Bytes before = test::read_file(save.path);
    // One byte short of the formation office: the team's last member.
    const Position stray = *save.state.markers[Marker::actors2] - 3;
    const Status status = save_page(
        save.state, [&] { return Result<std::vector<Splice>>(std::vector<Splice>{{stray, 1, Bytes{0x0A}}}); },
        [&](const std::vector<Splice>&) { return office_regions(save.state.markers); });
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.reason().find("Game_Party @actors[2]: 4 -> 5"), std::string::npos) << status.reason();
    EXPECT_EQ(test::read_file(save.path), before);
}

}  // namespace
}  // namespace velgarin
