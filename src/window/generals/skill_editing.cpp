// Each skill action checked by the document's rules on the shown general and the pool's pick,
// then shown in his list.
#include "window/generals/skill_editing.h"

#include "document/document_messages.h"
#include "document/edit_rules.h"
#include "window/generals/general_pane.h"
#include "window/number_text.h"

namespace velgarin {

namespace {

// What one click acts on. After selection_of succeeds, slot is set and pool is a valid row, but
// skill may still be -1 when no row of the skill list is selected.
struct Selection {
    GeneralSlot* slot = nullptr;
    std::size_t general = 0;  // index into the document's generals
    int pool = -1;
    int skill = -1;
};

// The general and the pool's pick every action needs, or why it cannot go on.
Result<Selection> selection_of(ProgramState& state, const WindowControls& controls) {
    const Result<std::size_t> general = shown_general(state);
    if (!general)
        return general.failure();
    Selection selection;
    selection.general = general.value();
    // slot() is asked with a number counted from one, while document.generals is indexed from
    // zero, hence the + 1.
    selection.slot = state.pages.generals.slot(selection.general + 1);
    selection.pool = controls.skill_pool->selected();
    if (selection.pool < 0)
        return Failure{document_text("skill.none-in-pool")};
    // Left unchecked here because adding needs no selected skill; replace() refuses a negative row
    // itself.
    selection.skill = controls.skills->selected();
    return selection;
}

// Runs only after the slot's list has taken the change, and tells an addition from a replacement
// by length: 4 skills against 3 rows shown append a row, 4 against 4 overwrite the selected one.
// The second case needs selection.skill to be a real row, which replace() has checked.
void show_skills(const Selection& selection, const WindowControls& controls) {
    const int pool = selection.pool;
    const auto& skills = selection.slot->general_skills;
    if (static_cast<int>(skills.size()) > controls.skills->count()) {
        controls.skills->append(controls.skill_pool->text(pool), controls.skill_pool->value(pool));
    } else {
        controls.skills->set_text(selection.skill, controls.skill_pool->text(pool));
        controls.skills->set_value(selection.skill, controls.skill_pool->value(pool));
    }
    controls.skill_count->set_text(decimal_text(controls.skills->count()));
}

Status add(ProgramState& state, const Selection& selection, const WindowControls& controls) {
    const Status added =
        add_skill(state.document, selection.general, selection.slot->general_skills,
                  controls.skill_pool->value(selection.pool));
    // The widget is touched only on success, so a refused skill leaves the rows matching the
    // slot's list.
    if (added)
        show_skills(selection, controls);
    return added;
}

Status replace(ProgramState& state, const Selection& selection, const WindowControls& controls,
               int first_replaceable) {
    // Checked before the cast to size_t below, which would turn -1 into a huge index. The message
    // gives the highest id that cannot be replaced: with first_replaceable 65 the limit reads 64.
    if (selection.skill < 0) {
        return Failure{{document_text("skill.select-replaceable"),
                        {{"general", state.document.generals[selection.general].name},
                         {"limit", first_replaceable - 1}}}};
    }
    const Status replaced =
        replace_skill(state.document, selection.general, selection.slot->general_skills,
                      static_cast<std::size_t>(selection.skill),
                      controls.skill_pool->value(selection.pool), first_replaceable);
    if (replaced)
        show_skills(selection, controls);
    return replaced;
}

}  // namespace

Status on_add_skill_clicked(ProgramState& state, const WindowControls& controls) {
    const Result<Selection> selection = selection_of(state, controls);
    if (!selection)
        return selection.failure();
    return add(state, selection.value(), controls);
}

Status on_replace_skill_clicked(ProgramState& state, const WindowControls& controls) {
    const Result<Selection> selection = selection_of(state, controls);
    if (!selection)
        return selection.failure();
    return replace(state, selection.value(), controls, kFirstReplaceableByButton);
}

Status on_skill_delete(ProgramState& state, const WindowControls& controls) {
    // Does not go through selection_of, since deleting must work with nothing picked in the pool.
    const Result<std::size_t> general = shown_general(state);
    if (!general)
        return general.failure();
    const int selected = controls.skills->selected();
    if (selected < 0) {
        return Failure{{document_text("skill.none-selected"),
                        {{"general", state.document.generals[general.value()].name}}}};
    }
    GeneralSlot& slot = *state.pages.generals.slot(general.value() + 1);
    const Status removed = remove_skill(state.document, general.value(), slot.general_skills,
                                        static_cast<std::size_t>(selected));
    if (removed) {
        // Removal shifts the later rows up, so the general is shown afresh instead of one row
        // being patched as show_skills does.
        show_general(state, general.value() + 1, controls);
        // The selection stays at the same row, or moves to the new last one: deleting row 3 of 4
        // leaves 3 rows and selects row 2. Deleting the only skill gives -1, no selection.
        controls.skills->select(std::min(selected, controls.skills->count() - 1));
    }
    return removed;
}

Status on_pool_skill_double_clicked(ProgramState& state, const WindowControls& controls) {
    const Result<Selection> selection = selection_of(state, controls);
    if (!selection)
        return selection.failure();
    const Selection& picked = selection.value();
    // The row is tested first because value() needs a real one. A selected skill below the
    // threshold is not refused but leads to an addition: with a threshold of 60, id 59 selected
    // appends and id 60 is replaced.
    if (picked.skill >= 0 && controls.skills->value(picked.skill) >= kFirstReplaceableByDoubleClick)
        return replace(state, picked, controls, kFirstReplaceableByDoubleClick);
    return add(state, picked, controls);
}

}  // namespace velgarin
