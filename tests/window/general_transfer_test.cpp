// The generals' menu: a build exported and imported onto another general, around the story's
// skills, and bonuses applied to all.
#include "window/generals/general_transfer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "document/json_edit.h"
#include "document/plan_edit.h"
#include "support/english.h"
#include "support/loaded_save.h"
#include "window/generals/general_pane.h"
#include "window/generals/save_general_edits.h"

namespace velgarin {
namespace {

using test::LoadedSave;

// Takes a general's build out to a JSON file and into another general's boxes, and gives one
// general's bonuses to all. Exports and imports get their file name from a dialog whose answer the
// test sets beforehand, and whatever must be asked goes through a callback that returns yes or no.
// Importing and applying change only the page's slots; save_general_edits then writes the save.
// The tests therefore check the slots first and, where a save follows, compare descriptions of the
// file taken before and after it, so that a change to the wrong general or field shows up.
void select_general(LoadedSave& save, int entry) {
    save.window.generals.select(entry);
    on_general_selected(save.state, save.controls());
}

// The texts go to the shown general in box order, 武 技 智 防 速 攻, which the save holds as params[2]
// to params[7]. Each box's handler is called in turn, since the slot gets its value there.
void type_bonuses(LoadedSave& save, const std::array<const char*, kBonusCount>& texts) {
    for (std::size_t a = 0; a < kBonusCount; ++a) {
        save.window.bonuses[a].set_text(texts[a]);
        on_bonus_changed(save.state.pages.generals, a, save.controls());
    }
}

std::string text_of(const std::filesystem::path& file) {
    const Bytes bytes = test::read_file(file);
    return std::string(bytes.begin(), bytes.end());
}

// The fields of a general Ruby reads, by what follows "Game_Actor(N).@".
std::vector<std::string> build_fields(std::size_t skills) {
    // Five equipment ids, the skill count, six bonuses and one field per skill: build_fields(4)
    // names 16 fields. The level is not among them, as a build does not carry it.
    std::vector<std::string> fields = {"weapon_id", "armor1_id", "armor2_id",
                                       "armor3_id", "armor4_id", "skills.size"};
    for (int p = 2; p <= 7; ++p)
        fields.push_back("params[" + std::to_string(p) + "]");
    for (std::size_t s = 0; s < skills; ++s)
        fields.push_back("skills[" + std::to_string(s) + "]");
    return fields;
}

// Stands in for the user where no question may come. ADD_FAILURE marks the test failed without
// stopping it, and the false then declines.
bool ask_nothing(const Message&) {
    ADD_FAILURE() << "nothing should have been asked";
    return false;
}

TEST(GeneralTransfer, ABuildExportedFromOneGeneralIsSavedOntoAnother) {
    LoadedSave save("standard.sav");
    // Described before anything is done, as the later comparison needs the file as it was opened.
    const auto before = test::describe_save(save.path);
    const std::filesystem::path file = save.dir.path() / "build.json";
    save.window.general_file_dialog.answer_with(utf8_of(file));
    const MenuOutcome exported = export_general(save.state, save.controls());
    ASSERT_TRUE(exported.ok()) << exported.reason();
    // A value inside a successful outcome is the message to show; a successful outcome without one
    // means that the user cancelled or declined.
    ASSERT_TRUE(exported.value().has_value());
    EXPECT_EQ(english(*exported.value()), "刘备 exported to " + utf8_of(file));

    // The file is in the shape `apply` takes, and applied to its own general it is no change.
    const auto json = nlohmann::json::parse(text_of(file));
    EXPECT_EQ(json["generals"][0]["name"], "刘备");
    EXPECT_EQ(json["generals"][0]["actor_id"], 2);
    EXPECT_FALSE(json["generals"][0].contains("level"));
    const auto same = edit_from_json(json, save.state.document);
    ASSERT_TRUE(std::holds_alternative<Edit>(same));
    // Planned against the document it was exported from, each value equals the stored one, so no
    // line of change may come out.
    const auto planned = plan_edit(save.state.document, std::get<Edit>(same));
    ASSERT_TRUE(planned.ok()) << planned.reason();
    EXPECT_TRUE(planned.value().lines.empty());

    select_general(save, 1);  // 关羽, actor 3, without skills
    save.window.general_file_dialog.answer_with(utf8_of(file));
    const MenuOutcome imported = import_general(save.state, save.controls(), ask_nothing);
    ASSERT_TRUE(imported.ok()) << imported.reason();
    // 关羽 had no skills, so all four shown now come from 刘备's build.
    EXPECT_EQ(save.window.skills.count(), 4);
    EXPECT_EQ(save.window.bonuses[0].text(), before.at("Game_Actor(2).@params[2]"));
    // The image is the save as held in memory; the file must still equal it until the edits are
    // saved.
    ASSERT_TRUE(test::read_file(save.path) == save.state.document.image)
        << "importing must not write the save";

    ASSERT_TRUE(save_general_edits(save.state).ok());
    // An ok status alone would not show that anything was written, and the comparisons below need
    // a written file.
    ASSERT_FALSE(save.state.last_save_changes.empty()) << "the save was not written";
    const auto after = test::describe_save(save.path);
    for (const std::string& field : build_fields(4)) {
        // Both sides are read from the new file: actor 3 must now match actor 2 in all 16 fields.
        EXPECT_EQ(after.at("Game_Actor(3).@" + field), after.at("Game_Actor(2).@" + field))
            << field;
    }
    for (const auto& [place, change] : test::differences(before, after))
        EXPECT_EQ(place.rfind("Game_Actor(3).@", 0), 0u) << place << " changed: " << change;
}

// 刘备's build onto 李进, whose story skill 54 may not go: the question says so, and declined,
// nothing is imported.
TEST(GeneralTransfer, ABuildTheStoryRefusesInPartIsOfferedWithoutItAndDeclinedNotImported) {
    LoadedSave save("standard.sav");
    const std::filesystem::path file = save.dir.path() / "刘备.json";
    save.window.general_file_dialog.answer_with(utf8_of(file));
    ASSERT_TRUE(export_general(save.state, save.controls()).ok());
    select_general(save, 2);  // 李进
    // A copy, not a reference, so that it keeps the values from before the import.
    const GeneralSlot shown = save.state.pages.generals.slots[2];
    save.window.general_file_dialog.answer_with(utf8_of(file));
    // Collecting the questions in a list also checks that exactly one was asked.
    std::vector<std::string> asked;
    const MenuOutcome declined =
        import_general(save.state, save.controls(), [&](const Message& question) {
            asked.push_back(english(question));
            return false;
        });
    ASSERT_TRUE(declined.ok()) << declined.reason();
    // Declining is no failure: the outcome is ok but holds no message.
    EXPECT_FALSE(declined.value().has_value());
    EXPECT_EQ(asked, std::vector<std::string>{utf8_of(file) +
                                              ": the story keeps 李进's 54 where they are, so "
                                              "the build cannot be taken whole. Take the rest of "
                                              "it, leaving those in place?"});
    // These three are 李进's own skills; 刘备's build would have brought four.
    EXPECT_EQ(save.window.skills.count(), 3);
    EXPECT_EQ(save.state.pages.generals.slots[2].bonuses, shown.bonuses);
    EXPECT_EQ(save.state.pages.generals.slots[2].general_skills, shown.general_skills);
}

// 赵云 holds the story skill 剧情条件1 first: taken, the build's skills come after it, and the
// save writes them so.
TEST(GeneralTransfer, TheRestOfABuildIsTakenAroundTheStorySkillsAndSaved) {
    LoadedSave save("odd_generals.sav");
    // The position in the save's list of generals; his actor id is 5, the number seen in the field
    // names below.
    const int zhao_yun = 3;
    ASSERT_EQ(save.state.document.generals.at(zhao_yun).name, "赵云");
    ASSERT_EQ(save.state.document.generals[zhao_yun].skills,
              (std::vector<long long>{4, 62, 64, 300}));
    select_general(save, zhao_yun);
    const std::string_view text =
        R"({"generals": [{"bonuses": {"武": 54}, "skills": [60, 62, 123, 361]}]})";
    const auto file = save.dir.write(
        "build.json", ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    save.window.general_file_dialog.answer_with(utf8_of(file));
    const auto yes = [](const Message&) { return true; };
    const MenuOutcome taken = import_general(save.state, save.controls(), yes);
    ASSERT_TRUE(taken.ok()) << taken.reason();
    ASSERT_TRUE(taken.value().has_value());
    EXPECT_EQ(english(*taken.value()), utf8_of(file) +
                                           " is in 赵云's boxes but for 剧情条件1, left where they "
                                           "were; 保存 writes it");
    EXPECT_EQ(
        render(*taken.value(), Language::chinese),
        "已把 " + utf8_of(file) + " 的其余内容填入赵云的各栏，剧情条件1 留在原位；按保存写入存档");
    // 4 keeps the first place and the file's four skills follow in their order. His old 64 and 300
    // are gone, since the file does not list them, and 62 is there because it does.
    EXPECT_EQ(save.state.pages.generals.slots[zhao_yun].general_skills,
              (std::vector<long long>{4, 60, 62, 123, 361}));
    EXPECT_EQ(save.window.bonuses[0].text(), "54");

    // Taken after the import yet still the old state, because importing leaves the file alone.
    const auto before = test::describe_save(save.path);
    ASSERT_TRUE(save_general_edits(save.state).ok());
    // The whole map is compared, so any other changed field fails. With 4 still at position 0, the
    // new skills fill positions 1 to 4: three replace 62, 64 and 300, and the fourth makes the
    // count 5.
    EXPECT_EQ(test::differences(before, test::describe_save(save.path)),
              (std::map<std::string, std::string>{{"Game_Actor(5).@params[2]", "120 -> 54"},
                                                  {"Game_Actor(5).@skills.size", "4 -> 5"},
                                                  {"Game_Actor(5).@skills[1]", "62 -> 60"},
                                                  {"Game_Actor(5).@skills[2]", "64 -> 62"},
                                                  {"Game_Actor(5).@skills[3]", "300 -> 123"},
                                                  {"Game_Actor(5).@skills[4]", "(none) -> 361"}}));
}

// The question comes only when the story's hold is all that refuses a build: one the rules
// refuse for more is refused whole, and one that keeps the story skills in place is taken.
TEST(GeneralTransfer, OnlyTheStorysHoldAloneBringsTheQuestion) {
    // The first two files leave out story skill 4 and also break another rule, a bonus of 101 or
    // skill 1000, so they are refused with that reason and without a question. The third keeps 4
    // in first place, and the fourth has no skill list, so neither touches the story's hold.
    const struct {
        const char* file;
        const char* refusal;  // none: imported without a question
    } cases[] = {
        {R"({"generals": [{"bonuses": {"武": 101}, "skills": [60, 62]}]})", "赵云's 武:"},
        {R"({"generals": [{"skills": [60, 62, 1000]}]})", "赵云's skill"},
        {R"({"generals": [{"skills": [4, 60, 62]}]})", nullptr},
        {R"({"generals": [{"bonuses": {"武": 54}}]})", nullptr},
    };
    for (const auto& c : cases) {
        LoadedSave save("odd_generals.sav");
        select_general(save, 3);  // 赵云, with 剧情条件1 first
        const std::string_view text = c.file;
        const auto file = save.dir.write(
            "edits.json",
            ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        save.window.general_file_dialog.answer_with(utf8_of(file));
        const MenuOutcome outcome = import_general(save.state, save.controls(), ask_nothing);
        if (c.refusal) {
            ASSERT_FALSE(outcome.ok()) << c.file;
            EXPECT_NE(outcome.reason().find(c.refusal), std::string::npos) << outcome.reason();
            // Refused whole means that the skills the file did have right, 60 and 62, are not
            // taken either.
            EXPECT_EQ(save.state.pages.generals.slots[3].general_skills,
                      save.state.document.generals[3].skills);
        } else {
            EXPECT_TRUE(outcome.ok()) << c.file << ": " << outcome.reason();
        }
    }
}

TEST(GeneralTransfer, AFileThatCannotBeImportedLeavesTheGeneralAsItWas) {
    // Each case fails at a different point: finding the file, parsing it, its shape as one
    // general's build, and the single values in it. The reason must name the general and the field
    // once the fault lies in a value.
    const struct {
        const char* what;
        const char* file;  // written to edits.json; null for no file at all
        const char* reason;
    } cases[] = {
        {"not JSON", "{\"generals\": [", "not JSON"},
        {"a whole save's generals",
         R"({"generals": [{"name": "刘备", "skills": []}, {"name": "关羽", "skills": []}]})",
         "no single general"},
        {"more than generals", R"({"gold": 5, "generals": [{"skills": []}]})", "no single general"},
        {"a bonus out of range", R"({"generals": [{"bonuses": {"武": 101}}]})", "刘备's 武:"},
        {"a misspelt key", R"({"generals": [{"bonus": {"武": 1}}]})",
         "刘备's \"bonus\" (no such field)"},
        {"a skill that is no number", R"({"generals": [{"skills": ["x"]}]})", "刘备's skill 1:"},
        {"no file", nullptr, "no such file"},
    };
    for (const auto& c : cases) {
        // Opened anew for each case, so nothing a case leaves behind can hide the next one's
        // effect.
        LoadedSave save("standard.sav");
        const GeneralSlot shown = save.state.pages.generals.slots[0];
        const std::filesystem::path file = save.dir.path() / "edits.json";
        // Without a file the dialog still answers with the path, so the import meets a name that
        // leads nowhere.
        if (c.file) {
            const std::string_view text = c.file;
            save.dir.write(
                "edits.json",
                ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        }
        save.window.general_file_dialog.answer_with(utf8_of(file));
        const MenuOutcome outcome = import_general(save.state, save.controls(), ask_nothing);
        ASSERT_FALSE(outcome.ok()) << c.what;
        EXPECT_NE(outcome.reason().find(c.reason), std::string::npos)
            << c.what << ": " << outcome.reason();
        // Refers to the slot as it is after the import, to be held against the copy taken before;
        // a partly applied file would show in one of the three fields.
        const GeneralSlot& now = save.state.pages.generals.slots[0];
        EXPECT_EQ(now.bonuses, shown.bonuses) << c.what;
        EXPECT_EQ(now.general_equipment, shown.general_equipment) << c.what;
        EXPECT_EQ(now.general_skills, shown.general_skills) << c.what;
    }
}

TEST(GeneralTransfer, NothingHappensWithoutASaveOrWhenTheDialogIsCancelled) {
    LoadedSave save("standard.sav");
    // The dialogs answer with a cancel.
    using Entry = std::function<MenuOutcome(ProgramState&, const WindowControls&)>;
    // import_general takes a question callback as well, so a lambda supplies it and both entries
    // can be called alike.
    const Entry entries[] = {export_general, [](ProgramState& state, const WindowControls& c) {
                                 return import_general(state, c, ask_nothing);
                             }};
    for (const Entry& entry : entries) {
        const MenuOutcome outcome = entry(save.state, save.controls());
        ASSERT_TRUE(outcome.ok()) << outcome.reason();
        EXPECT_FALSE(outcome.value().has_value());
    }
    // The one entry is the save itself: a cancelled export leaves no file behind.
    EXPECT_EQ(save.dir.entry_count(), 1u);

    ProgramState nothing_open;
    MemoryWindow window;
    const MenuOutcome refused = export_general(nothing_open, window.controls());
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.reason(), "no general is selected");
}

TEST(GeneralTransfer, BonusesAppliedToAllAreSavedForEveryGeneralAfterTheQuestion) {
    LoadedSave save("standard.sav");
    const auto before = test::describe_save(save.path);
    // Typing changes only 刘备's slot; the other three generals keep their bonuses until the apply.
    type_bonuses(save, {"100", "99", "98", "97", "96", "95"});  // in 刘备's boxes

    std::string asked;
    const auto no = [&](const Message& question) {
        asked = english(question);
        return false;
    };
    const MenuOutcome declined = apply_bonuses_to_all(save.state, save.controls(), no);
    ASSERT_TRUE(declined.ok()) << declined.reason();
    EXPECT_FALSE(declined.value().has_value());
    // All 4 generals are counted, but 刘备 already has these values in his slot, so 3 change.
    EXPECT_EQ(asked,
              "Give the bonuses 武 100 技 99 智 98 防 97 速 96 攻 95 to all 4 generals? 3 of them "
              "change; 保存 then writes them.");
    // The one general in the edit is 刘备 with his typed bonuses; a second would mean that declining
    // still gave them away.
    EXPECT_EQ(general_page_edit(save.state).value().generals.size(), 1u)
        << "declining changed others";

    const MenuOutcome applied =
        apply_bonuses_to_all(save.state, save.controls(), [](const Message&) { return true; });
    ASSERT_TRUE(applied.ok()) << applied.reason();
    EXPECT_EQ(english(*applied.value()), "bonuses given to 3 generals; 保存 writes them");
    // With nothing left to change there is nothing to ask, so the callback that fails on a
    // question is passed here.
    const MenuOutcome again = apply_bonuses_to_all(save.state, save.controls(), ask_nothing);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(english(*again.value()), "every general already has these bonuses");

    ASSERT_TRUE(save_general_edits(save.state).ok());
    ASSERT_FALSE(save.state.last_save_changes.empty()) << "the save was not written";
    const auto after = test::describe_save(save.path);
    const char* expected[] = {"100", "99", "98", "97", "96", "95"};
    for (const char* actor :
         {"Game_Actor(2)", "Game_Actor(3)", "Game_Actor(10)", "Game_Actor(214)"}) {
        for (int p = 2; p <= 7; ++p) {
            const std::string place = std::string(actor) + ".@params[" + std::to_string(p) + "]";
            // Params run from 2 to 7 and the array from 0, so params[2] is checked against "100"
            // and params[7] against "95".
            EXPECT_EQ(after.at(place), expected[p - 2]) << place;
        }
    }
    // Other actors' params would pass this check, but any field that is not a param fails it, such
    // as a skill or a weapon.
    for (const auto& [place, change] : test::differences(before, after))
        EXPECT_NE(place.find(".@params["), std::string::npos) << place << " changed: " << change;
}

TEST(GeneralTransfer, ABonusTheRulesRefuseIsNotAppliedToAll) {
    LoadedSave save("odd_generals.sav");
    select_general(save, 2);  // 张飞, whose 武 of 300 the box shows as stored
    // A stored value beyond the range typing allows is shown unchanged, which is how a bonus that
    // breaks the rules can be in the boxes at all.
    ASSERT_EQ(save.window.bonuses[0].text(), "300");
    const MenuOutcome refused = apply_bonuses_to_all(save.state, save.controls(), ask_nothing);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.reason().find("武"), std::string::npos) << refused.reason();
    // The stored 300 is no edit by itself, so the page must have none after the refusal, neither
    // for 张飞 nor for the others.
    EXPECT_TRUE(general_page_edit(save.state).value().generals.empty());
}

// A bonus box that holds no whole number is never exported or given to everyone as 0.
TEST(GeneralTransfer, ABoxThatHoldsNoWholeNumberIsNeitherExportedNorAppliedToAll) {
    LoadedSave save("standard.sav");
    // An emptied box stays empty in the slot and is not put back to its old number, so both
    // actions meet a text they cannot read as one.
    type_bonuses(save, {"1", "2", "3", "", "5", "6"});  // 防 cleared, and left so
    save.window.general_file_dialog.answer_with(utf8_of(save.dir.path() / "build.json"));
    const MenuOutcome exported = export_general(save.state, save.controls());
    ASSERT_FALSE(exported.ok());
    EXPECT_EQ(exported.reason(), "刘备's 防: \"\" is not a whole number; nothing was exported");
    EXPECT_FALSE(std::filesystem::exists(save.dir.path() / "build.json"));
    // The callback says yes, so if nothing is applied it is because of the empty box and not
    // because a question was declined.
    const MenuOutcome applied =
        apply_bonuses_to_all(save.state, save.controls(), [](const Message&) { return true; });
    ASSERT_FALSE(applied.ok());
    // Tables built anew from the opened document give the bonuses as stored, against which the
    // second general's slot is checked.
    EXPECT_EQ(save.state.pages.generals.slots[1].bonuses,
              general_tables(save.state.document).slots[1].bonuses);
}

}  // namespace
}  // namespace velgarin
