// `check SAVE`: whether a file is well-formed Marshal 4.8, its streams counted or its first fault.
#include <iostream>
#include <memory>

#include "cli_messages.h"
#include "commands.h"
#include "exit_codes.h"
#include "language.h"
#include "marshal/marshal_check.h"
#include "save/save_file.h"

namespace velgarin::cli {

void add_check_command(CLI::App& app, CommandOutcome& outcome) {
    auto* command = app.add_subcommand("check", "Check that a file is well-formed Marshal 4.8");
    auto path = std::make_shared<std::string>();
    command->add_option("SAVE", *path, "The save file")->required();
    command->callback([path, &outcome] {
        // An unreadable file and a malformed one both exit 3, so a script can tell them apart by
        // the message alone.
        const Result<Bytes> file = read_save_file(path_from_utf8(*path));
        if (!file) {
            print_error(file.failure().message);
            outcome.exit_code = kExitUnreadable;
            return;
        }
        const MarshalVerdict verdict = check_marshal(file.value());
        if (!verdict.well_formed()) {
            // fault is dereferenced only on this branch, where the check has found one.
            print_error(Message(cli_text("cli.check-malformed"),
                                {{"file", *path}, {"reason", describe(*verdict.fault)}}));
            outcome.exit_code = kExitUnreadable;
            return;
        }
        // One stream has its own text because English needs the singular there. Reaching this line
        // leaves exit_code as it was, 0 by default.
        print_line(
            Message(verdict.streams == 1 ? cli_text("cli.check-ok-one") : cli_text("cli.check-ok"),
                    {{"file", *path}, {"count", verdict.streams}}));
    });
}

}  // namespace velgarin::cli
