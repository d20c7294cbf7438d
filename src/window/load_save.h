#pragma once

#include "catalogue/unpack.h"
#include "save/result.h"
#include "window/program_state.h"
#include "window/window_controls.h"

namespace velgarin {

// The open button: asks for a save; when one was picked, refills the pick lists from the
// catalogue, empties the per-general tables and enables the bonus boxes. True when a load
// should now start.
bool open_save(ProgramState& state, const CatalogueSource& catalogue,
               const WindowControls& controls);

// Reads the chosen file into the image and fills every page from it. A file that cannot be
// read or is not a save leaves an empty image and pages, and says why.
Status load_save(ProgramState& state, const WindowControls& controls);

// Fills every page from the document already in the state: the load's steps after the read.
void fill_pages(ProgramState& state, const WindowControls& controls);

}  // namespace velgarin
