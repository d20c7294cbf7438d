#pragma once
// The 其他 page: the party's values in their boxes, each box's rule, and its save.

#include <optional>

#include "base/result.h"
#include "document/edit.h"
#include "window/window_controls.h"

namespace velgarin {

struct ProgramState;

// Sets each box to the page's text: after a load, the value as stored; a value the save
// does not hold leaves it empty.
void render_party_values(const ProgramState& state, const WindowControls& controls);

// The edit rule of a box, run on what the user types: a number outside 0..limit becomes
// the end it passed, as number_box_typed tells; the page then holds the box's text. What
// was corrected, to be shown.
std::optional<Message> on_party_value_changed(ProgramState& state, PartyValue value,
                                              const WindowControls& controls);

// What the user changed on the 其他 page: each box whose text is not what the load put there.
// A changed box whose text is no whole number refuses the edit, naming the box.
Result<Edit> party_page_edit(const ProgramState& state);
Status save_party_values(ProgramState& state);

}  // namespace velgarin
