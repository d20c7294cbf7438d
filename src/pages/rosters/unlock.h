#pragma once

#include <vector>

#include "pages/page_edit.h"
#include "save/result.h"
#include "save/splice.h"

namespace velgarin {

struct ProgramState;

// Lifts the story's locks: every element of @cant_join_actors and @cant_remove_actors
// becomes the integer 1, each array keeping its length; then writes the save.
Status unlock_restricted_generals(ProgramState& state);
Result<PageEdit> unlock_splices(const ProgramState& state);

}  // namespace velgarin
