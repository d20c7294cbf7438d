#pragma once
// The open button, a file read into a document and its pages off the window's thread, and the
// pages shown once the read becomes the open save.

#include <optional>
#include <string>

#include "base/result.h"
#include "catalogue/unpack.h"
#include "window/program_state.h"
#include "window/window_controls.h"

namespace velgarin {

// The open button: asks for a save; when one was picked, refills the pick lists from the
// catalogue and enables the bonus boxes. The picked file, or nothing when the user
// cancelled; the caller decides whether it becomes the open save.
std::optional<std::string> open_save(ProgramState& state, const CatalogueSource& catalogue,
                                     const WindowControls& controls);

// What reading one file gave: the document and the pages as it shows them, or why the file
// could not be read or is no save (then both are empty).
struct LoadResult {
    std::string file;
    SaveDocument document;
    PageModel pages;
    Status status = success();
    std::optional<Message> not_a_save;  // why the file, read whole, is no save
};

// Reads the file; touches no state and no widget, so it runs on the worker thread.
LoadResult read_for_pages(const std::string& file, const CatalogueLists& catalogue);

// The read becomes the open save: its document and its pages replace the state's.
void take_load(ProgramState& state, LoadResult&& load);

// Shows the pages in the widgets: every list, box and count, and the shown general.
void render_pages(ProgramState& state, const WindowControls& controls);

}  // namespace velgarin
