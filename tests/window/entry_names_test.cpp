// What the lists call their entries: namesakes told apart by id, unknown members by theirs.
#include "window/entry_names.h"

#include <gtest/gtest.h>

#include <set>

#include "support/loaded_save.h"
#include "window/catalogue_fill.h"
#include "window/generals/skill_editing.h"

namespace velgarin {
namespace {

using test::LoadedSave;

template <class List>
std::string text_of_id(const List& list, int id) {
    for (int i = 0; i < list.count(); ++i) {
        if (list.value(i) == id)
            return list.text(i);
    }
    return "(no entry " + std::to_string(id) + ")";
}

// Each entry of a list reads differently from every other of that list.
template <class List>
void expect_told_apart(const List& list, const char* what) {
    std::set<std::string> texts;
    for (int i = 0; i < list.count(); ++i)
        EXPECT_TRUE(texts.insert(list.text(i)).second) << what << ": " << list.text(i) << " twice";
}

TEST(EntryNames, CatalogueNamesakesShowTheirIds) {
    MemoryWindow window;
    CatalogueLists lists;
    fill_from_catalogue(CatalogueSource::builtin(), lists, window.controls());
    const struct {
        const MemoryListBox& list;
        int id;
        const char* shown;
    } rows[] = {
        {window.skill_pool, 406, "豪风〖将技〗 #406"},
        {window.skill_pool, 407, "豪风〖将技〗 #407"},
        {window.skill_pool, 408, "豪风〖将技〗 #408"},
        {window.skill_pool, 169, "真·青龙〖将技〗 #169"},
        {window.skill_pool, 219, "真·青龙〖将技〗 #219"},
        {window.skill_pool, 362, "伏法〖被动〗 #362"},
        {window.skill_pool, 524, "麒麟★夏侯墩〖将技〗 #524"},
        {window.skill_pool, 292, "豪风〖庞统〗"},  // a name of its own keeps it
        {window.skill_pool, 60, "柴火计〖策略〗"},
        {window.team_pool, 2, "刘备"},
        {window.office_pool, 215, "文鸯"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(text_of_id(row.list, row.id), row.shown);
    expect_told_apart(window.skill_pool, "skill pool");
    expect_told_apart(window.team_pool, "team pool");
    expect_told_apart(window.office_pool, "office pool");
    for (std::size_t kind = 0; kind < kEquipmentKinds; ++kind)
        expect_told_apart(window.equipment[kind], "equipment");
}

// Names shared by ids, not by one id added twice.
TEST(EntryNames, AnIndexKnowsWhichNamesItsIdsShare) {
    NameIndex index;
    for (const auto& [id, name] : std::initializer_list<std::pair<int, const char*>>{
             {1, "a"}, {2, "a"}, {3, "b"}, {3, "b"}, {4, "c"}, {4, "b again"}, {70000, "c"}})
        index.add(id, name);
    const std::pair<const char*, bool> rows[] = {
        {"a", true}, {"b", false}, {"c", true}, {"b again", false}, {"d", false}};
    for (const auto& [name, shared] : rows)
        EXPECT_EQ(index.name_shared(name), shared) << name;
}

// The core's own name stays 未知 (the command line prints it); the lists show the id.
TEST(EntryNames, MembersTheCatalogueDoesNotNameShowTheirIds) {
    const LoadedSave save("namesakes.sav");
    EXPECT_EQ(save.window.team.items(),
              (std::vector<ListItem>{{"刘备", 2}, {"未知（118）", 118}, {"未知（119）", 119}}));
    EXPECT_EQ(save.window.office.items(),
              (std::vector<ListItem>{
                  {"未知（118）", 118}, {"关羽", 3}, {"未知（120）", 120}, {"未知（122）", 122}}));
    EXPECT_EQ(general_name_for_id(save.state.document.catalogue, 118), "未知");
    for (const char* fixture : {"realistic_1.sav", "realistic_2.sav", "realistic_3.sav"}) {
        const LoadedSave realistic(fixture);
        expect_told_apart(realistic.window.team, fixture);
        expect_told_apart(realistic.window.office, fixture);
    }
}

// The shown general's skills read as the pool's entries do, a skill added from it too.
TEST(EntryNames, TheShownGeneralsSkillsAreNamedAsThePoolNamesThem) {
    LoadedSave save("namesakes.sav");
    EXPECT_EQ(save.window.skills.items(), (std::vector<ListItem>{{"豪风〖将技〗 #406", 406},
                                                                 {"柴火计〖策略〗", 60},
                                                                 {"豪风〖将技〗 #408", 408},
                                                                 {"9999", 9999}}));
    for (int i = 0; i < save.window.skill_pool.count(); ++i) {
        if (save.window.skill_pool.value(i) == 407)
            save.window.skill_pool.select(i);
    }
    ASSERT_TRUE(on_add_skill_clicked(save.state, save.controls()));
    EXPECT_EQ(save.window.skills.items().back(), (ListItem{"豪风〖将技〗 #407", 407}));
}

TEST(EntryNames, TheNameInsideAListedEntry) {
    const struct {
        const char* shown;
        long long id;
        const char* name;
    } rows[] = {
        {"豪风〖将技〗 #406", 406, "豪风〖将技〗"},
        {"豪风〖将技〗 #406", 40, "豪风〖将技〗 #406"},  // another id's mark is part of the name
        {"刘备", 2, "刘备"},
        {" #5", 5, " #5"},
        {"未知（118）", 118, "未知（118）"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(name_of_listed(row.shown, row.id), row.name) << row.shown;
}

// A pool's general tells his actor id, and his level and bonuses when the save holds him.
TEST(EntryNames, PoolEntriesTellTheirIds) {
    LoadedSave save("standard.sav");
    EXPECT_EQ(pool_general_tip(save.state, 2),
              "编号 2\n等级 50\n武 0  技 1  智 2\n防 3  速 4  攻 100\n"
              "（输入名称、编号或拼音可筛选）");
    EXPECT_EQ(pool_general_tip(save.state, 5), "编号 5，存档里还没有这位武将");
    EXPECT_EQ(id_tip(406), "编号 406");
    // As the pages hold him: a bonus typed and not yet saved.
    save.state.pages.generals.slots[0].bonuses[0] = "77";
    EXPECT_EQ(pool_general_tip(save.state, 2),
              "编号 2\n等级 50\n武 77  技 1  智 2\n防 3  速 4  攻 100\n"
              "（输入名称、编号或拼音可筛选）");
}

}  // namespace
}  // namespace velgarin
