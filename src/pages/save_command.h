#pragma once

#include <functional>
#include <vector>
#include "pages/program_state.h"

#include "save/marshal_values.h"
#include "save/result.h"
#include "save/splice.h"

namespace velgarin {

// Why no save command may patch the image now, if none may: no save is open, the last
// load failed, or a reload after the last save has not yet brought the positions up to date.
std::optional<Failure> save_refusal(const ProgramState& state);

// A page's save: unless a save is refused now, applies the page's splices to the image and
// writes it over the chosen file. Only when that worked does the image become the state's,
// and a reload is due.
// Every value the patch changes must lie in the page's regions; a change anywhere else
// refuses the save, naming it.
Status save_page(
    ProgramState& state, const std::function<Result<std::vector<Splice>>()>& page_splices,
    const std::function<std::vector<Region>(const std::vector<Splice>&)>& page_regions);

}  // namespace velgarin
