#pragma once

#include "pages/program_state.h"
#include "save/result.h"

namespace velgarin {

// Why no save command may patch the image now, if none may: no save is open, the last
// load failed, or a reload after the last save has not yet brought the positions up to date.
std::optional<Failure> save_refusal(const ProgramState& state);

// Writes a patched image over the chosen file. Only when that worked does the image become
// the state's, and a reload is due.
Status write_patched_image(ProgramState& state, Result<Bytes> patched);

}  // namespace velgarin
