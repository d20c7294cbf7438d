// The 队伍 and 编成所 pages: adds, replaces and Delete under their rules, notes on picks the
// game may not take, and the unlock.
#include "window/rosters/roster.h"

#include <gtest/gtest.h>

#include "document/check_edit.h"
#include "document/write_edit.h"
#include "support/english.h"
#include "support/loaded_save.h"
#include "window/save_command.h"
#include "window/window_actions.h"

namespace velgarin {
namespace {

using test::LoadedSave;
using Changes = std::map<std::string, std::string>;

// Paths in the expected changes start with this; a list adds its index or .size, as in
// "stream0[4].@actors[7]".
const std::string kParty = "stream0[4]";

// Finds the first entry whose shown text equals the name exactly, so a test picks a general by
// name and not by a place in the pool that could shift. Returns -1 for a name that is not there,
// the value that elsewhere stands for no selection.
int pool_entry(const MemoryListBox& pool, const std::string& name) {
    for (int i = 0; i < pool.count(); ++i) {
        if (pool.text(i) == name)
            return i;
    }
    return -1;
}

TEST(Rosters, ListTheMembersWithTheirActorIds) {
    const LoadedSave save("standard.sav");
    EXPECT_EQ(save.window.team.items(),
              (std::vector<ListItem>{{"刘备", 2}, {"关羽", 3}, {"张飞", 4}}));
    EXPECT_EQ(save.window.team_count.text(), "3");
    EXPECT_EQ(save.window.office.count(), 4);
    EXPECT_EQ(save.window.office.items().back(), (ListItem{"李进", 10}));
    EXPECT_EQ(save.window.office_count.text(), "4");

    // These ids lie on both sides of Marshal's one-byte limit: 122 is the largest integer it
    // stores in a single byte, while 214 and 215 take a length byte and a value byte. Ids without
    // a known name are shown as 未知 with the number.
    const LoadedSave high("high_ids.sav");
    EXPECT_EQ(high.window.team.items(),
              (std::vector<ListItem>{{"邓艾", 214}, {"未知（118）", 118}, {"未知（122）", 122}}));
    EXPECT_EQ(high.window.office.items(), (std::vector<ListItem>{{"文鸯", 215}}));

    const LoadedSave empty("empty_team.sav");
    EXPECT_EQ(empty.window.team_count.text(), "0");
    EXPECT_EQ(empty.window.team.count(), 0);
}

TEST(Rosters, SavedUnchangedTheFileStaysTheSame) {
    for (const char* fixture : {"standard.sav", "high_ids.sav", "full_team.sav"}) {
        for (Roster roster : {Roster::team, Roster::office}) {
            SCOPED_TRACE(std::string(fixture) + (roster == Roster::team ? " team" : " office"));
            LoadedSave save(fixture);
            // Bytes are compared and not Ruby's reading, so a list written again with the same ids
            // in another form would fail too.
            const Bytes before = test::read_file(save.path);
            const Status status = save_roster(save.state, roster);
            EXPECT_TRUE(status.ok()) << status.reason();
            EXPECT_EQ(test::read_file(save.path), before);
        }
    }
}

TEST(Rosters, AnEmptyTeamSavedUnchangedWritesNothing) {
    LoadedSave save("empty_team.sav");
    // The plan is checked before the save: both of its parts have to be empty, so the unchanged
    // file further down is not the result of an edit planned and then dropped. An unchanged empty
    // team is accepted, although Delete refuses to take away a last member.
    const Result<PlannedEdit> plan =
        plan_edit(save.state.document, roster_page_edit(save.state, Roster::team));
    ASSERT_TRUE(plan.ok()) << plan.reason();
    EXPECT_TRUE(plan.value().splices.empty());
    EXPECT_TRUE(plan.value().intent.empty());
    const Bytes before = test::read_file(save.path);
    ASSERT_TRUE(save_roster(save.state, Roster::team).ok());
    EXPECT_EQ(test::read_file(save.path), before);
}

TEST(Rosters, TheAddButtonStopsAtItsLimitButADoubleClickDoesNot) {
    LoadedSave save("full_team.sav");
    // 孔明 is a valid pick, as the double-click below shows, so the refusal comes from the team
    // already having 7 members.
    save.window.team_pool.select(pool_entry(save.window.team_pool, "孔明"));
    const Status refused = on_roster_add_clicked(save.state, Roster::team, save.controls());
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.reason().find("7"), std::string::npos);
    EXPECT_EQ(save.window.team.count(), 7);
    // With no member selected the double-click appends; with one selected it would replace that
    // member.
    ASSERT_TRUE(on_roster_pool_double_clicked(save.state, Roster::team, save.controls()).ok());
    EXPECT_EQ(save.window.team_count.text(), "8");

    const auto before = test::describe_save(save.path);
    ASSERT_TRUE(save_roster(save.state, Roster::team).ok());
    const auto changes = test::differences(before, test::describe_save(save.path));
    // An eighth member grows two lists: @actors gets id 23 at index 7, and
    // @initialize_battle_members has to grow from 7 to 8 with it.
    EXPECT_EQ(changes.at(kParty + ".@actors.size"), "7 -> 8");
    EXPECT_EQ(changes.at(kParty + ".@actors[7]"), "(none) -> 23");
    EXPECT_EQ(changes.at(kParty + ".@initialize_battle_members.size"), "7 -> 8");

    // Filler entries go straight into the list box until it holds 60; counting up from 1000 gives
    // each its own code.
    for (int code = 1000; save.window.office.count() < 60; ++code)
        save.window.office.append("?", code);
    save.window.office_pool.select(0);
    EXPECT_FALSE(on_roster_add_clicked(save.state, Roster::office, save.controls()).ok());
}

TEST(Rosters, PicksReplaceTheSelectedMemberAndRefuseDuplicates) {
    LoadedSave save("standard.sav");
    save.window.team.select(1);
    save.window.team_pool.select(pool_entry(save.window.team_pool, "刘备"));
    // 刘备 already stands at entry 0, so putting him over entry 1 would list him twice. The replace
    // button and the double-click must both refuse.
    EXPECT_FALSE(on_roster_replace_clicked(save.state, Roster::team, save.controls()).ok());
    EXPECT_FALSE(on_roster_pool_double_clicked(save.state, Roster::team, save.controls()).ok());
    save.window.team_pool.select(pool_entry(save.window.team_pool, "文鸯"));
    // Entry 1 is still selected after the refusals, so this double-click replaces it: 关羽 (3) gives
    // way to 文鸯 (215) and the count stays 3.
    ASSERT_TRUE(on_roster_pool_double_clicked(save.state, Roster::team, save.controls()).ok());
    EXPECT_EQ(save.window.team.items()[1], (ListItem{"文鸯", 215}));
    EXPECT_EQ(save.window.team_count.text(), "3");

    const auto before = test::describe_save(save.path);
    ASSERT_TRUE(save_roster(save.state, Roster::team).ok());
    // A replacement keeps the length, so no .size entry is expected and @initialize_battle_members
    // stays as it was.
    EXPECT_EQ(test::differences(before, test::describe_save(save.path)),
              (Changes{{kParty + ".@actors[1]", "3 -> 215"}}));
}

TEST(Rosters, TheOfficeSaveTouchesNothingElse) {
    LoadedSave save("high_ids.sav");
    save.window.office_pool.select(pool_entry(save.window.office_pool, "刘备"));
    ASSERT_TRUE(on_roster_add_clicked(save.state, Roster::office, save.controls()).ok());
    const auto before = test::describe_save(save.path);
    ASSERT_TRUE(save_roster(save.state, Roster::office).ok());
    // The map is the complete difference, so a change to the team or to a lock list would fail
    // here.
    EXPECT_EQ(
        test::differences(before, test::describe_save(save.path)),
        (Changes{{kParty + ".@actors2.size", "1 -> 2"}, {kParty + ".@actors2[1]", "(none) -> 2"}}));
}

// The office is the party's own @actors2, whatever follows it; the unlock needs both lists.
TEST(Rosters, APartyWithoutALockListRefusesOnlyTheUnlock) {
    LoadedSave save("missing_markers.sav");
    EXPECT_EQ(save.window.office.count(), 4);
    const Bytes before = test::read_file(save.path);
    const Status unlock = unlock_restricted_generals(save.state);
    ASSERT_FALSE(unlock.ok());
    EXPECT_NE(unlock.reason().find("@cant_remove_actors"), std::string::npos) << unlock.reason();
    // The unlock is refused as a whole: the ids in @cant_join_actors must not be changed when
    // @cant_remove_actors cannot be found.
    EXPECT_EQ(test::read_file(save.path), before);
    EXPECT_EQ(save.window.team.count(), 3);
    EXPECT_TRUE(save_roster(save.state, Roster::team).ok());
    EXPECT_TRUE(save_roster(save.state, Roster::office).ok());
}

TEST(Rosters, NothingHappensBeforeASaveIsOpen) {
    ProgramState state;
    MemoryWindow window;
    // The pool has a selected entry, so the refusals below cannot be for want of a pick; what is
    // lacking is an open save.
    window.team_pool.append("刘备", 7);
    window.team_pool.select(0);
    EXPECT_FALSE(on_roster_add_clicked(state, Roster::team, window.controls()).ok());
    EXPECT_FALSE(on_roster_pool_double_clicked(state, Roster::team, window.controls()).ok());
    EXPECT_FALSE(save_roster(state, Roster::team).ok());
    EXPECT_EQ(window.team.count(), 0);
}

// Delete on the selected member, again and again: each row says what the list holds after the
// removals that worked and why the last one was refused, if it was.
TEST(Rosters, DeleteTakesAMemberAwayAsTheRulesAllow) {
    // Each entry counts in the list as the earlier removals left it. The high_ids.sav row starts
    // from 214, 118, 122: entry 2 takes 122 away, entry 0 takes 214, and the third Delete is
    // refused because 118 is alone. The office has no such floor and can be emptied, 刘备 included.
    const struct {
        const char* fixture;
        Roster roster;
        std::vector<int> selected;  // the entry selected before each Delete; -1 for none
        std::vector<long long> left;
        const char* refusal;  // of the last Delete, or nothing
    } rows[] = {
        {"standard.sav", Roster::team, {1}, {2, 4}, nullptr},
        {"standard.sav", Roster::team, {0}, {2, 3, 4}, "刘备 stays in the team"},
        {"standard.sav", Roster::team, {-1}, {2, 3, 4}, "no general of the team is selected"},
        {"high_ids.sav", Roster::team, {2, 0, 0}, {118}, "the team's last member"},
        {"standard.sav", Roster::office, {0, 0, 0, 0}, {}, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.fixture) + " " + std::to_string(row.selected.size()));
        LoadedSave save(row.fixture);
        MemoryListBox& list = row.roster == Roster::team ? save.window.team : save.window.office;
        Status last = success();
        for (int entry : row.selected) {
            list.select(entry);
            // Later results overwrite earlier ones, but an earlier refusal would still show,
            // because the members left would not match the row.
            last = on_roster_delete(save.state, row.roster, save.controls());
        }
        // The page's ids and the list box both hold the roster, and a Delete has to change the two
        // together.
        EXPECT_EQ(save.state.pages.roster(row.roster), row.left);
        EXPECT_EQ(list.count(), static_cast<int>(row.left.size()));
        if (row.refusal) {
            ASSERT_FALSE(last.ok());
            EXPECT_NE(last.reason().find(row.refusal), std::string::npos) << last.reason();
        } else {
            EXPECT_TRUE(last.ok()) << last.reason();
        }
    }
}

// Renders the notes in the order the state holds them, so comparing the result also checks which
// note comes first.
std::vector<std::string> english_notes(const ProgramState& state) {
    std::vector<std::string> notes;
    for (const Message& note : state.notes)
        notes.push_back(english(note));
    return notes;
}

// Begins with a space because the general's name goes in front of it.
const std::string kOutsideOffice =
    " is not in the formation office, and only generals there count in the team";
// Builds the whole sentence, since here the name falls in the middle and not at the start.
std::string kept_from_joining(const std::string& general) {
    return "the story keeps " + general +
           " from joining (@cant_join_actors): the game may not take them until 解锁剧情限定武将";
}

// A pick the game may not take is taken all the same, and named: standard.sav's office holds
// 刘备 关羽 张飞 李进 and the story keeps 陈登 (45) from joining; high_ids.sav's team is 邓艾 (214,
// kept from joining) 118 122 and its office 文鸯 (215).
TEST(RosterNotes, APickTheGameMayNotTakeIsTakenAndNamed) {
    enum class Act { add, replace, double_click };
    // One action: pick names the general in the pool, and selected is the entry he takes over.
    // With -1 he is appended, as the size check in the loop expects.
    struct Step {
        Roster roster;
        Act act;
        const char* pick;
        int selected = -1;  // the list's entry, for a replacement or a double-click
    };
    // In the team 陈登 gets two notes, being outside the office and kept from joining, with the
    // office note first; in the office just the second applies. 吕布 is not kept from joining, so he
    // enters the office without a note and gets one in the team alone.
    const struct {
        const char* fixture;
        std::vector<Step> steps;
        std::vector<std::string> notes;  // after the last step
    } rows[] = {
        {"standard.sav", {{Roster::team, Act::add, "李进"}}, {}},
        {"standard.sav", {{Roster::team, Act::add, "吕布"}}, {"吕布" + kOutsideOffice}},
        {"standard.sav",
         {{Roster::team, Act::add, "陈登"}},
         {"陈登" + kOutsideOffice, kept_from_joining("陈登")}},
        {"standard.sav", {{Roster::team, Act::replace, "吕布", 1}}, {"吕布" + kOutsideOffice}},
        {"standard.sav", {{Roster::team, Act::double_click, "周瑜", 2}}, {"周瑜" + kOutsideOffice}},
        {"standard.sav", {{Roster::office, Act::add, "陈登"}}, {kept_from_joining("陈登")}},
        {"standard.sav", {{Roster::office, Act::add, "吕布"}}, {}},
        // The office as its page holds it, unsaved, is the one 保存 writes.
        {"standard.sav",
         {{Roster::office, Act::add, "吕布"}, {Roster::team, Act::add, "吕布"}},
         {}},
        {"high_ids.sav",
         {{Roster::office, Act::double_click, "邓艾"}},
         {kept_from_joining("邓艾")}},
        {"high_ids.sav", {{Roster::team, Act::replace, "文鸯", 1}}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.fixture) + " " + row.steps.back().pick);
        LoadedSave save(row.fixture);
        for (const Step& step : row.steps) {
            const bool team = step.roster == Roster::team;
            MemoryListBox& pool = team ? save.window.team_pool : save.window.office_pool;
            MemoryListBox& list = team ? save.window.team : save.window.office;
            pool.select(pool_entry(pool, step.pick));
            // Set for every step, also to -1, so that no earlier selection turns an append into a
            // replacement.
            list.select(step.selected);
            const std::size_t before = save.state.pages.roster(step.roster).size();
            const Status done =
                step.act == Act::add
                    ? on_roster_add_clicked(save.state, step.roster, save.controls())
                : step.act == Act::replace
                    ? on_roster_replace_clicked(save.state, step.roster, save.controls())
                    : on_roster_pool_double_clicked(save.state, step.roster, save.controls());
            ASSERT_TRUE(done.ok()) << done.reason();
            const std::vector<long long>& ids = save.state.pages.roster(step.roster);
            // A replacement leaves the size alone; an append grows it by one and puts the new id
            // last.
            EXPECT_EQ(ids.size(), before + (step.selected < 0 ? 1 : 0));
            EXPECT_EQ(ids[step.selected < 0 ? ids.size() - 1 : std::size_t(step.selected)],
                      pool.value(pool.selected()));
        }
        EXPECT_EQ(english_notes(save.state), row.notes);
    }
}

// A save names the generals it puts in a roster that the game may not take, after its own
// line; members the list held already, and an unchanged list, are not named again.
TEST(RosterNotes, ASaveNamesItsNewMembersTheGameMayNotTakeAfterItsLine) {
    // What is new is judged against the loaded list: standard.sav's team is 2, 3, 4, so 69 (吕布)
    // and 45 (陈登) are newcomers. When the same edit puts both in the office too, the office notes
    // go away and the one about joining is left. In high_ids.sav 214 is kept from joining but was
    // in the team before, so he gets no note.
    const struct {
        const char* fixture;
        std::vector<long long> team;
        std::optional<std::vector<long long>> office;
        std::vector<std::string> notes;
    } rows[] = {
        {"standard.sav",
         {2, 3, 4, 69, 45},
         std::nullopt,
         {"吕布" + kOutsideOffice, "陈登" + kOutsideOffice, kept_from_joining("陈登")}},
        // A general new to both lists is named once.
        {"standard.sav",
         {2, 3, 4, 69, 45},
         std::vector<long long>{2, 3, 4, 10, 69, 45},
         {kept_from_joining("陈登")}},
        {"standard.sav", {2, 3, 4}, std::nullopt, {}},
        {"standard.sav", {2, 4}, std::nullopt, {}},
        {"high_ids.sav", {214, 215, 122}, std::nullopt, {}},
        {"high_ids.sav", {214, 118, 122, 58}, std::nullopt, {"周瑜" + kOutsideOffice}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.fixture) + " " + std::to_string(row.team.size()));
        LoadedSave save(row.fixture);
        Edit edit;
        edit.rosters[static_cast<std::size_t>(Roster::team)] = row.team;
        // An empty optional leaves the office out of the edit; the team is then judged against the
        // office the save already holds, which is why 215 needs no note in high_ids.sav.
        edit.rosters[static_cast<std::size_t>(Roster::office)] = row.office;
        const Status saved = save_edit(save.state, edit);
        ASSERT_TRUE(saved.ok()) << saved.reason();
        // In the last row 118 and 122 are outside the office as well, but they were in the team
        // before; 58 (周瑜) is new, so he alone is named.
        EXPECT_EQ(english_notes(save.state), row.notes);
        if (row.notes.empty())
            continue;
        const std::string line = english(actions::saved_summary(save.state));
        std::string notes;
        for (const std::string& note : row.notes)
            notes += "; " + note;
        // Checks that the line ends with the notes. Without std::min a line shorter than the notes
        // would make the subtraction wrap round, and substr would throw instead of the comparison
        // failing with the line shown.
        EXPECT_EQ(line.substr(line.size() - std::min(line.size(), notes.size())), notes) << line;
        // A backward search that starts at position 0 can match nowhere else, so this asks whether
        // the line begins with "saved".
        EXPECT_EQ(line.rfind("saved", 0), 0u) << line;
    }
}

TEST(Unlock, EveryRestrictedIdBecomesOne) {
    // The ids are overwritten with 1 in place, so the lists keep their length and no .size change
    // is expected. With empty_team.sav the unlock succeeds and writes nothing.
    const struct {
        const char* fixture;
        Changes expected;
    } rows[] = {
        {"standard.sav",
         {{kParty + ".@cant_join_actors[0]", "20 -> 1"},
          {kParty + ".@cant_join_actors[1]", "33 -> 1"},
          {kParty + ".@cant_join_actors[2]", "45 -> 1"},
          {kParty + ".@cant_remove_actors[0]", "2 -> 1"}}},
        {"high_ids.sav",
         {{kParty + ".@cant_join_actors[0]", "214 -> 1"},
          {kParty + ".@cant_join_actors[1]", "20 -> 1"},
          {kParty + ".@cant_remove_actors[0]", "2 -> 1"}}},
        {"empty_team.sav", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fixture);
        LoadedSave save(row.fixture);
        const Bytes unsaved = test::read_file(save.path);
        const auto before = test::describe_save(save.path);
        EXPECT_TRUE(unlock_restricted_generals(save.state).ok());
        // With nothing written, Ruby's reading would compare the file with itself.
        EXPECT_EQ(test::read_file(save.path) != unsaved, !row.expected.empty()) << "written";
        EXPECT_EQ(test::differences(before, test::describe_save(save.path)), row.expected);
        // The second unlock starts from the file as reloaded, with the restricted ids already 1,
        // and must leave every byte as the first one did.
        const Bytes once = test::read_file(save.path);
        EXPECT_TRUE(save.reload().ok());
        EXPECT_TRUE(unlock_restricted_generals(save.state).ok());
        EXPECT_EQ(test::read_file(save.path), once);
    }
}

}  // namespace
}  // namespace velgarin
