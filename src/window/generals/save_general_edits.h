#pragma once
// The 武将 page's save: what the boxes hold and the document does not, as one edit.

#include "document/edit.h"
#include "window/program_state.h"

namespace velgarin {

// What the user changed on the 武将 page since the load: every box and list of every
// general whose value differs from what the document holds. The level is never written.
// A changed box whose text is no whole number refuses the whole edit, naming the box.
Result<Edit> general_page_edit(const ProgramState& state);

// Why general g's bonus boxes cannot be read as numbers, if one cannot: a box the user
// changed that holds no whole number. What reads the boxes asks this first, and says what
// it then did not do (`outcome`).
std::optional<Failure> unreadable_bonus_box(const ProgramState& state, std::size_t g,
                                            const MessageText& outcome);

// The 武将 page's save button: writes that edit, all of it or nothing.
Status save_general_edits(ProgramState& state);

}  // namespace velgarin
