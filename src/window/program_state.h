#pragma once
// What both windows' pages share: the open save's document, the catalogue's lists, the page
// model, and what the last save wrote.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/message.h"
#include "document/catalogue_lists.h"
#include "document/save_document.h"
#include "window/page_model.h"

namespace velgarin {

// Everything the pages share: the open save as a document, what the catalogue put in the
// lists and what the pages hold. A load replaces it.
struct ProgramState {
    std::string chosen_file;  // empty until a save has been opened
    CatalogueLists catalogue;
    SaveDocument document;        // what the last load read
    PageModel pages;              // what the pages show, the user's changes included
    bool loaded = false;          // the last load read a well-formed save
    bool reload_pending = false;  // a version was restored; the document is stale until the reload
    bool dry_run = false;         // saves check and describe their changes but write nothing
    bool keep_history = true;     // every write first keeps the file's contents as a version
    std::vector<Message> last_save_changes;  // what the last save changed, one line each
    // What the last action or save let through that the game may not take (a team member
    // outside the office): said after its line, never a refusal.
    std::vector<Message> notes;
    // What this window's last save wrote, while Ctrl+Z may still take it back: only while
    // the file still holds it.
    std::optional<Bytes> last_written;
    // How a write of the save runs: in place, unless the window runs it off its own thread
    // (a write may wait seconds on a file another program holds).
    std::function<void(const std::function<void()>&)> write_runner =
        [](const std::function<void()>& write) { write(); };
};

// What `write` gives, run as the state's writes run.
template <class Write>
auto run_write(ProgramState& state, Write write) {
    std::optional<decltype(write())> result;
    state.write_runner([&] { result.emplace(write()); });
    return std::move(*result);
}

}  // namespace velgarin
