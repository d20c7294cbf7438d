#include "session.h"

#include <filesystem>
#include <iostream>

#include "cli_messages.h"
#include "exit_codes.h"
#include "language.h"
#include "pages/load_save.h"
#include "pages/number_text.h"
#include "save/save_file.h"

namespace velgarin::cli {

Opened open_session(const std::string& path) {
    auto session = std::make_unique<Session>();
    session->window.open_dialog.answer_with(path);
    open_save(session->state, CatalogueSource::builtin(), session->controls());
    const Status loaded = load_save(session->state, session->controls());
    if (!loaded) {
        print_error(loaded.failure().message);
        return {nullptr, kExitUnreadable};
    }
    return {std::move(session), kExitOk};
}

int report(const Failure& failure) {
    print_error(failure.message);
    return failure.io_error ? kExitWriteFailed : kExitRefused;
}

int refuse(Message reason) {
    return report(Failure{std::move(reason)});
}

int finish_edit(Session& session, const SaveOptions& options, const std::function<Status()>& save) {
    session.state.dry_run = options.dry_run;
    session.state.keep_history = !options.no_history;
    if (options.backup && !options.dry_run) {
        if (auto failed = back_up(session.state.chosen_file))
            return report(*failed);
    }
    const Status saved = save();
    if (!saved)
        return report(saved.failure());
    for (const std::string& change : session.state.last_save_changes)
        std::cout << change << '\n';
    if (session.state.last_save_changes.empty())
        print_error(Message(cli_text("cli.no-change"), {{"file", session.state.chosen_file}}));
    return kExitOk;
}

void add_save_options(CLI::App& command, SaveOptions& options) {
    command.add_flag("--backup", options.backup, "Copy SAVE to SAVE.bak first");
    command.add_flag("--dry-run", options.dry_run,
                     "Print what the save would change and write nothing");
    command.add_flag("--no-history", options.no_history,
                     "Keep no version of the file this save replaces");
}

std::optional<Failure> back_up(const std::string& path) {
    std::error_code error;
    std::filesystem::copy_file(path_from_utf8(path), path_from_utf8(path + ".bak"),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        return Failure{
            {cli_text("cli.backup-failed"), {{"file", path + ".bak"}, {"reason", error.message()}}},
            true};
    return std::nullopt;
}

std::optional<std::string> general_name(const Session& session, const std::string& name_or_id) {
    const auto& catalogue = session.state.catalogue;
    for (std::size_t place = 0; place < kGeneralPlaces; ++place) {
        if (catalogue.general_names[place].empty())
            continue;
        if (catalogue.general_names[place] == name_or_id ||
            catalogue.actor_ids[place] == name_or_id) {
            return catalogue.general_names[place];
        }
    }
    return std::nullopt;
}

}  // namespace velgarin::cli
