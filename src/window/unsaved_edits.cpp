// The pages' own edits gathered into one, and which pages differ from the document.
#include "window/unsaved_edits.h"

#include "window/generals/save_general_edits.h"
#include "window/party/party_values.h"

namespace velgarin {

std::array<bool, kEditedPages> unsaved_pages(const ProgramState& state) {
    std::array<bool, kEditedPages> pages{};
    // Right after a restore the document is about to be read again.
    if (!state.loaded || state.reload_pending)
        return pages;
    for (const TypedValue& value : unsaved_values(state.pages, state.document))
        pages[page_of(value)] = true;
    return pages;
}

Result<Edit> unsaved_edit(const ProgramState& state) {
    Result<Edit> edit = general_page_edit(state);
    if (!edit)
        return edit;
    const Result<Edit> party = party_page_edit(state);
    if (!party)
        return party;
    Edit all = std::move(edit).value();
    all.party = party.value().party;
    for (const TypedValue& value : unsaved_values(state.pages, state.document)) {
        if (value.kind == TypedValue::Kind::roster)
            all.rosters[value.index] = state.pages.rosters[value.index];
    }
    return all;
}

}  // namespace velgarin
