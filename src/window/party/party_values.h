#pragma once

#include "document/edit.h"
#include "save/result.h"
#include "window/window_controls.h"

namespace velgarin {

struct ProgramState;

// Load step: sets each box to the value as stored; a value the save does not hold leaves
// it empty.
void load_party_values(const ProgramState& state, const WindowControls& controls);

// The edit rule of a box, run on what the user types: empty or negative becomes "0",
// above the limit the limit.
void on_party_value_changed(PartyValue value, const WindowControls& controls);

// What the user changed on the 其他 page: each box whose text is not what the load put there.
Edit party_page_edit(const ProgramState& state, const WindowControls& controls);
Status save_party_values(ProgramState& state, const WindowControls& controls);

}  // namespace velgarin
