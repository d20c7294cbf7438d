/*
 * Puts a skill from the pool into a general's list, as a new entry or in place of one already
 * there. A handler reads the three list selections once, runs the shared checks and then its own,
 * and calls an edit function only when they pass. The edit functions change the visible list and
 * the slot's texts together, index for index, because the checks read the window while the save
 * reads the slot.
 */
#include "pages/generals/skill_editing.h"

#include "pages/number_text.h"
#include "pages/page_messages.h"

namespace velgarin {

namespace {

// Story-condition skills (ids below 60) must stay; the button spares three more.
constexpr int kFirstReplaceableByDoubleClick = 60;
constexpr int kFirstReplaceableByButton = 65;

// List indexes count from 0 with -1 for no selection, while s counts slots from 1 with 0 for none:
// list entry 4 is slot 5.
struct Selection {
    GeneralSlot* slot = nullptr;
    std::size_t s = 0;
    int pool = -1;
    int skill = -1;
};

Selection selection_of(GeneralTables& tables, const WindowControls& controls) {
    Selection selection;
    const int general = controls.generals->selected();
    if (general >= 0) {
        selection.s = static_cast<std::size_t>(general) + 1;
        selection.slot = tables.slot(selection.s);
    }
    selection.pool = controls.skill_pool->selected();
    selection.skill = controls.skills->selected();
    return selection;
}

// Skills are matched by the name shown, not by id, so a pool entry whose name is already listed is
// refused even if its id differs. This also stops a skill from being replaced by itself.
bool already_listed(const WindowControls& controls, int pool_entry) {
    const std::string name = controls.skill_pool->text(pool_entry);
    for (int i = 0; i < controls.skills->count(); ++i) {
        if (controls.skills->text(i) == name)
            return true;
    }
    return false;
}

bool list_full(const WindowControls& controls) {
    // The count is read from its box, not from the list, so whatever lengthens the list must
    // update that box too.
    return read_number(controls.skill_count->text()) >= kMaxSkillsByAdding;
}

// The checks every action makes first; empty when the action may go on.
std::optional<Failure> common_refusal(const Selection& selection, const WindowControls& controls) {
    // The slot is tested first because the messages further down, and full_list as well, take the
    // general's name from it.
    if (!selection.slot)
        return Failure{page_text("general.none-selected")};
    if (selection.pool < 0)
        return Failure{page_text("skill.none-in-pool")};
    if (already_listed(controls, selection.pool)) {
        return Failure{{page_text("skill.already-has"),
                        {{"general", selection.slot->name},
                         {"what", controls.skill_pool->text(selection.pool)}}}};
    }
    return std::nullopt;
}

bool replaceable(const Selection& selection, const WindowControls& controls,
                 int first_replaceable) {
    // The test for -1 must come first, as there is no entry to ask for its id when nothing is
    // selected.
    return selection.skill >= 0 && controls.skills->value(selection.skill) >= first_replaceable;
}

Failure full_list(const Selection& selection) {
    return Failure{{page_text("skill.list-full"),
                    {{"general", selection.slot->name}, {"count", kMaxSkillsByAdding}}}};
}

}  // namespace

void add_pool_skill(GeneralTables& tables, int pool_entry, std::size_t s,
                    const WindowControls& controls) {
    GeneralSlot* slot = tables.slot(s);
    // Leaving before the window is touched keeps the visible list from gaining an entry that no
    // slot holds.
    if (!slot)
        return;
    const int id = controls.skill_pool->value(pool_entry);
    controls.skills->append(controls.skill_pool->text(pool_entry), id);
    slot->general_skills.push_back(decimal_text(id));
    controls.skill_count->set_text(decimal_text(controls.skills->count()));
}

void replace_with_pool_skill(GeneralTables& tables, int pool_entry, int skill_entry, std::size_t s,
                             const WindowControls& controls) {
    GeneralSlot* slot = tables.slot(s);
    if (!slot || skill_entry < 0 ||
        static_cast<std::size_t>(skill_entry) >= slot->general_skills.size())
        return;
    const int id = controls.skill_pool->value(pool_entry);
    // Text and value must change together: the next duplicate check reads the text and the next
    // replaceable check reads the value. The length stays the same, so the count box needs no
    // update.
    controls.skills->set_text(skill_entry, controls.skill_pool->text(pool_entry));
    controls.skills->set_value(skill_entry, id);
    slot->general_skills[static_cast<std::size_t>(skill_entry)] = decimal_text(id);
}

Status on_add_skill_clicked(GeneralTables& tables, const WindowControls& controls) {
    const Selection selection = selection_of(tables, controls);
    if (auto refusal = common_refusal(selection, controls))
        return *refusal;
    if (list_full(controls))
        return full_list(selection);
    add_pool_skill(tables, selection.pool, selection.s, controls);
    return success();
}

Status on_replace_skill_clicked(GeneralTables& tables, const WindowControls& controls) {
    const Selection selection = selection_of(tables, controls);
    if (auto refusal = common_refusal(selection, controls))
        return *refusal;
    if (!replaceable(selection, controls, kFirstReplaceableByButton)) {
        // The message names the highest id the button will not replace, 64, not the first one it
        // will.
        return Failure{
            {page_text("skill.select-replaceable"),
             {{"general", selection.slot->name}, {"limit", kFirstReplaceableByButton - 1}}}};
    }
    replace_with_pool_skill(tables, selection.pool, selection.skill, selection.s, controls);
    return success();
}

Status on_pool_skill_double_clicked(GeneralTables& tables, const WindowControls& controls) {
    const Selection selection = selection_of(tables, controls);
    if (auto refusal = common_refusal(selection, controls))
        return *refusal;
    // Replacing is tried before the full-list check because it adds no entry, so it still works on
    // a full list. With skill 80 selected the double click replaces it; with skill 30 or none
    // selected it adds the pool's skill instead.
    if (replaceable(selection, controls, kFirstReplaceableByDoubleClick)) {
        replace_with_pool_skill(tables, selection.pool, selection.skill, selection.s, controls);
        return success();
    }
    if (list_full(controls))
        return full_list(selection);
    add_pool_skill(tables, selection.pool, selection.s, controls);
    return success();
}

}  // namespace velgarin
