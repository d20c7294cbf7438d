// The smallest steps between two lists, and the change lines a save prints from them.
#include "document/list_changes.h"

#include <gtest/gtest.h>

#include "document/plan_edit.h"
#include "support/loaded_document.h"

namespace velgarin {
namespace {

using Kind = ListChange::Kind;
using Ids = std::vector<long long>;

// Flattens the steps into one string, so a single comparison covers their number, order and
// fields, and a failure prints readably. No steps give an empty string; 2 removed from the front
// gives "removed 2->0 @0->0".
std::string describe(const std::vector<ListChange>& changes) {
    std::string text;
    for (const ListChange& c : changes) {
        // Indexed by the enumerator's value, so the words must stay in the order of
        // ListChange::Kind, and a new kind needs a word here.
        const char* kinds[] = {"removed", "added", "replaced", "moved"};
        text += std::string(text.empty() ? "" : "; ") + kinds[static_cast<int>(c.kind)] + " " +
                std::to_string(c.was) + "->" + std::to_string(c.now) + " @" +
                std::to_string(c.from) + "->" + std::to_string(c.to);
    }
    return text;
}

TEST(ListChanges, NameTheFewestStepsFromOneListToTheOther) {
    const struct {
        const char* what;
        Ids was;
        Ids now;
        // Each step reads kind, old value, new value, old position, new position. Positions count
        // from 0, the first in the old list and the second in the new one, and the side a removal
        // or an addition lacks is 0. Where several answers are equally short the row fixes one:
        // swapping 118 and 122 moves 118 from 0 to 1.
        std::vector<ListChange> steps;
    } rows[] = {
        {"the same list", {2, 3, 4}, {2, 3, 4}, {}},
        {"both empty", {}, {}, {}},
        {"one gone from the front", {2, 3, 4, 10}, {3, 4, 10}, {{Kind::removed, 2, 0, 0, 0}}},
        {"one gone from the middle", {2, 3, 4, 10}, {2, 3, 10}, {{Kind::removed, 4, 0, 2, 0}}},
        {"one added at the end", {2, 3, 4}, {2, 3, 4, 69}, {{Kind::added, 0, 69, 0, 3}}},
        {"one added in the middle", {2, 3, 4}, {2, 69, 3, 4}, {{Kind::added, 0, 69, 0, 1}}},
        {"one replaced in place", {2, 3, 4}, {2, 69, 4}, {{Kind::replaced, 3, 69, 1, 1}}},
        {"the first to the end", {2, 3, 4}, {3, 4, 2}, {{Kind::moved, 2, 2, 0, 2}}},
        {"the last to the front", {2, 3, 4}, {4, 2, 3}, {{Kind::moved, 4, 4, 2, 0}}},
        {"two swapped", {118, 122}, {122, 118}, {{Kind::moved, 118, 118, 0, 1}}},
        {"one of two alike gone", {118, 118, 122}, {118, 122}, {{Kind::removed, 118, 0, 1, 0}}},
        {"a second one alike added", {118, 122}, {118, 122, 118}, {{Kind::added, 0, 118, 0, 2}}},
        {"one of two alike moved",
         {118, 122, 118},
         {122, 118, 118},
         {{Kind::moved, 118, 118, 0, 1}}},
        {"all from nothing",
         {},
         {54, 315},
         {{Kind::added, 0, 54, 0, 0}, {Kind::added, 0, 315, 0, 1}}},
        {"all to nothing",
         {54, 315},
         {},
         {{Kind::removed, 54, 0, 0, 0}, {Kind::removed, 315, 0, 1, 0}}},
        {"everything replaced",
         {2, 3, 4},
         {69, 58, 63},
         {{Kind::replaced, 2, 69, 0, 0},
          {Kind::replaced, 3, 58, 1, 1},
          {Kind::replaced, 4, 63, 2, 2}}},
        // The replacement names the place where the new one now stands.
        {"one gone and a later one replaced",
         {2, 3, 4, 10},
         {3, 69, 10},
         {{Kind::removed, 2, 0, 0, 0}, {Kind::replaced, 4, 69, 2, 1}}},
        {"more gone than came between two kept",
         {2, 3, 4, 10, 214},
         {2, 69, 214},
         {{Kind::replaced, 3, 69, 1, 1},
          {Kind::removed, 4, 0, 2, 0},
          {Kind::removed, 10, 0, 3, 0}}},
        {"a move beside a replacement",
         {2, 3, 4, 54},
         {3, 2, 4, 315},
         {{Kind::moved, 2, 2, 0, 1}, {Kind::replaced, 54, 315, 3, 3}}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(describe(list_changes(row.was, row.now)), describe(row.steps)) << row.what;
}

// A list far larger than a table may hold still comes out as its few steps.
TEST(ListChanges, ALongListChangedAtOnePlaceIsOneStep) {
    // Comparing every pair of places would take 200000 * 200000 = 40 billion cells. The ids repeat
    // every 700 places, so a value alone does not tell where the change is.
    Ids was(200000);
    for (std::size_t i = 0; i < was.size(); ++i)
        was[i] = static_cast<long long>(i % 700);
    Ids now = was;
    // The id at 1000 is 1000 % 700 = 300, between 299 and 301. With no equal neighbour, position
    // 1000 is the one place a single removal can name.
    now.erase(now.begin() + 1000);
    EXPECT_EQ(describe(list_changes(was, now)), describe({{Kind::removed, was[1000], 0, 1000, 0}}));
}

// The edit gives the whole new list, not the steps to it; plan_edit has to work those out against
// the document.
Edit roster_edit(Roster roster, Ids ids) {
    Edit edit;
    edit.rosters[static_cast<std::size_t>(roster)] = std::move(ids);
    return edit;
}

// The general is given by index in the document's list, not by actor id: 刘备 is 0 here but 2 in the
// rosters.
Edit skills_edit(std::size_t general, Ids skills) {
    Edit edit;
    edit.of_general(general).skills = std::move(skills);
    return edit;
}

// The messages carry no fixed language, so the same planned lines can be rendered once for each.
std::vector<std::string> rendered(const std::vector<Message>& lines, Language language) {
    std::vector<std::string> texts;
    for (const Message& line : lines)
        texts.push_back(render(line, language));
    return texts;
}

// standard.sav: the team 刘备 关羽 张飞, the office 刘备 关羽 张飞 李进, 刘备's skills
// 柴火计 炽火计 土石计 震天.
TEST(ListChanges, ASaveSaysHowItsListsChangedInBothLanguages) {
    using Lines = std::vector<std::string>;
    // Printed positions count from 1, unlike those in ListChange: 刘备 going from index 0 to 2 reads
    // "from 1 to 3". A team that grows also gets a line for its battle members, while a
    // replacement or a move keeps the size at 3 and prints one line.
    const struct {
        const char* what;
        Edit edit;
        Lines english;
        Lines chinese;
    } rows[] = {
        {"刘备 out of the front of the office",
         roster_edit(Roster::office, {3, 4, 10}),
         {"office: - 刘备"},
         {"编成所：移出 刘备"}},
        {"吕布 into the team",
         roster_edit(Roster::team, {2, 3, 4, 69}),
         {"team: + 吕布", "battle members: 3 -> 4"},
         {"队伍：加入 吕布", "出战人数: 3 -> 4"}},
        {"吕布 in place of 关羽",
         roster_edit(Roster::team, {2, 69, 4}),
         {"team 2: 关羽 -> 吕布"},
         {"队伍 2: 关羽 -> 吕布"}},
        {"刘备 to the end of the team",
         roster_edit(Roster::team, {3, 4, 2}),
         {"team: 刘备 moved from 1 to 3"},
         {"队伍：刘备 从第 1 位移到第 3 位"}},
        {"刘备's first skill to the end",
         skills_edit(0, {62, 123, 361, 60}),
         {"刘备 skills: 柴火计〖策略〗 moved from 1 to 4"},
         {"刘备 技能：柴火计〖策略〗 从第 1 位移到第 4 位"}},
        {"刘备's second skill gone and one added",
         skills_edit(0, {60, 123, 361, 693}),
         {"刘备 skills: - 炽火计〖策略〗", "刘备 skills: + 史书〖军师〗"},
         {"刘备 技能：删除 炽火计〖策略〗", "刘备 技能：增加 史书〖军师〗"}},
        {"刘备's third skill replaced",
         skills_edit(0, {60, 62, 693, 361}),
         {"刘备 skills 3: 土石计〖策略〗 -> 史书〖军师〗"},
         {"刘备 技能 3: 土石计〖策略〗 -> 史书〖军师〗"}},
    };
    // Every row is planned against this same unchanged document, so no row builds on the one
    // before it.
    const SaveDocument document = test::fixture_document("standard.sav");
    // The skill rows edit general 0 and expect 刘备's name in their lines. With at(), an empty list
    // throws instead of being read past its end.
    ASSERT_EQ(document.generals.at(0).name, "刘备");
    for (const auto& row : rows) {
        const Result<PlannedEdit> plan = plan_edit(document, row.edit);
        // The plan's value is read next, so a refused plan ends the whole test here and the later
        // rows do not run.
        ASSERT_TRUE(plan.ok()) << row.what << ": " << plan.reason();
        EXPECT_EQ(rendered(plan.value().lines, Language::english), row.english) << row.what;
        EXPECT_EQ(rendered(plan.value().lines, Language::chinese), row.chinese) << row.what;
    }
}

}  // namespace
}  // namespace velgarin
