#include "window/unsaved_edits.h"

#include "window/generals/save_general_edits.h"
#include "window/party/party_values.h"
#include "window/rosters/roster.h"

namespace velgarin {

std::array<bool, kEditedPages> unsaved_pages(const ProgramState& state) {
    // Right after a save the pages hold what it wrote, and the document is about to.
    if (!state.loaded || state.reload_pending)
        return {};
    return {general_page_changed(state), roster_page_changed(state, Roster::team),
            roster_page_changed(state, Roster::office), party_page_changed(state)};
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
    for (Roster roster : {Roster::team, Roster::office}) {
        if (roster_page_changed(state, roster))
            all.rosters[static_cast<std::size_t>(roster)] = state.pages.roster(roster);
    }
    return all;
}

}  // namespace velgarin
