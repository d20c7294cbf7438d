#include "window/rosters/roster.h"

#include "document/document_messages.h"
#include "document/edit_rules.h"
#include "document/roster_fields.h"
#include "window/number_text.h"
#include "window/program_state.h"
#include "window/save_command.h"

namespace velgarin {

namespace {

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

// The list's entries carry the members' actor ids.
std::vector<long long> listed_ids(const RosterPage& page) {
    std::vector<long long> ids;
    for (int i = 0; i < page.list->count(); ++i)
        ids.push_back(page.list->value(i));
    return ids;
}

std::optional<Failure> pick_refusal(const ProgramState& state, const RosterPage& page) {
    if (state.chosen_file.empty())
        return Failure{document_text("page.no-save")};
    if (page.pool->selected() < 0)
        return Failure{document_text("roster.none-in-pool")};
    return std::nullopt;
}

// The rule on the list as it stands; when it allows the pick, the list takes it.
Status add_picked(const ProgramState& state, Roster roster, const RosterPage& page, bool limited) {
    std::vector<long long> ids = listed_ids(page);
    const int picked = page.pool->selected();
    const Status added =
        add_member(state.document, roster, ids, page.pool->value(picked), limited);
    if (!added)
        return added;
    page.list->append(page.pool->text(picked), page.pool->value(picked));
    page.count->set_text(decimal_text(page.list->count()));
    return success();
}

Status replace_selected(const ProgramState& state, Roster roster, const RosterPage& page) {
    std::vector<long long> ids = listed_ids(page);
    const int picked = page.pool->selected();
    const int selected = page.list->selected();
    const Status replaced =
        replace_member(state.document, roster, ids, static_cast<std::size_t>(selected),
                       page.pool->value(picked));
    if (!replaced)
        return replaced;
    page.list->set_text(selected, page.pool->text(picked));
    page.list->set_value(selected, page.pool->value(picked));
    return success();
}

}  // namespace

void load_roster(const ProgramState& state, Roster roster, const WindowControls& controls) {
    const RosterPage page = page_of(roster, controls);
    const IntegerList& list = state.document.roster(roster);
    page.count->set_text(list.list ? decimal_text(static_cast<long long>(list.list->length))
                                   : std::string());
    page.list->clear();
    for (long long id : list.members())
        page.list->append(general_name_for_id(state.document.catalogue, id), static_cast<int>(id));
}

Status on_roster_add_clicked(const ProgramState& state, Roster roster,
                             const WindowControls& controls) {
    const RosterPage page = page_of(roster, controls);
    if (auto refusal = pick_refusal(state, page))
        return *refusal;
    return add_picked(state, roster, page, true);
}

Status on_roster_replace_clicked(const ProgramState& state, Roster roster,
                                 const WindowControls& controls) {
    const RosterPage page = page_of(roster, controls);
    if (auto refusal = pick_refusal(state, page))
        return *refusal;
    if (page.list->selected() < 0)
        return Failure{{document_text("roster.none-selected"),
                        {{"what", Message(roster_field(roster).name)}}}};
    return replace_selected(state, roster, page);
}

Status on_roster_pool_double_clicked(const ProgramState& state, Roster roster,
                                     const WindowControls& controls) {
    const RosterPage page = page_of(roster, controls);
    if (auto refusal = pick_refusal(state, page))
        return *refusal;
    if (page.list->selected() >= 0)
        return replace_selected(state, roster, page);
    return add_picked(state, roster, page, false);
}

Edit roster_page_edit(Roster roster, const WindowControls& controls) {
    Edit edit;
    edit.rosters[static_cast<std::size_t>(roster)] = listed_ids(page_of(roster, controls));
    return edit;
}

Status save_roster(ProgramState& state, Roster roster, const WindowControls& controls) {
    return save_edit(state, roster_page_edit(roster, controls));
}

Status unlock_restricted_generals(ProgramState& state) {
    Edit edit;
    edit.unlock = true;
    return save_edit(state, edit);
}

}  // namespace velgarin
