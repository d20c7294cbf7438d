// Each page's save changes exactly its values in every layout, and one that changes none
// writes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "document/write_edit.h"
#include "support/english.h"
#include "support/loaded_save.h"
#include "window/generals/general_pane.h"
#include "window/generals/save_general_edits.h"
#include "window/generals/skill_editing.h"
#include "window/party/party_values.h"
#include "window/rosters/roster.h"
#include "window/save_command.h"

namespace velgarin {
namespace {

using test::LoadedSave;
using Lines = std::vector<std::string>;

// Rows are matched by their exact text and the loop runs to the end, so of two equal rows the
// later one ends up selected, and with no match the selection stays as it was. The callers then
// call the add or replace handler themselves.
void pick(MemoryListBox& pool, const std::string& name) {
    for (int i = 0; i < pool.count(); ++i) {
        if (pool.text(i) == name)
            pool.select(i);
    }
}

Lines english_lines(const std::vector<Message>& lines) {
    Lines texts;
    for (const Message& line : lines)
        texts.push_back(english(line));
    return texts;
}

// `save` both makes the edit and saves it, returning the status of that save. `expected` holds the
// English change lines in the order they are reported.
struct PageSave {
    const char* what;
    std::function<Status(LoadedSave&)> save;
    Lines expected;
};

const PageSave kPartyPageEdits[] = {
    {"gold",
     [](LoadedSave& save) {
         // The save is handed the state and not the window, so the handler must carry the typed
         // text over first; without it the 5 would stay in the box.
         save.window.gold.set_text("5");
         on_party_value_changed(save.state, PartyValue::gold, save.controls());
         return save_party_values(save.state);
     },
     {"gold: 300 -> 5"}},
    {"team",
     [](LoadedSave& save) {
         // One more team member also raises the number of battle members, so a single click
         // reports two changes.
         pick(save.window.team_pool, "孔明");
         (void)on_roster_add_clicked(save.state, Roster::team, save.controls());
         return save_roster(save.state, Roster::team);
     },
     {"team: + 孔明", "battle members: 3 -> 4"}},
    {"office",
     [](LoadedSave& save) {
         pick(save.window.office_pool, "邓艾");
         (void)on_roster_add_clicked(save.state, Roster::office, save.controls());
         return save_roster(save.state, Roster::office);
     },
     {"office: + 邓艾"}},
    {"a team member replaced",
     [](LoadedSave& save) {
         // Row 1 is the second member, reported as team 2 because the report counts from one. A
         // replacement keeps the team's size, so no battle members line follows.
         save.window.team.select(1);
         pick(save.window.team_pool, "邓艾");
         (void)on_roster_replace_clicked(save.state, Roster::team, save.controls());
         return save_roster(save.state, Roster::team);
     },
     {"team 2: 关羽 -> 邓艾"}},
    {"unlock",
     [](LoadedSave& save) { return unlock_restricted_generals(save.state); },
     {"generals kept from joining: 3 unlocked", "generals kept from leaving: 1 unlocked"}},
};

// Five edits on four fixtures make twenty separate loads. The expected lines do not vary by
// fixture, so all four must start from the same values, such as 300 gold.
TEST(SaveChanges, EachPageChangesExactlyItsValuesInEveryLayout) {
    for (const char* fixture :
         {"standard.sav", "two_streams.sav", "empty_name.sav", "party_first.sav"}) {
        for (const PageSave& edit : kPartyPageEdits) {
            SCOPED_TRACE(std::string(fixture) + " " + edit.what);
            LoadedSave save(fixture);
            // A dry run still fills last_save_changes, so the report can be checked while the file
            // must keep its bytes.
            save.state.dry_run = true;
            const Bytes before = test::read_file(save.path);
            const Status status = edit.save(save);
            EXPECT_TRUE(status.ok()) << status.reason();
            EXPECT_EQ(english_lines(save.state.last_save_changes), edit.expected);
            EXPECT_EQ(test::read_file(save.path), before) << "a dry run wrote";
        }
    }
}

TEST(SaveChanges, AGeneralEditNamesTheGeneralAndTheField) {
    LoadedSave save("standard.sav");
    // No general is selected first: the one shown after loading is 刘备, so all three edits go to
    // him. Bonus box 5 is his 攻.
    save.window.bonuses[5].set_text("9");
    on_bonus_changed(save.state.pages.generals, 5, save.controls());
    save.window.equipment[0].select(3);
    on_equipment_selected(save.state.pages.generals, 0, save.controls());
    save.window.skill_pool.select(3);
    ASSERT_TRUE(on_add_skill_clicked(save.state, save.controls()).ok());
    ASSERT_TRUE(save_general_edits(save.state).ok());
    // The weapon's name is read from the box row that was selected, so the expected line follows
    // the catalogue instead of repeating a name from it.
    const std::string weapon = save.window.equipment[0].text(3);
    EXPECT_EQ(english_lines(save.state.last_save_changes),
              (Lines{"刘备 攻: 100 -> 9", "刘备 兵: 短剑·锻 -> " + weapon,
                     "刘备 skills: + " + save.window.skill_pool.text(3)}));
    EXPECT_EQ(render(save.state.last_save_changes.front(), Language::chinese), "刘备 攻: 100 -> 9");
}

TEST(SaveChanges, AnEditThatChangesNoValueWritesNothing) {
    LoadedSave save("standard.sav");
    ASSERT_TRUE(unlock_restricted_generals(save.state).ok());
    ASSERT_TRUE(save.reload().ok());
    // The time is kept beside the bytes because writing identical bytes would pass the content
    // comparison and show only here.
    const auto written_before = std::filesystem::last_write_time(save.path);
    const Bytes before = test::read_file(save.path);
    // Every lock is lifted already: the elements are rewritten as the same values.
    const Status status = unlock_restricted_generals(save.state);
    ASSERT_TRUE(status.ok()) << status.reason();
    EXPECT_TRUE(save.state.last_save_changes.empty());
    EXPECT_FALSE(save.state.reload_pending);
    EXPECT_EQ(test::read_file(save.path), before);
    EXPECT_EQ(std::filesystem::last_write_time(save.path), written_before);
}

// `velgarin saves\x.sav` from a command line: the save is shown and kept by its whole path,
// and its page's save reaches that file though the current folder is another by then.
TEST(SaveChanges, ASaveOpenedByARelativeNameIsKeptByItsWholePath) {
    namespace fs = std::filesystem;
    test::TempDir dir;
    const fs::path save = dir.copy_fixture("standard.sav");
    const Bytes before = test::read_file(save);
    // The current folder belongs to the whole process, so the starting one is remembered and put
    // back after the save.
    const fs::path started_in = fs::current_path();
    fs::create_directory(dir.path() / "elsewhere");
    ProgramState state;
    MemoryWindow window;
    // From the parent folder, the temporary folder's name followed by the file name is a valid
    // relative path, and that is what the dialog answers with.
    fs::current_path(dir.path().parent_path());
    window.open_dialog.answer_with(utf8_of(dir.path().filename() / save.filename()));
    const std::optional<std::string> picked =
        open_save(state, CatalogueSource::builtin(), window.controls());
    // From here the relative name would lead to another place, so the checks and the save below
    // succeed only if open_save returned the whole path.
    fs::current_path(dir.path() / "elsewhere");
    ASSERT_TRUE(picked);
    EXPECT_EQ(path_from_utf8(*picked), save);
    state.chosen_file = *picked;
    take_load(state, read_for_pages(state.chosen_file, state.catalogue));
    render_pages(state, window.controls());
    EXPECT_EQ(window.save_path.text(), utf8_of(save));
    window.gold.set_text("5");
    on_party_value_changed(state, PartyValue::gold, window.controls());
    const Status saved = save_party_values(state);
    fs::current_path(started_in);
    ASSERT_TRUE(saved.ok()) << saved.reason();
    EXPECT_NE(test::read_file(save), before);
}

}  // namespace
}  // namespace velgarin
