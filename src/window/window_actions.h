#pragma once
// What each control does, for both windows: buttons, double-clicks, Delete, the boxes' rules,
// the generals' menu, and the replies to Ctrl+Z and a change on disk.

#include <functional>
#include <optional>
#include <vector>

#include "base/result.h"
#include "save/history.h"
#include "window/generals/general_transfer.h"
#include "window/program_state.h"
#include "window/window_controls.h"
#include "window/window_layout.h"
#include "window/window_messages.h"

namespace velgarin::actions {

// What each control does, for every window front end: the window only turns its toolkit's
// events into these calls.

// A button click or a list double-click that edits a list or saves.
struct Command {
    layout::ControlId control;
    bool double_click;  // a list's double-click rather than a button's click
    bool saves;         // writes the file; the pages then show what it wrote
    std::function<Status(ProgramState&, const WindowControls&)> run;
};
const std::vector<Command>& commands();

// Delete on a list, or its context menu's one entry: the selected entry leaves the list, as
// the page's rules allow; 保存 writes it.
struct ListRemoval {
    layout::ControlId list;
    std::string_view caption;  // the menu entry
    std::function<Status(ProgramState&, const WindowControls&)> run;
};
const std::vector<ListRemoval>& removals();

// An edit box whose rule runs as its text changes, and the value of the pages it sets; the
// rule returns what it corrected of the user's typing, for the message line.
struct EditRule {
    layout::ControlId control;
    TypedValue::Kind sets;
    std::size_t index;  // the bonus column or the party value
    std::function<std::optional<Message>(ProgramState&, const WindowControls&)> run;
};
const std::vector<EditRule>& edit_rules();

// The generals list's context menu, in its order; the context-menu key and Shift+F10 open it
// on the selected general.
struct MenuEntry {
    std::string_view caption;
    std::function<MenuOutcome(ProgramState&, const WindowControls&, const AskUser&)> run;
};
const std::vector<MenuEntry>& general_menu();

// The generals list's selection (false when it names no general) and the equipment boxes'
// choices.
bool general_selected(ProgramState& state, const WindowControls& controls);
void equipment_chosen(ProgramState& state, std::size_t kind, const WindowControls& controls);

// "已保存，修改 3 处：…", the line a window shows after a save, with what it left unsaved
// and its notes after it.
Message saved_summary(const ProgramState& state);

// `line`, then each note after it ("…；吕布 不在编成所中…"); none when both are empty.
std::optional<Message> with_notes(std::optional<Message> line, const std::vector<Message>& notes);

// The page Ctrl+Tab / Ctrl+PageDown (step 1) or Ctrl+Shift+Tab / Ctrl+PageUp (step -1)
// moves to from `page`, wrapping around.
int next_page(int page, int step);

// What a window does after Ctrl+Z or a change of the file on disk: the line it shows under
// the bottom bar, and whether it reads every page again.
struct WindowReply {
    std::optional<Message> message;  // none: the line is cleared
    bool reload = false;
};

// The file on disk changed: nothing to do when it holds what we wrote ourselves; else read
// it again, saying whether changes no save has written are kept.
std::optional<WindowReply> outside_change(const ProgramState& state, bool unsaved_changes);

}  // namespace velgarin::actions
