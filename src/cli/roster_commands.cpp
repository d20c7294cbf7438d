#include <iostream>
#include <memory>

#include "cli_messages.h"
#include "commands.h"
#include "edit_arguments.h"
#include "exit_codes.h"
#include "language.h"
#include "pages/rosters/roster.h"
#include "session.h"

namespace velgarin::cli {

namespace {

struct RosterArguments {
    std::string path;
    std::vector<std::string> added;
    std::vector<std::string> replaced;
    SaveOptions save;
};

struct Replacement {
    int entry;
    std::string general;
};

// POS=GENERAL with POS counted from 1.
std::optional<std::vector<Replacement>> replacements(const std::vector<std::string>& texts) {
    std::vector<Replacement> result;
    for (const std::string& text : texts) {
        const std::size_t equals = text.find('=');
        const auto position =
            equals == std::string::npos ? std::nullopt : key_value("p=" + text.substr(0, equals));
        if (!position || position->second < 1 || equals + 1 == text.size()) {
            print_error(Message(cli_text("cli.expected-general-position"), {{"value", text}}));
            return std::nullopt;
        }
        result.push_back({static_cast<int>(position->second - 1), text.substr(equals + 1)});
    }
    return result;
}

// Selects the general in the page's pool; the pool lists every catalogue general.
std::optional<Failure> pick(Session& session, ListBox& pool, const std::string& name_or_id) {
    const auto name = general_name(session, name_or_id);
    if (!name)
        return Failure{{cli_text("cli.unknown-general"), {{"value", name_or_id}}}};
    for (int i = 0; i < pool.count(); ++i) {
        if (pool.text(i) == *name)
            pool.select(i);
    }
    return std::nullopt;
}

int run(Roster roster, const RosterArguments& args) {
    const auto replaced = replacements(args.replaced);
    if (!replaced)
        return kExitUsage;
    Opened opened = open_session(args.path);
    if (!opened.session)
        return opened.exit_code;
    Session& session = *opened.session;
    const bool team = roster == Roster::team;
    ListBox& list = team ? session.window.team : session.window.office;
    ListBox& pool = team ? session.window.team_pool : session.window.office_pool;

    for (const std::string& general : args.added) {
        list.select(-1);
        if (auto refusal = pick(session, pool, general))
            return report(*refusal);
        if (Status added = on_roster_add_clicked(session.state, roster, session.controls());
            !added) {
            return report(added.failure());
        }
    }
    for (const Replacement& replacement : *replaced) {
        if (replacement.entry >= list.count()) {
            return refuse(
                Message(cli_text("cli.no-member-at"), {{"value", replacement.entry + 1}}));
        }
        list.select(replacement.entry);
        if (auto refusal = pick(session, pool, replacement.general))
            return report(*refusal);
        if (Status done = on_roster_replace_clicked(session.state, roster, session.controls());
            !done) {
            return report(done.failure());
        }
    }
    return finish_edit(session, args.save,
                       [&] { return save_roster(session.state, roster, session.controls()); });
}

void add_roster_command(CLI::App& app, CommandOutcome& outcome, Roster roster, const char* name,
                        const char* description) {
    auto* command = app.add_subcommand(name, description);
    auto args = std::make_shared<RosterArguments>();
    command->add_option("SAVE", args->path, "The save file")->required();
    command->add_option("--add", args->added, "Add this general (catalogue name or actor id)");
    command->add_option("--replace", args->replaced,
                        "POS=GENERAL: put GENERAL at position POS (from 1)");
    add_save_options(*command, args->save);
    command->callback([roster, args, &outcome] { outcome.exit_code = run(roster, *args); });
}

}  // namespace

void add_team_command(CLI::App& app, CommandOutcome& outcome) {
    add_roster_command(app, outcome, Roster::team, "team",
                       "Edit the team (at most 7 through --add)");
    add_roster_command(app, outcome, Roster::office, "office",
                       "Edit the formation office (at most 60 through --add)");
}

}  // namespace velgarin::cli
