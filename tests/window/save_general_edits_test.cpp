// The 武将 page's save: Ruby reads the edits and nothing else changed, skills in every stored
// form, refusals that leave the file as it was.
#include "window/generals/save_general_edits.h"

#include <gtest/gtest.h>

#include <functional>

#include "document/check_edit.h"
#include "document/write_edit.h"
#include "support/english.h"
#include "support/loaded_save.h"
#include "window/generals/general_pane.h"
#include "window/generals/skill_editing.h"
#include "window/party/party_values.h"
#include "window/version_history.h"

namespace velgarin {
namespace {

using test::LoadedSave;
using Changes = std::map<std::string, std::string>;

// The handler makes this row's general the current one, and later bonus, equipment and skill edits
// go to him. In standard.sav row 0 is 刘备, row 1 关羽 and row 2 李进.
void select_general(LoadedSave& save, int entry) {
    save.window.generals.select(entry);
    on_general_selected(save.state, save.controls());
}

// The row is found by item id, not by position or name; id 0 takes the item off. An id the box
// does not hold leaves the selection alone, yet the handler still runs with whatever row is
// selected.
void choose_equipment(LoadedSave& save, std::size_t kind, int id) {
    auto& box = save.window.equipment[kind];
    for (int i = 0; i < box.count(); ++i) {
        if (box.value(i) == id)
            box.select(i);
    }
    on_equipment_selected(save.state.pages.generals, kind, save.controls());
}

// This selects in the pool and changes no general: the caller's add or replace click does that. An
// id missing from the pool leaves the earlier selection in place.
void pick_pool_skill(LoadedSave& save, int id) {
    for (int i = 0; i < save.window.skill_pool.count(); ++i) {
        if (save.window.skill_pool.value(i) == id)
            save.window.skill_pool.select(i);
    }
}

// An edit of 刘备's 武, so that a save has something to write.
void edit_a_bonus(LoadedSave& save) {
    // Bonus box 0 is stored as @params[2] and box 5 as @params[7], so the stored index is the box
    // number plus two.
    save.window.bonuses[0].set_text("55");
    on_bonus_changed(save.state.pages.generals, 0, save.controls());
}

// `expected` maps Ruby's name for a value to its old and new reading, such as "10 -> 55". An empty
// map means that the save must change nothing and write nothing.
struct SaveCase {
    const char* what;
    std::function<void(LoadedSave&)> edit;
    Changes expected;
};

TEST(SaveGeneralEdits, RubyReadsTheEditsAndNothingElseChanged) {
    const SaveCase cases[] = {
        {"no edit", [](LoadedSave&) {}, Changes{}},
        {"a bonus",
         [](LoadedSave& save) {
             // The selection must come before the typing, because the bonus handler edits the
             // current general. Without it the 55 would go to 刘备, who is shown after loading.
             select_general(save, 1);
             save.window.bonuses[0].set_text("55");
             on_bonus_changed(save.state.pages.generals, 0, save.controls());
         },
         Changes({{"Game_Actor(3).@params[2]", "10 -> 55"}})},
        {"equipment growing and shrinking",
         [](LoadedSave& save) {
             // Stored integers vary in length, so these edits move the bytes after them. Taking
             // off 241 shrinks three bytes to one, while 12 to 583 grows one byte (11) to three
             // (02 47 02). The accessory's 0 to 394 likewise grows by two, in another general's
             // record.
             choose_equipment(save, 1, 0);    // 刘备's shield 241 (02 form) off
             choose_equipment(save, 0, 583);  // 刘备's weapon 12 -> 583
             select_general(save, 2);
             choose_equipment(save, 4, 394);  // 李进's accessory 0 -> 394
         },
         Changes({{"Game_Actor(2).@armor1_id", "241 -> 0"},
                  {"Game_Actor(2).@weapon_id", "12 -> 583"},
                  {"Game_Actor(10).@armor4_id", "0 -> 394"}})},
        {"a skill added to an empty list",
         [](LoadedSave& save) {
             // Going from no skills to one alters the count as well as the elements, so Ruby
             // reports two differences.
             select_general(save, 1);
             pick_pool_skill(save, 361);
             ASSERT_TRUE(on_add_skill_clicked(save.state, save.controls()).ok());
         },
         Changes({{"Game_Actor(3).@skills.size", "0 -> 1"},
                  {"Game_Actor(3).@skills[0]", "(none) -> 361"}})},
        {"a skill replaced",
         [](LoadedSave& save) {
             // Row 3 is the fourth skill, 361. A replacement leaves the count alone, so the size
             // must not appear among the differences.
             save.window.skills.select(3);
             pick_pool_skill(save, 693);
             ASSERT_TRUE(on_replace_skill_clicked(save.state, save.controls()).ok());
         },
         Changes({{"Game_Actor(2).@skills[3]", "361 -> 693"}})},
    };
    // Each case gets its own copy of the save, so no edit carries over into the next. Ruby's
    // description is taken before and after, and the difference must equal the expected map
    // exactly: a missing change fails, and so does an extra one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedSave save("standard.sav");
        const Bytes unsaved = test::read_file(save.path);
        const auto before = test::describe_save(save.path);
        // An ASSERT that fails inside the lambda ends only the lambda; the loop goes on to the
        // save and its checks.
        c.edit(save);
        const Status outcome = save_general_edits(save.state);
        EXPECT_TRUE(outcome.ok()) << outcome.reason();
        // With nothing written, Ruby's reading would compare the file with itself.
        EXPECT_EQ(test::read_file(save.path) != unsaved, !c.expected.empty()) << "written";
        const auto after = test::describe_save(save.path);
        EXPECT_FALSE(after.empty()) << "Ruby cannot read the saved file";
        EXPECT_EQ(test::differences(before, after), c.expected);
        // The image in memory must match the file byte for byte, because the next save patches
        // that image.
        EXPECT_EQ(test::read_file(save.path), save.state.document.image);
    }
}

TEST(SaveGeneralEdits, TheReloadShowsWhatWasSaved) {
    LoadedSave save("standard.sav");
    choose_equipment(save, 2, 208);
    pick_pool_skill(save, 124);
    ASSERT_TRUE(on_add_skill_clicked(save.state, save.controls()).ok());
    ASSERT_TRUE(save_general_edits(save.state).ok());
    // Reading the file again replaces the slots, so the checks below see stored values and not
    // what the handlers left in memory.
    ASSERT_TRUE(save.reload().ok());
    const GeneralSlot& liu_bei = save.state.pages.generals.slots[0];
    EXPECT_EQ(liu_bei.general_equipment[2], "208");
    // The new skill goes to the end: the four stored ids keep their order and 124 becomes the
    // fifth.
    EXPECT_EQ(liu_bei.general_skills, (std::vector<long long>{60, 62, 123, 361, 124}));
    EXPECT_EQ(save.window.skill_count.text(), "5");
}

// 李进's skills 118..127, each form Ruby reads: one byte, 01 and 02 forms, minimal or not.
const Bytes kSkillsInEveryForm{
    0x0F,                                                  // ten skills
    0x69, 0x7B,                                            // 118
    0x69, 0x01, 0x77,                                      // 119, a needless 01 form
    0x69, 0x02, 0x78, 0x00,                                // 120, a needless 02 form
    0x69, 0x7E, 0x69, 0x7F,                                // 121, 122
    0x69, 0x01, 0x7B,                                      // 123
    0x69, 0x02, 0x7C, 0x00,                                // 124, a needless 02 form
    0x69, 0x01, 0x7D, 0x69, 0x01, 0x7E, 0x69, 0x01, 0x7F,  // 125, 126, 127
};

// standard.sav with 李进's skill array replaced by kSkillsInEveryForm, loaded afresh.
void give_li_jin_every_skill_form(LoadedSave& save) {
    // The bytes below are meant for 李进, so the name is checked before his list is used; another
    // order of generals would put them into the wrong record.
    const General& li_jin = save.state.document.generals[2];
    ASSERT_EQ(li_jin.name, "李进");
    const StoredList& skills = *li_jin.skill_list;
    // The range from body to end covers the count and the elements, the same parts that
    // kSkillsInEveryForm supplies. The new bytes may differ in length from the old ones, so the
    // whole image is rebuilt around them.
    const Bytes edited = test::replaced(save.state.document.image, skills.body,
                                        skills.end - skills.body, kSkillsInEveryForm);
    // The edited bytes go to the save's own file name, and reopening then loads them. Without the
    // reopen, the state would still describe the old image.
    save.dir.write(save.path.filename().string(), edited);
    save.reopen();
    ASSERT_TRUE(save.load_status.ok()) << save.load_status.reason();
}

TEST(SaveGeneralEdits, SkillsInEveryStoredFormReadBackAsTheGameReadsThem) {
    const SaveCase cases[] = {
        {"another general's bonus", edit_a_bonus,
         Changes({{"Game_Actor(2).@params[2]", "0 -> 55"}})},
        {"a skill added",
         [](LoadedSave& save) {
             // The list already holds ten skills, so 60 lands at index 10 and the count becomes
             // 11. The other ten must read as before, whatever form they were stored in.
             select_general(save, 2);
             pick_pool_skill(save, 60);
             ASSERT_TRUE(on_add_skill_clicked(save.state, save.controls()).ok());
         },
         Changes({{"Game_Actor(10).@skills.size", "10 -> 11"},
                  {"Game_Actor(10).@skills[10]", "(none) -> 60"}})},
        {"skill 120 replaced",
         [](LoadedSave& save) {
             select_general(save, 2);
             // Row 2 holds 120 in its three-byte form 02 78 00, while 62 needs one byte, 43. An
             // element located by assuming the shortest form would be cut in the wrong place.
             save.window.skills.select(2);
             pick_pool_skill(save, 62);
             ASSERT_TRUE(on_replace_skill_clicked(save.state, save.controls()).ok());
         },
         Changes({{"Game_Actor(10).@skills[2]", "120 -> 62"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedSave save("standard.sav");
        give_li_jin_every_skill_form(save);
        const std::vector<long long> ids = {118, 119, 120, 121, 122, 123, 124, 125, 126, 127};
        // The program must read the ten mixed forms as the plain ids 118 to 127 before an edit can
        // be judged.
        EXPECT_EQ(save.state.pages.generals.slots[2].general_skills, ids);
        const Bytes unsaved = test::read_file(save.path);
        const auto before = test::describe_save(save.path);
        // Ruby's own reading confirms that the file on disk holds the replaced array.
        EXPECT_EQ(before.at("Game_Actor(10).@skills[0]"), "118");
        c.edit(save);
        const Status outcome = save_general_edits(save.state);
        EXPECT_TRUE(outcome.ok()) << outcome.reason();
        EXPECT_NE(test::read_file(save.path), unsaved) << "nothing was written";
        EXPECT_EQ(test::differences(before, test::describe_save(save.path)), c.expected);
    }
}

// The list shows 刘备 first though the file stores the records the other way round. His weapon grows
// from one byte to three, which shifts what follows it, so both edits land correctly only if the
// patches allow for the stored order.
TEST(SaveGeneralEdits, RecordsInReverseOrderAreBothWritten) {
    LoadedSave save("reversed.sav");
    ASSERT_EQ(save.window.generals.text(0), "刘备");
    const auto before = test::describe_save(save.path);
    choose_equipment(save, 0, 583);
    select_general(save, 1);
    save.window.bonuses[5].set_text("9");
    on_bonus_changed(save.state.pages.generals, 5, save.controls());
    ASSERT_TRUE(save_general_edits(save.state).ok());
    EXPECT_EQ(test::differences(before, test::describe_save(save.path)),
              (Changes{{"Game_Actor(2).@weapon_id", "0 -> 583"},
                       {"Game_Actor(10).@params[7]", "0 -> 9"}}));
}

TEST(SaveGeneralEdits, NoEditWritesNothingWhateverTheGeneralsHold) {
    LoadedSave save("odd_generals.sav");
    const Bytes before = test::read_file(save.path);
    // Shown as stored: 刘备's level 0, 张飞's bonus of 300; 赵云's 120 when he is selected.
    EXPECT_EQ(save.window.level.text(), "0");
    // 关羽's attribute array is short: his bonus boxes stay empty.
    select_general(save, 1);
    EXPECT_EQ(save.window.bonuses[0].text(), "");
    select_general(save, 2);
    EXPECT_EQ(save.window.bonuses[0].text(), "300");
    select_general(save, 3);
    EXPECT_EQ(save.window.bonuses[0].text(), "120");
    EXPECT_EQ(save.window.level.text(), "60");
    // Four generals have been shown by now and nothing typed. Filling the boxes, even with an
    // empty or unusual value, must not count as an edit.
    const Status outcome = save_general_edits(save.state);
    ASSERT_TRUE(outcome.ok()) << outcome.reason();
    EXPECT_TRUE(save.state.last_save_changes.empty());
    EXPECT_EQ(test::read_file(save.path), before);
    ASSERT_TRUE(save.reload().ok());
    EXPECT_EQ(save.state.pages.generals.slots[0].general_skills.size(), 70u);
}

// After a save the pages show the document the write read back, with no read of the file:
// the general shown stays shown, what was typed on another page stays typed, and the next save
// builds on what the last one wrote. Only after a restore is the file read again, and until
// then no save patches the image.
TEST(SaveGeneralEdits, TheNextSaveBuildsOnTheLastAndOnlyARestoreWaitsForAReload) {
    LoadedSave save("standard.sav");
    const test::SaveDescription before = test::describe_save(save.path);
    select_general(save, 1);  // 关羽
    // The gold is typed and carried into the state but not saved, so it can be seen to survive a
    // save made from the other page.
    save.window.gold.set_text("777");
    on_party_value_changed(save.state, PartyValue::gold, save.controls());
    save.window.bonuses[0].set_text("55");
    on_bonus_changed(save.state.pages.generals, 0, save.controls());
    ASSERT_TRUE(save_general_edits(save.state).ok());
    EXPECT_FALSE(save.state.reload_pending);
    EXPECT_TRUE(save.state.document.image == test::read_file(save.path));
    // Row 1 of the list is slot number 2 here: this number runs one ahead of the row.
    EXPECT_EQ(save.state.pages.generals.current_general_slot, 2u);
    EXPECT_EQ(save.state.pages.party[0], "777");
    // The gold must be the one value still unsaved; the bonus just written no longer counts, as
    // the document now holds it.
    const std::vector<TypedValue> unsaved = unsaved_values(save.state.pages, save.state.document);
    ASSERT_EQ(unsaved.size(), 1u);
    EXPECT_EQ(unsaved[0].kind, TypedValue::Kind::party);

    // No reload comes between the two saves. The comparison is with the original file, so the
    // first bonus must still be there beside the second.
    save.window.bonuses[1].set_text("66");
    on_bonus_changed(save.state.pages.generals, 1, save.controls());
    ASSERT_TRUE(save_general_edits(save.state).ok());
    EXPECT_EQ(test::differences(before, test::describe_save(save.path)),
              Changes({{"Game_Actor(3).@params[2]", "10 -> 55"},
                       {"Game_Actor(3).@params[3]", "0 -> 66"}}));

    // The callback answers yes to the question undo asks. The result's reload flag must be set,
    // because the file now differs from the image in memory.
    ASSERT_TRUE(undo_last_save(save.state, [](const Message&) { return true; }).reload);
    const Bytes restored = test::read_file(save.path);
    // The save is refused for the pending reload even though nothing was typed since the undo.
    // Patching the old image here would put the undone values back.
    const Status refused = save_general_edits(save.state);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.reason().find("reload"), std::string::npos);
    EXPECT_EQ(test::read_file(save.path), restored);

    // A state that never opened a save has no document to patch, and saving it must return a
    // failure.
    ProgramState nothing_open;
    EXPECT_FALSE(save_general_edits(nothing_open).ok());
}

TEST(SaveGeneralEdits, AReadOnlySaveIsLeftAsItWas) {
    LoadedSave save("standard.sav");
    const Bytes before = test::read_file(save.path);
    // The permission is taken away after loading, so opening succeeds and the refusal comes from
    // the save itself.
    std::filesystem::permissions(save.path, std::filesystem::perms::owner_read);
    edit_a_bonus(save);
    const Status outcome = save_general_edits(save.state);
    EXPECT_FALSE(outcome.ok());
    EXPECT_NE(outcome.reason().find("read-only"), std::string::npos);
    EXPECT_EQ(test::read_file(save.path), before);
    // A refused save leaves the file and the image in step, so no reload is asked for.
    EXPECT_FALSE(save.state.reload_pending);
}

// The body is a count followed by 69 and a number for each id. Numbers from 1 to 122 take one
// byte, the value plus five: 60 is 41 and 122 is 7F. From 123 to 255 a 01 precedes the byte, and
// 300 becomes 02 2C 01, low byte first. Id 0 is a plain 00, while an empty list's count is 05,
// which Ruby also reads as zero.
TEST(SkillArrayBody, WritesEachIdInItsForm) {
    const struct {
        std::vector<long long> skills;
        std::string bytes;
    } rows[] = {
        {{}, "05"},
        {{60, 300}, "07 69 41 69 02 2C 01"},
        {{118, 122}, "07 69 7B 69 7F"},
        {{124, 125}, "07 69 01 7C 69 01 7D"},
        {{123, 127, 0, 255}, "09 69 01 7B 69 01 7F 69 00 69 01 FF"},
    };
    test::TempDir dir;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.bytes);
        const Bytes body = skill_array_body(row.skills);
        EXPECT_EQ(test::hex_dump(body), row.bytes);
        // Ruby, as the game, reads the body as an array of exactly these ids.
        Bytes array{0x04, 0x08, '['};
        // 04 08 opens a Ruby Marshal stream and '[' marks an array; skill_array_body supplies
        // neither, so they are put in front to make a stream Ruby can load alone.
        array.insert(array.end(), body.begin(), body.end());
        test::SaveDescription expected{{"stream0.size", std::to_string(row.skills.size())}};
        for (std::size_t i = 0; i < row.skills.size(); ++i)
            expected["stream0[" + std::to_string(i) + "]"] = std::to_string(row.skills[i]);
        EXPECT_EQ(test::describe_save(dir.write("skills.bin", array)), expected);
    }
}

TEST(SaveGeneralEdits, ABoxThatHoldsNoWholeNumberRefusesTheSaveNamingGeneralAndBox) {
    LoadedSave save("standard.sav");
    const Bytes before = test::read_file(save.path);
    // 刘备 gets a valid edit before 关羽's box is cleared, so the test also shows that one bad box
    // holds back the whole page and not just its own general.
    edit_a_bonus(save);
    select_general(save, 1);
    // The handler takes the empty text into the state without complaint; the number is judged when
    // the page is saved.
    save.window.bonuses[3].set_text("");  // cleared, and left so
    on_bonus_changed(save.state.pages.generals, 3, save.controls());
    const Status refused = save_general_edits(save.state);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.reason(), "关羽's 防: \"\" is not a whole number; nothing was saved");
    EXPECT_EQ(test::read_file(save.path), before) << "刘备's valid bonus went no further either";
}

}  // namespace
}  // namespace velgarin

namespace velgarin {
namespace {

TEST(SavePage, ASaveChangedOnDiskSinceItWasReadIsNotOverwritten) {
    test::LoadedSave save("standard.sav");
    const Bytes newer = test::fixture_bytes("gold_zero.sav");
    // The copy replaces the file after it was loaded, so the state still holds the old image while
    // the disk holds other bytes.
    std::filesystem::copy_file(test::fixture_path("gold_zero.sav"), save.path,
                               std::filesystem::copy_options::overwrite_existing);
    edit_a_bonus(save);
    const Status outcome = save_general_edits(save.state);
    ASSERT_FALSE(outcome.ok());
    EXPECT_NE(outcome.reason().find("changed on disk"), std::string::npos) << outcome.reason();
    // The other save's bytes must remain whole: neither the bonus nor the old image may reach
    // them.
    EXPECT_EQ(test::read_file(save.path), newer);
}

// A change on another page is no general's: a save holding no general has no slot for it.
TEST(SaveGeneralEdits, AChangeOnAnotherPageOfASaveWithoutGeneralsIsNoGeneralEdit) {
    LoadedSave save("standard.sav");
    // Empty bytes give a document with no generals. The pages are rebuilt from it straight after,
    // since slots left from standard.sav would hide the case being tested.
    save.state.document = load_document(Bytes(), save.state.catalogue);
    save.state.pages = pages_of(save.state.document);
    // Entry 0 of the party values is the gold, set here directly because no window takes part.
    save.state.pages.party[0] = "5";
    // Only the edit is built, nothing is written. It must succeed with no generals in it, rather
    // than fail for want of a slot.
    const Result<Edit> edit = general_page_edit(save.state);
    ASSERT_TRUE(edit.ok()) << edit.reason();
    EXPECT_TRUE(edit.value().generals.empty());
}

}  // namespace
}  // namespace velgarin
