#pragma once

#include <vector>
#include "pages/window_controls.h"

#include "pages/page_edit.h"
#include "save/result.h"
#include "save/splice.h"

namespace velgarin {

struct ProgramState;

// The 其他 page's three numbers, in the order of its boxes.
enum class PartyValue { gold, training, talent_cap };

// Load step: sets each box from the save; a value the save does not hold leaves it empty.
void load_party_values(const ProgramState& state, const WindowControls& controls);

// The edit rule of a box: empty or negative becomes "0", above the limit the limit.
void on_party_value_changed(PartyValue value, const WindowControls& controls);

// Writes the three boxes into the save: gold and training value in the three-byte form,
// the talent cap in one byte.
Status save_party_values(ProgramState& state, const WindowControls& controls);
Result<PageEdit> party_value_splices(const ProgramState& state, const WindowControls& controls);

}  // namespace velgarin
