#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pages/page_edit.h"
#include "pages/program_state.h"
#include "save/result.h"
#include "save/splice.h"
#include "save/value_compare.h"

namespace velgarin {

// Why no save command may patch the image now, if none may: no save is open, the last
// load failed, or a reload after the last save has not yet brought the positions up to date.
std::optional<Failure> save_refusal(const ProgramState& state);

// The values `patched` changes against `image`, when each is one the intent names with the
// value it names, and every named one changed; else the first difference, as the reason.
Result<std::vector<ValueChange>> intended_changes(ByteView image, ByteView patched,
                                                  std::vector<IntendedChange> intent);

// A page's save: unless a save is refused now, applies the page's splices to the image,
// holds the result to what the edit means, and writes it over the chosen file. An edit
// that changes no value writes nothing. Only when a write worked does the image become
// the state's, and a reload is due.
Status save_page(ProgramState& state, const std::function<Result<PageEdit>()>& page_edit);

}  // namespace velgarin
