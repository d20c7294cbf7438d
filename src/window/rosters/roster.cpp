// A roster pick checked by the document's rules on the list as the page holds it, with notes
// on what the game may make of it.
#include "window/rosters/roster.h"

#include "document/document_messages.h"
#include "document/edit_rules.h"
#include "document/roster_fields.h"
#include "window/entry_names.h"
#include "window/number_text.h"
#include "window/program_state.h"
#include "window/save_command.h"

namespace velgarin {

namespace {

// Changes the roster lists of the page model from the widgets' selections, and hands a whole list
// to save_edit when the page is saved. Each handler finds its roster's widgets with page_of, turns
// away a missing save or selection, then lets add_member, replace_member or remove_member judge
// the change against the document. Only when that succeeds is the list drawn again from the model.
// Drawing refills the list box, so a handler reads the selection first and sets it again
// afterwards where it should stay.
struct RosterPage {
    ListBox* list;
    ListBox* pool;
    EditBox* count;
};

RosterPage page_of(Roster roster, const WindowControls& controls) {
    if (roster == Roster::team)
        return {controls.team, controls.team_pool, controls.team_count};
    return {controls.office, controls.office_pool, controls.office_count};
}

// The callers run this before they read the pool's selected value, so that read has a real entry
// behind it. A missing save is reported ahead of a missing selection.
std::optional<Failure> pick_refusal(const ProgramState& state, const RosterPage& page) {
    if (state.chosen_file.empty())
        return Failure{document_text("page.no-save")};
    if (page.pool->selected() < 0)
        return Failure{document_text("roster.none-in-pool")};
    return std::nullopt;
}

// A pick the page took may still be one the game does not take: against the office as its
// page holds it, since that is what 保存 writes.
void note_pick(ProgramState& state, Roster roster, long long id) {
    // Assigned rather than appended, so the notes of an earlier action do not linger beside this
    // pick's.
    state.notes = member_notes(state.document, roster, id, state.pages.roster(Roster::office));
}

// The rule on the list as it stands; when it allows the pick, the page takes it.
Status add_picked(ProgramState& state, Roster roster, const RosterPage& page, bool limited,
                  const WindowControls& controls) {
    // A reference to the page's own list, so what add_member does to it is what render_roster then
    // draws and a save writes.
    std::vector<long long>& ids = state.pages.roster(roster);
    const long long id = page.pool->value(page.pool->selected());
    const Status added = add_member(state.document, roster, ids, id, limited);
    if (added) {
        render_roster(state, roster, controls);
        // The notes come after the page has taken the pick, so a pick for the office is judged
        // against an office list that already reflects it.
        note_pick(state, roster, id);
    }
    return added;
}

// The caller must have checked that a member is selected: a selection of -1 would turn into a huge
// index in the cast.
Status replace_selected(ProgramState& state, Roster roster, const RosterPage& page,
                        const WindowControls& controls) {
    const int selected = page.list->selected();
    const long long id = page.pool->value(page.pool->selected());
    const Status replaced = replace_member(state.document, roster, state.pages.roster(roster),
                                           static_cast<std::size_t>(selected), id);
    if (replaced) {
        render_roster(state, roster, controls);
        page.list->select(selected);
        note_pick(state, roster, id);
    }
    return replaced;
}

}  // namespace

void render_roster(const ProgramState& state, Roster roster, const WindowControls& controls) {
    const RosterPage page = page_of(roster, controls);
    const std::vector<long long>& ids = state.pages.roster(roster);
    const IntegerList& stored = state.document.roster(roster);
    // As loaded, the count is the list's length as stored, empty places included.
    const bool as_loaded = ids == stored.members();
    // A stored list of length 6 with 4 members shows 6 as loaded, and 5 once a member is added,
    // since a changed list counts only its ids. As loaded with no stored list, the box is empty.
    // Undoing the change by hand brings the 6 back, because the test compares contents.
    page.count->set_text(
        as_loaded ? (stored.list ? decimal_text(static_cast<long long>(stored.list->length))
                                 : std::string())
                  : decimal_text(static_cast<long long>(ids.size())));
    // One entry for each id, in the same order, which lets the handlers use a list position as an
    // index into the page's ids.
    std::vector<ListEntry> members;
    for (long long id : ids)
        members.push_back({listed_general(state.document.catalogue, id), static_cast<int>(id)});
    page.list->fill(members);
}

Status on_roster_add_clicked(ProgramState& state, Roster roster, const WindowControls& controls) {
    const RosterPage page = page_of(roster, controls);
    if (auto refusal = pick_refusal(state, page))
        return *refusal;
    return add_picked(state, roster, page, true, controls);
}

Status on_roster_replace_clicked(ProgramState& state, Roster roster,
                                 const WindowControls& controls) {
    const RosterPage page = page_of(roster, controls);
    if (auto refusal = pick_refusal(state, page))
        return *refusal;
    if (page.list->selected() < 0)
        return Failure{{document_text("roster.none-selected"),
                        {{"what", Message(roster_field(roster).name)}}}};
    return replace_selected(state, roster, page, controls);
}

Status on_roster_pool_double_clicked(ProgramState& state, Roster roster,
                                     const WindowControls& controls) {
    const RosterPage page = page_of(roster, controls);
    if (auto refusal = pick_refusal(state, page))
        return *refusal;
    // A selected member makes the double-click a replacement; otherwise it adds, passing limited
    // as false where the add button passes true.
    if (page.list->selected() >= 0)
        return replace_selected(state, roster, page, controls);
    return add_picked(state, roster, page, false, controls);
}

Status on_roster_delete(ProgramState& state, Roster roster, const WindowControls& controls) {
    // Deleting needs no pick from the pool, so the save is checked here instead of through
    // pick_refusal.
    if (state.chosen_file.empty())
        return Failure{document_text("page.no-save")};
    const RosterPage page = page_of(roster, controls);
    const int selected = page.list->selected();
    if (selected < 0)
        return Failure{{document_text("roster.none-selected"),
                        {{"what", Message(roster_field(roster).name)}}}};
    const Status removed = remove_member(state.document, roster, state.pages.roster(roster),
                                         static_cast<std::size_t>(selected));
    if (removed) {
        render_roster(state, roster, controls);
        // The count is read after the redraw. Removing position 4 of 5 leaves 4 entries, so min(4,
        // 3) selects the new last one; removing the sole member gives -1, which the handlers read
        // as nothing selected.
        page.list->select(std::min(selected, page.list->count() - 1));
    }
    return removed;
}

Edit roster_page_edit(const ProgramState& state, Roster roster) {
    Edit edit;
    // The list is set even when unchanged, and only for this roster: changes typed on other pages
    // are not in the edit, and save_edit carries them across as still unsaved.
    edit.rosters[static_cast<std::size_t>(roster)] = state.pages.roster(roster);
    return edit;
}

Status save_roster(ProgramState& state, Roster roster) {
    return save_edit(state, roster_page_edit(state, roster));
}

Status unlock_restricted_generals(ProgramState& state) {
    Edit edit;
    edit.unlock = true;
    return save_edit(state, edit);
}

}  // namespace velgarin
