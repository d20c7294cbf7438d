// A general's slot shown in the pane as stored, whatever the boxes let a user type, and the
// list's selection followed to the general shown.
#include "window/generals/general_pane.h"

#include "document/document_messages.h"
#include "document/edit_rules.h"
#include "window/catalogue_fill.h"
#include "window/entry_names.h"
#include "window/number_box.h"
#include "window/number_text.h"
#include "window/window_messages.h"

namespace velgarin {

namespace {

// Moves values between the document, the per-general text slots and the page's controls.
// general_tables turns the document into slots, show_generals and show_general put a slot on
// screen, and the on_ handlers write the user's choices back into the current slot, leaving the
// document as it was. Slots are numbered from 1 while list entries and document generals count
// from 0, so current_general_slot ties the three together and each crossing adds or subtracts one.
void show_slot(const GeneralSlot& slot, const NameIndex& skill_names,
               const WindowControls& controls) {
    for (std::size_t a = 0; a < kBonusCount; ++a)
        controls.bonuses[a]->set_text(slot.bonuses[a]);
    controls.level->set_text(slot.level);
    for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
        ComboBox& box = *controls.equipment[e];
        // Looking up the id may append an entry to the box, so showing a slot can lengthen the
        // drop-down.
        box.select(combo_index_for_id(box, read_whole<int>(slot.general_equipment[e])));
    }
    // Named as the pool names them, so a skill of three 豪风〖将技〗 shows which it is.
    std::vector<ListEntry> skills;
    for (long long id : slot.general_skills) {
        skills.push_back(
            {listed_name(name_or_id(skill_names, id), id, skill_names), static_cast<int>(id)});
    }
    controls.skills->fill(skills);
    controls.skill_count->set_text(decimal_text(controls.skills->count()));
}

}  // namespace

// Makes one slot per general in document order, which is what lets one index serve both. The
// result starts at slot 1, whichever general was shown before.
GeneralTables general_tables(const SaveDocument& document) {
    GeneralTables tables;
    for (const General& general : document.generals) {
        GeneralSlot slot;
        for (std::size_t a = 0; a < kBonusCount; ++a)
            slot.bonuses[a] = stored_text(general.bonuses[a]);
        // A level the document does not hold becomes empty text, not a zero.
        slot.level = general.level ? decimal_text(*general.level) : "";
        for (std::size_t e = 0; e < kEquipmentKinds; ++e)
            slot.general_equipment[e] = stored_text(general.equipment[e]);
        slot.general_skills = general.skills;
        tables.slots.push_back(std::move(slot));
    }
    return tables;
}

void show_generals(ProgramState& state, const WindowControls& controls) {
    const GeneralTables& tables = state.pages.generals;
    std::vector<ListEntry> generals;
    for (const General& general : state.document.generals)
        generals.push_back({general.name, general.actor_id});
    controls.generals->fill(generals);
    controls.general_count->set_text(
        tables.slots.empty() ? std::string() : decimal_text(controls.generals->count()));
    // With no generals, an empty slot clears the boxes. show_slot has just written a count for its
    // empty skill list, so the skill count is blanked after it.
    if (tables.slots.empty()) {
        show_slot(GeneralSlot{}, *state.document.catalogue.skill_names, controls);
        controls.skill_count->set_text("");
        return;
    }
    // Selecting has to follow the fill, which leaves no entry selected. Slot 3 is list entry 2.
    controls.generals->select(static_cast<int>(tables.current_general_slot) - 1);
    show_general(state, tables.current_general_slot, controls);
}

void show_general(ProgramState& state, std::size_t s, const WindowControls& controls) {
    // A number outside 1 to the slot count gives a null slot, and the pane keeps what it showed.
    if (const GeneralSlot* slot = state.pages.generals.slot(s))
        show_slot(*slot, *state.document.catalogue.skill_names, controls);
}

Result<std::size_t> shown_general(const ProgramState& state) {
    const std::size_t slot = state.pages.generals.current_general_slot;
    // Both lists are checked because callers use the returned index on either one. An empty
    // document still has current slot 1, which fails here as 1 > 0, and ruling out 0 keeps slot -
    // 1 from wrapping around.
    if (!state.loaded || slot < 1 || slot > state.pages.generals.slots.size() ||
        slot > state.document.generals.size()) {
        return Failure{Message(document_text("general.none-selected"))};
    }
    return slot - 1;
}

bool shown_general_editable(const ProgramState& state) {
    const Result<std::size_t> shown = shown_general(state);
    // The document is indexed only once shown_general has succeeded.
    return shown && !state.document.generals[shown.value()].read_only;
}

bool on_general_selected(ProgramState& state, const WindowControls& controls) {
    GeneralTables& tables = state.pages.generals;
    const int selected = controls.generals->selected();
    // The -1 of an empty selection is rejected before the cast to an unsigned type. On failure the
    // current slot and the pane stay unchanged.
    if (selected < 0 || !tables.slot(static_cast<std::size_t>(selected) + 1))
        return false;
    tables.current_general_slot = static_cast<std::size_t>(selected) + 1;
    show_general(state, tables.current_general_slot, controls);
    return true;
}

std::optional<Message> on_bonus_changed(GeneralTables& tables, std::size_t column,
                                        const WindowControls& controls) {
    GeneralSlot* slot = tables.slot(tables.current_general_slot);
    std::string unshown;  // no general shown yet: the box's text goes nowhere
    // Without a current slot the typed text is still held to the range, but lands in the local
    // string and is dropped on return.
    return number_box_typed(
        *controls.bonuses[column], slot ? slot->bonuses[column] : unshown, {0, kMaxBonus},
        Message(window_text("window.field-named"), {{"name", std::string(kBonusNames[column])}}));
}

void on_equipment_selected(GeneralTables& tables, std::size_t kind,
                           const WindowControls& controls) {
    const ComboBox& box = *controls.equipment[kind];
    GeneralSlot* slot = tables.slot(tables.current_general_slot);
    // Stores the entry's id and not its label, so an entry appended for an unlisted id is kept as
    // that same number.
    if (slot && box.selected() >= 0)
        slot->general_equipment[kind] = decimal_text(box.value(box.selected()));
}

}  // namespace velgarin
