#pragma once

#include <functional>
#include <vector>

#include "pages/program_state.h"
#include "pages/window_controls.h"
#include "save/history.h"
#include "save/result.h"

namespace velgarin::actions {

// What each control does, for every window front end: the window only turns its toolkit's
// events into these calls.

// A button click or a list double-click that edits a list or saves.
struct Command {
    const char* control;
    bool double_click;  // a list's double-click rather than a button's click
    bool saves;         // writes the file; a reload follows when it worked
    std::function<Status(ProgramState&, const WindowControls&)> run;
};
const std::vector<Command>& commands();

// An edit box whose rule runs as its text changes.
struct EditRule {
    const char* control;
    std::function<void(ProgramState&, const WindowControls&)> run;
};
const std::vector<EditRule>& edit_rules();

// The generals list's selection and the equipment boxes' choices.
void general_selected(ProgramState& state, const WindowControls& controls);
void equipment_chosen(ProgramState& state, std::size_t kind, const WindowControls& controls);

// "已保存，修改 3 处：…", the line a window shows after a save, with what it left unsaved.
std::string saved_summary(const ProgramState& state);

// Ctrl+Z: the version the last save of the open file replaced, or why there is none.
Result<SaveVersion> last_version(const ProgramState& state);
std::string bring_back_question(const SaveVersion& version);
// Writes that version back over the file (keeping what it replaces); a reload is then due.
// Gives the line the window shows.
Result<std::string> bring_back_last_version(ProgramState& state);

// The file on disk changed, and not by our own write: the line the window shows, and
// whether to read every page again (only when nothing typed would be lost).
struct OutsideChange {
    bool reload;
    std::string message;
};
std::optional<OutsideChange> outside_change(const ProgramState& state, bool typed_since_load);

}  // namespace velgarin::actions
