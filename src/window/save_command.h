#pragma once
// What every page's save shares: when no save may be made now, a box's number or its refusal,
// and the edit written with its change lines kept.

#include <optional>

#include "base/result.h"
#include "document/edit.h"
#include "window/program_state.h"

namespace velgarin {

// Why no save command may patch the image now, if none may: no save is open, the last
// load failed, or a reload after a restore has not yet brought the document up to date.
std::optional<Failure> save_refusal(const ProgramState& state);

// The whole number a box's text holds, or its refusal naming the box and what did not
// happen ("未保存").
Result<long long> box_number(Message box, const std::string& text, const MessageText& outcome);

// A page's save: unless a save is refused now, writes the edit over the chosen file and
// keeps its change lines, and the notes on the generals it puts in a roster whom the game
// may not take. An edit that changes no value writes nothing. Once it is saved, the pages
// show the document the write read back from what it wrote (no reload of the file), keeping
// the general shown and every change of the user's the edit did not write.
Status save_edit(ProgramState& state, const Edit& edit);
// The same, for an edit a page may have refused to make.
Status save_edit(ProgramState& state, const Result<Edit>& edit);

}  // namespace velgarin
