// `team` and `office`: a roster's replaces, removals and adds under the rules of its page's
// buttons and Delete, as one edit.
#include <iostream>
#include <memory>

#include "cli_messages.h"
#include "commands.h"
#include "document/edit_rules.h"
#include "edit_arguments.h"
#include "exit_codes.h"
#include "language.h"
#include "session.h"

namespace velgarin::cli {

namespace {

struct RosterArguments {
    std::string path;
    std::vector<std::string> added;
    std::vector<std::string> replaced;
    std::vector<std::string> removed;
    SaveOptions save;
};

// Past any list a save holds; a position beyond it is refused before it reaches an int.
constexpr long long kLongestList = 1 << 20;

struct Replacement {
    int entry;
    std::string general;
};

// POS=GENERAL with POS counted from 1.
std::optional<std::vector<Replacement>> replacements(const std::vector<std::string>& texts) {
    std::vector<Replacement> result;
    for (const std::string& text : texts) {
        const std::size_t equals = text.find('=');
        // No position reads as 0, which no list has.
        const long long position =
            equals == std::string::npos ? 0 : decimal(text.substr(0, equals)).value_or(0);
        if (position < 1 || position > kLongestList || equals + 1 == text.size()) {
            print_error(Message(cli_text("cli.expected-general-position"), {{"value", text}}));
            return std::nullopt;
        }
        result.push_back({static_cast<int>(position - 1), text.substr(equals + 1)});
    }
    std::vector<int> positions;
    for (const Replacement& replacement : result)
        positions.push_back(replacement.entry);
    if (named_twice(positions)) {
        print_error(Message(cli_text("cli.given-twice"), {{"what", "--replace"}}));
        return std::nullopt;
    }
    return result;
}

// The list after each replace, remove and add, under the page's buttons' and Delete's rules;
// the first refusal stops it. Replacements come first, so that their positions are those of
// the list as the save holds it, and removals before additions, so that a full list can take
// a general in the place of one taken out.
Result<std::vector<long long>> edited_list(const Session& session, Roster roster,
                                           const RosterArguments& args,
                                           const std::vector<Replacement>& replaced) {
    const SaveDocument& document = session.document;
    std::vector<long long> ids = document.roster(roster).members();
    for (const Replacement& replacement : replaced) {
        const Result<long long> id = roster_member_named(document, replacement.general);
        if (!id)
            return id.failure();
        const Status done = replace_member(document, roster, ids,
                                           static_cast<std::size_t>(replacement.entry), id.value());
        if (!done)
            return done.failure();
    }
    for (const std::string& general : args.removed) {
        const Result<std::size_t> place = member_place(document, roster, ids, general);
        if (!place)
            return place.failure();
        if (Status done = remove_member(document, roster, ids, place.value()); !done)
            return done.failure();
    }
    for (const std::string& general : args.added) {
        const Result<long long> id = roster_member_named(document, general);
        if (!id)
            return id.failure();
        if (Status added = add_member(document, roster, ids, id.value(), true); !added)
            return added.failure();
    }
    return ids;
}

int run(Roster roster, const RosterArguments& args) {
    const auto replaced = replacements(args.replaced);
    if (!replaced)
        return kExitUsage;
    Opened opened = open_for_edit(args.path);
    if (!opened.session)
        return opened.exit_code;
    const Session& session = *opened.session;
    Result<std::vector<long long>> ids = edited_list(session, roster, args, *replaced);
    if (!ids)
        return session.refuse(ids.failure());
    Edit edit;
    edit.rosters[static_cast<std::size_t>(roster)] = std::move(ids).value();
    return finish_edit(session, args.save, edit);
}

void add_roster_command(CLI::App& app, CommandOutcome& outcome, Roster roster, const char* name,
                        const char* description) {
    auto* command = app.add_subcommand(name, description);
    auto args = std::make_shared<RosterArguments>();
    command->add_option("SAVE", args->path, "The save file")->required();
    repeated(
        command->add_option("--add", args->added, "Add this general (catalogue name or actor id)"));
    repeated(command->add_option("--replace", args->replaced,
                                 "POS=GENERAL: put GENERAL at position POS (from 1)"));
    repeated(command->add_option("--remove", args->removed,
                                 "Take this general out (catalogue name or actor id)"));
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
