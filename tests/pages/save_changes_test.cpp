/*
 * Carries page edits through to saving and checks the reported list of value changes, the file's
 * bytes, or both. The page functions are driven in the window's order: set a control, run its
 * handler where there is one, then save. Other tests hand save_page a PageEdit built by hand,
 * which pairs byte patches with the values they are meant to produce, so that the two can be made
 * to disagree. Each case loads its own save, because an edit stays in the state it was made in.
 */
#include <gtest/gtest.h>

#include <functional>

#include "pages/generals/general_pane.h"
#include "pages/generals/save_general_edits.h"
#include "pages/party/party_values.h"
#include "pages/rosters/roster.h"
#include "pages/rosters/unlock.h"
#include "pages/save_command.h"
#include "support/loaded_save.h"

namespace velgarin {
namespace {

using test::LoadedSave;
using Lines = std::vector<std::string>;

// Selects by name, so the rows need not know pool positions. A name that is not in the pool leaves
// the selection as it was, and with duplicates the last match wins because the loop runs on.
void pick(MemoryListBox& pool, const std::string& name) {
    for (int i = 0; i < pool.count(); ++i) {
        if (pool.text(i) == name)
            pool.select(i);
    }
}

// The expected lines are compared as a whole list, so a missing line, an extra one or a different
// order fails the row.
struct PageSave {
    const char* what;
    std::function<Status(LoadedSave&)> save;
    Lines expected;
};

// Growing an array reports its new size and then the new element. Adding to the team grows two
// arrays, the ids and the battle members, while the office grows one. Unlocking overwrites ids
// with 1 in place, so no size line appears.
const PageSave kPartyPageEdits[] = {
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
     {"Game_Party @actors.size: 3 -> 4", "Game_Party @actors[3]: (none) -> 23",
      "Game_Party @initialize_battle_members.size: 3 -> 4",
      "Game_Party @initialize_battle_members[3]: (none) -> link to Hash"}},
    {"office",
     [](LoadedSave& save) {
         pick(save.window.office_pool, "邓艾");
         (void)on_roster_add_clicked(save.state, Roster::office, save.controls());
         return save_roster(save.state, Roster::office, save.controls());
     },
     {"Game_Party @actors2.size: 4 -> 5", "Game_Party @actors2[4]: (none) -> 214"}},
    {"unlock",
     [](LoadedSave& save) { return unlock_restricted_generals(save.state); },
     {"Game_Party @cant_join_actors[0]: 20 -> 1", "Game_Party @cant_join_actors[1]: 33 -> 1",
      "Game_Party @cant_join_actors[2]: 45 -> 1", "Game_Party @cant_remove_actors[0]: 2 -> 1"}},
};

TEST(SaveChanges, EachPageChangesExactlyItsValuesInEveryLayout) {
    for (const char* fixture :
         {"standard.sav", "two_streams.sav", "empty_name.sav", "party_first.sav"}) {
        for (const PageSave& edit : kPartyPageEdits) {
            LoadedSave save(fixture);
            // The change list is still worked out in a dry run, which lets the test compare it
            // while the file must stay byte for byte the same.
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
    // save_general_edits gets no controls, so this handler has to bring the typed text into the
    // state first. The column number is not the index in the save: column 5 ends up in params[7].
    on_bonus_changed(save.state.generals, 5, save.controls());
    ASSERT_TRUE(save_general_edits(save.state).written.ok());
    EXPECT_EQ(save.state.last_save_changes, Lines{"Game_Actor(id 5 赵云) @params[7]: 0 -> 9"});
}

// Saves held to what they mean: each row's patch and intent, and what the refusal names.
TEST(SaveChanges, AChangeTheEditDidNotMeanOrAnEditThatDidNotHappenIsRefused) {
    // Edits are functions of the marker table because their positions are known only once a save
    // is loaded.
    struct Row {
        const char* what;
        std::function<PageEdit(const MarkerTable&)> edit;
        const char* named;
    };
    // The team's last member (4) stands one byte short of the formation office's name; gold's
    // code (02 2C 01) six bytes after its own.
    const auto team_last = [](const MarkerTable& m) { return *m[Marker::actors2] - 3; };
    const auto gold = [](const MarkerTable& m) { return *m[Marker::gold] + 6; };
    const auto gold_key = [](const MarkerTable& m) {
        return ValueKey{*m[Marker::gold] + 4, kItself};
    };
    const Row rows[] = {
        {"a change nobody asked for",
         [&](const MarkerTable& m) {
             return PageEdit{{{team_last(m), 1, Bytes{0x0A}}}, {}};
         },
         "the edit would also change Game_Party @actors[2]: 4 -> 5"},
        {"an edit that does not happen",
         [&](const MarkerTable& m) {
             return PageEdit{{}, {{gold_key(m), integer_leaf(5), "@gold"}}};
         },
         "the edit of @gold to 5 would not reach the save"},
        {"an edit to another value",
         [&](const MarkerTable& m) {
             // 0x0B stands for 6 while the intent says 5, so the patch hits the right field with
             // the wrong value.
             return PageEdit{{{gold(m), 3, Bytes{0x0B}}},
                             {{gold_key(m), integer_leaf(5), "@gold"}}};
         },
         "the edit would write Game_Party @gold: 300 -> 6 where @gold should become 5"},
        {"the meant change and one more",
         [&](const MarkerTable& m) {
             // The gold half is correct on its own; meeting the intent must not excuse the second
             // patch.
             return PageEdit{{{gold(m), 3, Bytes{0x0A}}, {team_last(m), 1, Bytes{0x0A}}},
                             {{gold_key(m), integer_leaf(5), "@gold"}}};
         },
         "Game_Party @actors[2]: 4 -> 5"},
    };
    for (const Row& row : rows) {
        LoadedSave save("standard.sav");
        const Bytes before = test::read_file(save.path);
        const Status status =
            save_page(save.state, [&] { return Result<PageEdit>(row.edit(save.state.markers)); });
        ASSERT_FALSE(status.ok()) << row.what;
        EXPECT_NE(status.reason().find(row.named), std::string::npos)
            << row.what << ": " << status.reason();
        EXPECT_EQ(test::read_file(save.path), before) << row.what;
    }
}

TEST(SaveChanges, AnEditThatChangesNoValueWritesNothing) {
    LoadedSave save("gold_non_minimal.sav");
    const Position gold = *save.state.markers[Marker::gold] + 6;
    // Comparing bytes cannot show a rewrite with identical content, but the write time can.
    const auto written_before = std::filesystem::last_write_time(save.path);
    const Bytes before = test::read_file(save.path);
    // 214 stored as 02 D6 00 rewritten in Ruby's own form: the same value.
    const Status status = save_page(save.state, [&] {
        // Three bytes become two, so the patched image is shorter even though 0xD6 still reads as
        // 214. The intent list is empty because no value is meant to change.
        return Result<PageEdit>(PageEdit{{{gold, 3, Bytes{0x01, 0xD6}}}, {}});
    });
    ASSERT_TRUE(status.ok()) << status.reason();
    EXPECT_TRUE(save.state.last_save_changes.empty());
    EXPECT_FALSE(save.state.reload_pending);
    EXPECT_EQ(test::read_file(save.path), before);
    EXPECT_EQ(std::filesystem::last_write_time(save.path), written_before);
}

}  // namespace
}  // namespace velgarin
