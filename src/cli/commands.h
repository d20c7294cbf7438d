#pragma once
// The command line's commands, each registering itself on the application.

#include <CLI/CLI.hpp>

namespace velgarin::cli {

// Each command registers itself on the application and, when it runs, leaves its exit
// code here.
struct CommandOutcome {
    int exit_code = 0;
};

void add_apply_command(CLI::App& app, CommandOutcome& outcome);
void add_check_command(CLI::App& app, CommandOutcome& outcome);
void add_catalogue_command(CLI::App& app, CommandOutcome& outcome);
void add_show_command(CLI::App& app, CommandOutcome& outcome);
void add_general_command(CLI::App& app, CommandOutcome& outcome);
void add_team_command(CLI::App& app, CommandOutcome& outcome);  // team and office
void add_party_command(CLI::App& app, CommandOutcome& outcome);
void add_unlock_command(CLI::App& app, CommandOutcome& outcome);
void add_diff_command(CLI::App& app, CommandOutcome& outcome);
void add_history_commands(CLI::App& app, CommandOutcome& outcome);  // history and restore

}  // namespace velgarin::cli
