#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "pages/memory_window.h"
#include "pages/program_state.h"
#include "save/result.h"

namespace velgarin::cli {

// A save opened and loaded exactly as the window opens it, with in-memory controls.
struct Session {
    ProgramState state;
    MemoryWindow window;

    const WindowControls& controls() const { return window.controls(); }
};

// Opens the save; on failure prints the reason and gives the exit code.
struct Opened {
    std::unique_ptr<Session> session;
    int exit_code = 0;
};
Opened open_session(const std::string& path);

// Prints the failure's one line and gives its exit code: a refused edit (4), or a write
// that failed (5).
int report(const Failure& failure);
int refuse(Message reason);

// The last step of every edit command: the backup when asked for, then the page's save
// (or, in a dry run, only its check); prints what the save changed, one line each.
struct SaveOptions {
    bool backup = false;
    bool dry_run = false;
    bool no_history = false;
};
int finish_edit(Session& session, const SaveOptions& options, const std::function<Status()>& save);
void add_save_options(CLI::App& command, SaveOptions& options);

// Copies SAVE to SAVE.bak before an edit command writes it.
std::optional<Failure> back_up(const std::string& path);

// A general by catalogue name or actor id: its catalogue name.
std::optional<std::string> general_name(const Session& session, const std::string& name_or_id);

}  // namespace velgarin::cli
