// Opening a save for a command, and the one write every edit command ends with.
#include "session.h"

#include <filesystem>
#include <iostream>

#include "cli_messages.h"
#include "document/document_messages.h"
#include "document/write_edit.h"
#include "exit_codes.h"
#include "language.h"
#include "save/save_file.h"

namespace velgarin::cli {

// Wraps the reason in the "not saved" line with this save's path and carries io_error over
// unchanged, because report picks the exit code from it. Dropping the flag would turn a failed
// write into a refused edit for the calling script.
int Session::refuse(const Failure& failure) const {
    return report(
        Failure{{document_text("save.not-saved"), {{"file", path}, {"reason", failure.message}}},
                failure.io_error});
}

Opened open_session(const std::string& path) {
    Result<Bytes> file = read_save_file(path_from_utf8(path));
    if (!file) {
        print_error(file.failure().message);
        return {nullptr, kExitUnreadable};
    }
    Result<SaveDocument> document =
        read_document(std::move(file).value(), catalogue_lists(builtin_catalogue()));
    if (!document) {
        // The parser's reason is wrapped with the path here, while a failed read above prints its
        // own message as it came. Both end in the same exit code.
        print_error(Message(document_text("load.not-a-save"),
                            {{"file", path}, {"reason", document.failure().message}}));
        return {nullptr, kExitUnreadable};
    }
    auto session = std::make_unique<Session>();
    session->path = path;
    session->document = std::move(document).value();
    return {std::move(session), kExitOk};
}

Opened open_for_edit(const std::string& path) {
    Result<SaveLock> lock = SaveLock::take(path_from_utf8(path));
    // A file that cannot be read says so first, whatever became of its folder's lock.
    Opened opened = open_session(path);
    if (!opened.session)
        return opened;
    // The read worked but the lock did not: the opened session is dropped, so no edit can go on
    // without the lock. The exit code comes from report, not from the open.
    if (!lock)
        return {nullptr, report(lock.failure())};
    // Moved into the session so that the lock lives as long as the document read under it, through
    // to the write.
    opened.session->lock.emplace(std::move(lock).value());
    return opened;
}

// Returns the code instead of exiting, so callers can write `return report(...)` and still run
// their destructors.
int report(const Failure& failure) {
    print_error(failure.message);
    return failure.io_error ? kExitWriteFailed : kExitRefused;
}

// Expects a session whose document is the one the edit was planned on. What changed goes out
// through print_line and warnings through print_error, which keeps the change lines apart for a
// script that reads them.
int finish_edit(const Session& session, const SaveOptions& options, const Edit& edit) {
    // Filled by position, and the first three are all bools, so a swapped pair would still
    // compile. The history flag is inverted here: the command line says "no history", the writer
    // is told whether to keep it.
    const WriteOptions write{options.dry_run, !options.no_history, options.backup,
                             output_language()};
    const Result<Written> written = write_edit(session.path, session.document, edit, write);
    if (!written)
        return report(written.failure());
    for (const Message& line : written.value().lines)
        print_line(line);
    for (const Message& warning : written.value().warnings)
        print_error(warning);
    // An edit that changes nothing is still a success: the user is told so, and the exit code
    // stays kExitOk.
    if (written.value().lines.empty())
        print_error(Message(cli_text("cli.no-change"), {{"file", session.path}}));
    return kExitOk;
}

// CLI11 keeps references to these fields and sets them during parsing, so `options` must outlive
// this call and stay in place until the command has run.
void add_save_options(CLI::App& command, SaveOptions& options) {
    command.add_flag("--backup", options.backup,
                     "Keep the file as it was in SAVE.bak when it is written");
    command.add_flag("--dry-run", options.dry_run,
                     "Print what the save would change and write nothing");
    command.add_flag("--no-history", options.no_history,
                     "Keep no version of the file this save replaces");
}

}  // namespace velgarin::cli
