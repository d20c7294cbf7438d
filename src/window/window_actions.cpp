// The tables of commands, removals, edit rules and menu entries, each row a control and the
// page logic it runs.
#include "window/window_actions.h"

#include "document/document_messages.h"
#include "save/save_file.h"
#include "window/generals/general_pane.h"
#include "window/generals/save_general_edits.h"
#include "window/generals/skill_editing.h"
#include "window/party/party_values.h"
#include "window/rosters/roster.h"
#include "window/weapons/weapon_stock.h"
#include "window/window_layout.h"
#include "window/window_roles.h"

namespace velgarin::actions {

namespace {

using Id = layout::ControlId;

// Each row gives the control, whether a double-click runs it, whether it saves, and the action.
// The actions get the state and controls as arguments when they run, so the table holds no pointer
// to either.
std::vector<Command> make_commands() {
    using S = ProgramState;
    using C = WindowControls;
    std::vector<Command> list = {
        {Id::skill_add_button, false, false,
         [](S& s, const C& c) { return on_add_skill_clicked(s, c); }},
        {Id::skill_replace_button, false, false,
         [](S& s, const C& c) { return on_replace_skill_clicked(s, c); }},
        {Id::skill_pool_list, true, false,
         [](S& s, const C& c) { return on_pool_skill_double_clicked(s, c); }},
        {Id::generals_save_button, false, true,
         [](S& s, const C&) { return save_general_edits(s); }},
        {Id::other_save_button, false, true, [](S& s, const C&) { return save_party_values(s); }},
        {Id::unlock_button, false, true,
         [](S& s, const C&) { return unlock_restricted_generals(s); }},
        {Id::weapon_add_button, false, false,
         [](S& s, const C& c) { return on_weapon_add_clicked(s, c); }},
        {Id::weapon_max_button, false, false,
         [](S& s, const C& c) { return on_weapon_max_clicked(s, c); }},
        {Id::weapons_save_button, false, true, [](S& s, const C&) { return save_weapon_stock(s); }},
    };
    // Both rosters offer the same four actions, so this pairs each roster with its controls and
    // the loop below makes the commands once for both.
    struct RosterControls {
        Roster roster;
        Id add;
        Id replace;
        Id pool;
        Id save;
    };
    const RosterControls rosters[] = {
        {Roster::team, Id::team_add_button, Id::team_replace_button, Id::team_pool_list,
         Id::team_save_button},
        {Roster::office, Id::office_add_button, Id::office_replace_button, Id::office_pool_list,
         Id::office_save_button},
    };
    for (const RosterControls& controls : rosters) {
        // The lambdas capture this copy by value: they run long after the loop and the local array
        // are gone, and a reference to `controls` would dangle.
        const Roster r = controls.roster;
        list.push_back({controls.add, false, false,
                        [r](S& s, const C& c) { return on_roster_add_clicked(s, r, c); }});
        list.push_back({controls.replace, false, false,
                        [r](S& s, const C& c) { return on_roster_replace_clicked(s, r, c); }});
        list.push_back({controls.pool, true, false,
                        [r](S& s, const C& c) { return on_roster_pool_double_clicked(s, r, c); }});
        // Marked as saving, so WindowController::run_action shows the saved summary and draws the
        // pages from what was written; the three rows above only change the pages.
        list.push_back(
            {controls.save, false, true, [r](S& s, const C&) { return save_roster(s, r); }});
    }
    return list;
}

std::vector<EditRule> make_edit_rules() {
    std::vector<EditRule> rules;
    // One index picks the box, goes into the rule and is passed to on_bonus_changed, so the order
    // of roles::kBonusBoxes must match that of the bonus columns.
    for (std::size_t a = 0; a < kBonusCount; ++a) {
        rules.push_back({roles::kBonusBoxes[a], TypedValue::Kind::bonus, a,
                         [a](ProgramState& s, const WindowControls& c) {
                             return on_bonus_changed(s.pages.generals, a, c);
                         }});
    }
    const std::pair<PartyValue, Id> values[] = {{PartyValue::gold, Id::gold_edit},
                                                {PartyValue::training, Id::training_edit},
                                                {PartyValue::talent_cap, Id::talent_cap_edit}};
    for (const auto& [value, name] : values) {
        const PartyValue v = value;
        // The index is the PartyValue's own number, not its place in the array above.
        // WindowController::text_edited puts it with the kind into a TypedValue, which is how an
        // edit typed during a load is remembered.
        rules.push_back({name, TypedValue::Kind::party, static_cast<std::size_t>(v),
                         [v](ProgramState& s, const WindowControls& c) {
                             return on_party_value_changed(s, v, c);
                         }});
    }
    return rules;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold references to the
// rows. The other tables below work the same way.
const std::vector<Command>& commands() {
    static const std::vector<Command> list = make_commands();
    return list;
}

const std::vector<ListRemoval>& removals() {
    using S = ProgramState;
    using C = WindowControls;
    // None of these write the file: WindowController::removal runs them as actions that do not
    // save, and the shortened list waits in the pages for a save.
    static const std::vector<ListRemoval> list = {
        {Id::team_list, "移出队伍",
         [](S& s, const C& c) { return on_roster_delete(s, Roster::team, c); }},
        {Id::office_list, "移出编成所",
         [](S& s, const C& c) { return on_roster_delete(s, Roster::office, c); }},
        {Id::skills_list, "删除此技能", [](S& s, const C& c) { return on_skill_delete(s, c); }},
    };
    return list;
}

const std::vector<EditRule>& edit_rules() {
    static const std::vector<EditRule> rules = make_edit_rules();
    return rules;
}

const std::vector<MenuEntry>& general_menu() {
    using S = ProgramState;
    using C = WindowControls;
    // Each entry takes `ask` so that all have one signature; the export puts no question through
    // it, while the other two pass it on.
    static const std::vector<MenuEntry> entries = {
        {"导出此武将…", [](S& s, const C& c, const AskUser&) { return export_general(s, c); }},
        {"导入到此武将…",
         [](S& s, const C& c, const AskUser& ask) { return import_general(s, c, ask); }},
        {"属性应用到全部武将",
         [](S& s, const C& c, const AskUser& ask) { return apply_bonuses_to_all(s, c, ask); }},
    };
    return entries;
}

// On false, WindowController::general_selected stops before it turns current_general_slot into an
// index.
bool general_selected(ProgramState& state, const WindowControls& controls) {
    return on_general_selected(state, controls);
}

void equipment_chosen(ProgramState& state, std::size_t kind, const WindowControls& controls) {
    on_equipment_selected(state.pages.generals, kind, controls);
}

// Reads the changes and notes the last save left in the state, so it has to be called before
// another action clears or replaces them.
Message saved_summary(const ProgramState& state) {
    const std::vector<Message>& changes = state.last_save_changes;
    if (changes.empty())
        return Message(window_text("window.no-change"));
    // One change or two in full; of more, the first and the count of all.
    const MessageText& text = changes.size() == 1   ? window_text("window.saved")
                              : changes.size() == 2 ? window_text("window.saved-two")
                                                    : window_text("window.saved-more");
    // "count" and "what" are given for every wording, "other" just for two changes. With three
    // changes the line gets the count 3 and the first change; WindowController::show_saved lists
    // the rest in the tooltip.
    std::vector<MessageArg> args = {{"count", changes.size()}, {"what", changes[0]}};
    if (changes.size() == 2)
        args.emplace_back("other", changes[1]);
    // with_notes returns a line whenever it is given one, so the result can be dereferenced even
    // without notes.
    return *with_notes(Message(text, std::move(args)), state.notes);
}

// Each pass wraps the line so far as the first part of a new message: a line L with notes a and b
// becomes (L, a), then ((L, a), b). Without a line the first note takes its place, and without
// notes the line comes back unchanged.
std::optional<Message> with_notes(std::optional<Message> line, const std::vector<Message>& notes) {
    for (const Message& note : notes) {
        line = line ? Message(window_text("window.then-note"), {{"line", *line}, {"note", note}})
                    : note;
    }
    return line;
}

int next_page(int page, int step) {
    const int pages = static_cast<int>(layout::kPageCaptions.size());
    // In C++ the remainder of a negative number is negative or zero, hence the added `pages` and
    // the second remainder. With four pages, step -1 from page 0 gives -1, then 3; step 1 from
    // page 3 gives 0, then 4, then 0.
    return ((page + step) % pages + pages) % pages;
}

// `unsaved_changes` picks the wording alone; the file is read again either way. Keeping the edits
// is up to WindowController::file_changed, which gathers them before this call and hands them to
// the load.
std::optional<WindowReply> outside_change(const ProgramState& state, bool unsaved_changes) {
    if (state.chosen_file.empty())
        return std::nullopt;
    // Unreadable mid-replace, or what we wrote ourselves: nothing to tell.
    if (!file_holds_other_than(path_from_utf8(state.chosen_file), state.document.image))
        return std::nullopt;
    // The message must be present for the reload to happen, since WindowController::follow returns
    // early on a reply without one.
    return WindowReply{Message(unsaved_changes ? window_text("window.changed-kept")
                                               : window_text("window.changed-reloaded")),
                       true};
}

}  // namespace velgarin::actions
