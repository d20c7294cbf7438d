// The command line's start: the commands registered, the language chosen, the arguments
// parsed, and the exit code kept only once the output has reached its stream.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "cli_messages.h"
#include "commands.h"
#include "exit_codes.h"
#include "language.h"
#include "process.h"

namespace {

// What a command printed must have reached its stream: a script's `show --json > out.json
// && ...` must not go on with a file the disk was too full to hold.
int output_reached(int exit_code) {
    using namespace velgarin::cli;
    errno = 0;
    std::cout.flush();
    if (std::cout)
        return exit_code;
    const std::string reason = errno != 0 ? std::strerror(errno) : "the stream is closed";
    print_error(velgarin::Message(cli_text("cli.output-lost"), {{"reason", reason}}));
    // A diff's "they differ" is an answer the reader never got.
    return exit_code == kExitOk || exit_code == kExitDifferent ? kExitWriteFailed : exit_code;
}

// An argument CLI11 took for an option it does not know and left over, when that is why the
// command line was refused: most likely a save whose name begins with '-'.
std::optional<std::string> unknown_dash_argument(const CLI::App& app,
                                                 const CLI::ParseError& error) {
    if (dynamic_cast<const CLI::RequiredError*>(&error) == nullptr &&
        dynamic_cast<const CLI::ExtrasError*>(&error) == nullptr)
        return std::nullopt;
    for (const std::string& argument : app.remaining(true)) {
        if (argument.size() > 1 && argument.front() == '-')
            return argument;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace velgarin::cli;
    guard_standard_streams();
    const ConsoleText console;
    CLI::App app{"Velgarin save editor, command-line front end", "velgarin-cli"};
    app.set_version_flag("--version", "velgarin-cli " VELGARIN_VERSION);
    app.require_subcommand(1);
    // Paths such as /home/x.sav are paths, not Windows-style options.
    app.allow_windows_style_options(false);
    // Given before or after the command's own options, as scripts will.
    app.fallthrough();
    std::string language;
    app.add_option("--lang", language, "Print messages in Chinese (zh) or English (en)")
        ->check(CLI::IsMember({"zh", "en"}))
        ->each([](const std::string& chosen) {
            set_output_language(chosen == "zh" ? velgarin::Language::chinese
                                               : velgarin::Language::english);
        });
    set_output_language(system_language());
    CommandOutcome outcome;
    add_check_command(app, outcome);
    add_show_command(app, outcome);
    add_party_command(app, outcome);
    add_general_command(app, outcome);
    add_apply_command(app, outcome);
    add_team_command(app, outcome);
    add_unlock_command(app, outcome);
    add_catalogue_command(app, outcome);
    add_diff_command(app, outcome);
    add_history_commands(app, outcome);
    try {
        std::vector<std::string> arguments = utf8_arguments(argc, argv);
        arguments.erase(arguments.begin());
        std::reverse(arguments.begin(), arguments.end());
        app.parse(arguments);
    } catch (const CLI::ParseError& error) {
        if (const std::optional<std::string> argument = unknown_dash_argument(app, error)) {
            print_error(velgarin::Message(cli_text("cli.dash-argument"), {{"value", *argument}}));
            return kExitUsage;
        }
        const int code = app.exit(error);
        return code == 0 ? kExitOk : kExitUsage;
    }
    return output_reached(outcome.exit_code);
}
