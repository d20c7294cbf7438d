#pragma once
// What every command shares: a save opened into its document, under its lock for an edit, and
// the edit written with its lines printed and its exit code.

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>

#include "base/result.h"
#include "document/edit.h"
#include "save/save_lock.h"

namespace velgarin::cli {

// A save read into its document, with the built-in catalogue.
struct Session {
    std::string path;
    SaveDocument document;
    std::optional<SaveLock> lock;  // an edit's, held from the read to the write

    // Prints that the edit of this save was refused, and why; gives the exit code.
    int refuse(const Failure& failure) const;
};

// Opens the save; on failure prints the reason and gives the exit code.
struct Opened {
    std::unique_ptr<Session> session;
    int exit_code = 0;
};
Opened open_session(const std::string& path);
// The same for an edit: the save's lock is taken before the read, so an editor that saves
// meanwhile is waited for and its edit is read, not overwritten.
Opened open_for_edit(const std::string& path);

// Prints the failure's one line and gives its exit code: a refused edit (4), or a write
// that failed (5).
int report(const Failure& failure);

// The last step of every edit command: the edit written, with the backup when asked for
// (or, in a dry run, only checked); prints what it changed, one line each.
struct SaveOptions {
    bool backup = false;
    bool dry_run = false;
    bool no_history = false;
};
int finish_edit(const Session& session, const SaveOptions& options, const Edit& edit);
void add_save_options(CLI::App& command, SaveOptions& options);

}  // namespace velgarin::cli
