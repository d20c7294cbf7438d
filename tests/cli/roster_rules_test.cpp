// One set of roster rules whatever way an edit comes: the window's buttons and Delete, the
// command line's options, a whole list given to apply, and a list saved as it stands.
#include <gtest/gtest.h>

#include "document/edit_rules.h"
#include "support/loaded_save.h"
#include "window/rosters/roster.h"
#include "window/save_command.h"

namespace velgarin {
namespace {

using test::LoadedSave;
using test::quote;
using test::run_command;

enum class Act { add, replace, remove };

struct Step {
    Act act;
    const char* general;  // a catalogue name or an actor id
    int position = 0;     // for a replacement: the member replaced, from 1
};

long long id_of(const SaveDocument& document, const std::string& general) {
    const Result<long long> named = roster_member_named(document, general);
    return named ? named.value() : std::stoll(general);
}

int entry_of(const MemoryListBox& list, long long id) {
    for (int i = 0; i < list.count(); ++i) {
        if (list.value(i) == id)
            return i;
    }
    return -1;
}

// The steps as a user takes them on the page, then its 保存; the first refusal stops them.
Status through_window(LoadedSave& save, Roster roster, const std::vector<Step>& steps) {
    const bool team = roster == Roster::team;
    MemoryListBox& list = team ? save.window.team : save.window.office;
    MemoryListBox& pool = team ? save.window.team_pool : save.window.office_pool;
    for (const Step& step : steps) {
        const long long id = id_of(save.state.document, step.general);
        Status done = success();
        switch (step.act) {
            case Act::add:
                pool.select(entry_of(pool, id));
                list.select(-1);
                done = on_roster_add_clicked(save.state, roster, save.controls());
                break;
            case Act::replace:
                pool.select(entry_of(pool, id));
                list.select(step.position - 1);
                done = on_roster_replace_clicked(save.state, roster, save.controls());
                break;
            case Act::remove:
                list.select(entry_of(list, id));
                done = on_roster_delete(save.state, roster, save.controls());
                break;
        }
        if (!done)
            return done;
    }
    return save_roster(save.state, roster);
}

// The same steps as the command's options.
std::string options(const std::vector<Step>& steps) {
    std::string text;
    for (const Step& step : steps) {
        switch (step.act) {
            case Act::add:
                text += std::string(" --add ") + step.general;
                break;
            case Act::replace:
                text += " --replace " + std::to_string(step.position) + "=" + step.general;
                break;
            case Act::remove:
                text += std::string(" --remove ") + step.general;
                break;
        }
    }
    return text;
}

std::string json_list(const char* key, const std::vector<long long>& ids) {
    std::string text = std::string("{\"") + key + "\": [";
    for (std::size_t i = 0; i < ids.size(); ++i)
        text += (i > 0 ? ", " : "") + std::to_string(ids[i]);
    return text + "]}";
}

// standard.sav: the team 刘备 关羽 张飞, whom the story keeps 刘备 (2) in, the office 刘备 关羽
// 张飞 李进; high_ids.sav: the team 邓艾 (214) 118 122, the office 文鸯; full_team.sav: a team
// of seven (2..8). 孔明 is 23.
TEST(RosterRules, EveryWayToEditARosterRefusesWhatTheWindowRefuses) {
    const struct {
        const char* fixture;
        Roster roster;
        std::vector<Step> steps;
        std::vector<long long> list;  // what the steps make of the list
        const char* refusal;          // of the first step refused, or none
        // The add button's cap, which the pool's double-click passes: the page's list saved
        // as it stands is written.
        bool cap_only = false;
    } rows[] = {
        {"standard.sav", Roster::team, {{Act::remove, "关羽"}}, {2, 4}, nullptr},
        {"standard.sav", Roster::team, {{Act::replace, "孔明", 2}}, {2, 23, 4}, nullptr},
        {"standard.sav",
         Roster::team,
         {{Act::remove, "刘备"}},
         {3, 4},
         "刘备 stays in the team: the story keeps them there"},
        {"standard.sav",
         Roster::team,
         {{Act::replace, "孔明", 1}},
         {23, 3, 4},
         "刘备 stays in the team: the story keeps them there"},
        // {"team": []} and {"team": [3, 23]}: the story's general goes with the others.
        {"standard.sav",
         Roster::team,
         {{Act::remove, "关羽"}, {Act::remove, "张飞"}, {Act::remove, "刘备"}},
         {},
         "刘备 stays in the team"},
        {"standard.sav",
         Roster::team,
         {{Act::remove, "刘备"}, {Act::remove, "张飞"}, {Act::add, "孔明"}},
         {3, 23},
         "刘备 stays in the team"},
        {"standard.sav",
         Roster::team,
         {{Act::add, "刘备"}},
         {2, 3, 4, 2},
         "刘备 is already in the team"},
        {"standard.sav",
         Roster::team,
         {{Act::replace, "张飞", 2}},
         {2, 4, 4},
         "张飞 is already in the team"},
        {"standard.sav",
         Roster::team,
         {{Act::add, "孔明"}, {Act::add, "孔明"}},
         {2, 3, 4, 23, 23},
         "孔明 is already in the team"},
        {"high_ids.sav", Roster::team, {{Act::remove, "118"}}, {214, 122}, nullptr},
        {"high_ids.sav", Roster::team, {{Act::replace, "孔明", 2}}, {214, 23, 122}, nullptr},
        {"high_ids.sav",
         Roster::team,
         {{Act::remove, "214"}, {Act::remove, "118"}, {Act::remove, "122"}},
         {},
         "未知 is the team's last member and cannot leave"},
        {"full_team.sav",
         Roster::team,
         {{Act::add, "孔明"}},
         {2, 3, 4, 5, 6, 7, 8, 23},
         "the team already holds 7 generals",
         true},
        // One in the place of one taken out: a full team stays full.
        {"full_team.sav",
         Roster::team,
         {{Act::remove, "张飞"}, {Act::add, "孔明"}},
         {2, 3, 5, 6, 7, 8, 23},
         nullptr},
        // The story keeps generals in the team, not in the office.
        {"standard.sav", Roster::office, {{Act::remove, "刘备"}}, {3, 4, 10}, nullptr},
        {"standard.sav",
         Roster::office,
         {{Act::remove, "李进"}, {Act::add, "刘备"}},
         {2, 3, 4, 2},
         "刘备 is already in the formation office"},
    };
    for (const auto& row : rows) {
        const bool team = row.roster == Roster::team;
        const char* key = team ? "team" : "office";
        const std::string command = key + options(row.steps);
        SCOPED_TRACE(std::string(row.fixture) + ": " + command);
        const Bytes original = test::fixture_bytes(row.fixture);

        LoadedSave window(row.fixture);
        const Status clicked = through_window(window, row.roster, row.steps);
        LoadedSave page(row.fixture);
        Edit edit;
        edit.rosters[static_cast<std::size_t>(row.roster)] = row.list;
        const Status saved = save_edit(page.state, edit);
        test::TempDir dir;
        const auto by_options = dir.write("options.sav", original);
        const auto by_json = dir.write("json.sav", original);
        const std::string json = json_list(key, row.list);
        const auto edits = dir.write("edits.json", Bytes(json.begin(), json.end()));
        const auto cli =
            run_command(test::cli() + " " + key + " " + quote(by_options) + options(row.steps));
        const auto applied =
            run_command(test::cli() + " apply " + quote(by_json) + " " + quote(edits));

        if (row.refusal) {
            ASSERT_FALSE(clicked.ok());
            EXPECT_NE(clicked.reason().find(row.refusal), std::string::npos) << clicked.reason();
            if (row.cap_only) {
                EXPECT_TRUE(saved.ok()) << saved.reason();
            } else {
                ASSERT_FALSE(saved.ok());
                EXPECT_NE(saved.reason().find(row.refusal), std::string::npos) << saved.reason();
            }
            EXPECT_EQ(cli.exit_code, 4) << cli.errors;
            EXPECT_NE(cli.errors.find(row.refusal), std::string::npos) << cli.errors;
            EXPECT_EQ(applied.exit_code, 4) << applied.errors;
            EXPECT_NE(applied.errors.find(std::string(key) + ": " + row.refusal), std::string::npos)
                << applied.errors;
            for (const auto& path : {window.path, by_options, by_json})
                EXPECT_EQ(test::read_file(path), original) << path;
            EXPECT_EQ(test::read_file(page.path) == original, !row.cap_only);
            continue;
        }
        ASSERT_TRUE(clicked.ok()) << clicked.reason();
        ASSERT_TRUE(saved.ok()) << saved.reason();
        ASSERT_EQ(cli.exit_code, 0) << cli.errors;
        ASSERT_EQ(applied.exit_code, 0) << applied.errors;
        // Every way writes the same list the same way.
        const Bytes written = test::read_file(window.path);
        EXPECT_NE(written, original);
        for (const auto& path : {page.path, by_options, by_json})
            EXPECT_EQ(test::read_file(path), written) << path;
        ASSERT_TRUE(window.reload().ok());
        EXPECT_EQ(window.state.document.roster(row.roster).members(), row.list);
    }
}

}  // namespace
}  // namespace velgarin
