#include <array>
#include <iostream>
#include <memory>

#include "cli_messages.h"
#include "commands.h"
#include "exit_codes.h"
#include "pages/party/party_values.h"
#include "pages/rosters/unlock.h"
#include "session.h"

namespace velgarin::cli {

namespace {

struct PartyArguments {
    std::string path;
    std::array<std::optional<long long>, 3> values;  // by PartyValue
    SaveOptions save;
};

constexpr std::array<const MessageText*, 3> kValueNames = {&cli_text("cli.value.gold"),
                                                           &cli_text("cli.value.training"),
                                                           &cli_text("cli.value.talent-cap")};

int run_party(const PartyArguments& args) {
    Opened opened = open_session(args.path);
    if (!opened.session)
        return opened.exit_code;
    Session& session = *opened.session;
    std::array<MemoryEditBox*, 3> boxes = {&session.window.gold, &session.window.training,
                                           &session.window.talent_cap};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!args.values[i])
            continue;
        const std::string typed = std::to_string(*args.values[i]);
        boxes[i]->set_text(typed);
        on_party_value_changed(static_cast<PartyValue>(i), session.controls());
        if (boxes[i]->text() != typed) {
            return refuse(Message(cli_text("cli.value-range"), {{"what", Message(*kValueNames[i])},
                                                                {"value", typed},
                                                                {"limit", boxes[i]->text()}}));
        }
    }
    return finish_edit(session, args.save,
                       [&] { return save_party_values(session.state, session.controls()); });
}

int run_unlock(const std::string& path, const SaveOptions& options) {
    Opened opened = open_session(path);
    if (!opened.session)
        return opened.exit_code;
    Session& session = *opened.session;
    return finish_edit(session, options, [&] { return unlock_restricted_generals(session.state); });
}

}  // namespace

void add_party_command(CLI::App& app, CommandOutcome& outcome) {
    auto* command = app.add_subcommand("party", "Edit the gold, training value and talent cap");
    auto args = std::make_shared<PartyArguments>();
    command->add_option("SAVE", args->path, "The save file")->required();
    command->add_option("--gold", args->values[0], "0..999999");
    command->add_option("--training", args->values[1], "0..16777215");
    command->add_option("--talent-cap", args->values[2], "0..90");
    add_save_options(*command, args->save);
    command->callback([args, &outcome] { outcome.exit_code = run_party(*args); });
}

void add_unlock_command(CLI::App& app, CommandOutcome& outcome) {
    auto* command =
        app.add_subcommand("unlock", "Lift the story's locks on generals joining and leaving");
    auto path = std::make_shared<std::string>();
    auto options = std::make_shared<SaveOptions>();
    command->add_option("SAVE", *path, "The save file")->required();
    add_save_options(*command, *options);
    command->callback(
        [path, options, &outcome] { outcome.exit_code = run_unlock(*path, *options); });
}

}  // namespace velgarin::cli
