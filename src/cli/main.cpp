#include <CLI/CLI.hpp>

#include "commands.h"
#include "exit_codes.h"

int main(int argc, char** argv) {
    using namespace velgarin::cli;
    CLI::App app{"Velgarin save editor, command-line front end", "velgarin-cli"};
    app.require_subcommand(1);
    CommandOutcome outcome;
    add_check_command(app, outcome);
    add_show_command(app, outcome);
    add_party_command(app, outcome);
    add_general_command(app, outcome);
    add_team_command(app, outcome);
    add_unlock_command(app, outcome);
    add_catalogue_command(app, outcome);
    add_diff_command(app, outcome);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return code == 0 ? kExitOk : kExitUsage;
    }
    return outcome.exit_code;
}
