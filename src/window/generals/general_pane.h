#pragma once
// The 武将 page's pane: the generals list, the general shown, the one every button acts on, and
// the rules of its bonus boxes and equipment.

#include <optional>

#include "base/result.h"
#include "window/program_state.h"
#include "window/window_controls.h"

namespace velgarin {

// Lists every general of the document and shows the one the pages show, with the list's
// selection and count set.
void show_generals(ProgramState& state, const WindowControls& controls);

// Fills the pane from slot s: every value as stored, whatever the boxes let a user type.
void show_general(ProgramState& state, std::size_t s, const WindowControls& controls);

// The general the pane shows, as an index into the document's generals, or why there is
// none: the one every button and menu entry of the page acts on, whatever a list shows.
Result<std::size_t> shown_general(const ProgramState& state);

// Whether a save can change the shown general: one is shown and the save holds him as the
// game lays a general out.
bool shown_general_editable(const ProgramState& state);

// The generals list's selection changed (by the user): the selected general is shown.
// False when the selection names no general.
bool on_general_selected(ProgramState& state, const WindowControls& controls);

// The edit rules, run on what the user types: a bonus box's text is held to 0..kMaxBonus as
// number_box_typed tells, and kept in the shown general's row; what was corrected is returned
// to be shown.
std::optional<Message> on_bonus_changed(GeneralTables& tables, std::size_t column,
                                        const WindowControls& controls);
void on_equipment_selected(GeneralTables& tables, std::size_t kind, const WindowControls& controls);

}  // namespace velgarin
