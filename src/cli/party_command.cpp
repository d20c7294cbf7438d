// `party` and `unlock`: the 其他 page's values, and the story's locks on generals lifted.
#include <array>
#include <memory>

#include "commands.h"
#include "document/party_fields.h"
#include "edit_arguments.h"
#include "session.h"

namespace velgarin::cli {

namespace {

// Turns each of two subcommands into a single Edit: the save is opened, and only when a session
// comes back is the Edit filled in and handed to finish_edit with the save options. CLI11 writes
// the parsed values and runs the callbacks after registration has returned, so shared_ptrs
// captured by the callbacks keep that storage alive. The result of each run becomes the exit code
// in `outcome`.
struct PartyArguments {
    std::string path;
    std::array<std::optional<long long>, kPartyValues> values;  // by PartyValue
    SaveOptions save;
};

int run_party(const PartyArguments& args) {
    Opened opened = open_for_edit(args.path);
    if (!opened.session)
        return opened.exit_code;
    Edit edit;
    // An option that was not given stays nullopt here, which keeps it distinct from a given 0.
    edit.party = args.values;
    return finish_edit(*opened.session, args.save, edit);
}

int run_unlock(const std::string& path, const SaveOptions& options) {
    Opened opened = open_for_edit(path);
    if (!opened.session)
        return opened.exit_code;
    Edit edit;
    edit.unlock = true;
    return finish_edit(*opened.session, options, edit);
}

}  // namespace

void add_party_command(CLI::App& app, CommandOutcome& outcome) {
    auto* command = app.add_subcommand("party", "Edit the gold, training value and talent cap");
    auto args = std::make_shared<PartyArguments>();
    command->add_option("SAVE", args->path, "The save file")->required();
    // One index serves both kPartyFields and `values`, so the table must keep the order of
    // PartyValue. A field with limit 99 is described as 0..99.
    for (std::size_t v = 0; v < kPartyValues; ++v) {
        const PartyField& field = kPartyFields[v];
        command->add_option(field.option, args->values[v], "0.." + std::to_string(field.limit))
            ->transform(decimal_option());
    }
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
