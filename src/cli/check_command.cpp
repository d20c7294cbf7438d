#include <iostream>
#include <memory>

#include "commands.h"
#include "exit_codes.h"
#include "save/marshal_check.h"
#include "save/save_file.h"

namespace velgarin::cli {

void add_check_command(CLI::App& app, CommandOutcome& outcome) {
    auto* command = app.add_subcommand("check", "Check that a file is well-formed Marshal 4.8");
    auto path = std::make_shared<std::string>();
    command->add_option("SAVE", *path, "The save file")->required();
    command->callback([path, &outcome] {
        const Result<Bytes> file = read_save_file(path_from_utf8(*path));
        if (!file) {
            std::cerr << file.reason() << '\n';
            outcome.exit_code = kExitUnreadable;
            return;
        }
        const MarshalVerdict verdict = check_marshal(file.value());
        if (!verdict.well_formed()) {
            std::cerr << *path << ": not well-formed Marshal 4.8 at " << describe(*verdict.fault)
                      << '\n';
            outcome.exit_code = kExitUnreadable;
            return;
        }
        std::cout << *path << ": well-formed Marshal 4.8, " << verdict.streams
                  << (verdict.streams == 1 ? " stream\n" : " streams\n");
    });
}

}  // namespace velgarin::cli
