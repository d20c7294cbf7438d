#include <iostream>
#include <memory>

#include "commands.h"
#include "exit_codes.h"
#include "save/history.h"
#include "save/save_file.h"

namespace velgarin::cli {

void add_history_commands(CLI::App& app, CommandOutcome& outcome) {
    auto* history = app.add_subcommand("history", "List the kept versions of a save, newest first");
    auto listed = std::make_shared<std::string>();
    history->add_option("SAVE", *listed, "The save file")->required();
    history->callback([listed] {
        std::size_t n = 0;
        for (const SaveVersion& version : saved_versions(path_from_utf8(*listed))) {
            std::cout << ++n << '\t' << version.time << '\t' << version.size << '\t'
                      << version.summary << '\n';
        }
    });

    auto* restore = app.add_subcommand(
        "restore", "Write a kept version back over the save (1, the default, is the newest)");
    auto path = std::make_shared<std::string>();
    auto n = std::make_shared<std::size_t>(1);
    restore->add_option("SAVE", *path, "The save file")->required();
    restore->add_option("N", *n, "Which version, as `history` numbers them");
    restore->callback([path, n, &outcome] {
        const std::filesystem::path save = path_from_utf8(*path);
        if (*n < 1 || *n > saved_versions(save).size()) {
            std::cerr << *path << ": no version " << *n << " is kept\n";
            outcome.exit_code = kExitUsage;
            return;
        }
        const Result<Bytes> restored = restore_version(save, *n);
        if (!restored) {
            std::cerr << restored.reason() << '\n';
            outcome.exit_code = restored.failure().io_error ? kExitWriteFailed : kExitUnreadable;
            return;
        }
        std::cout << *path << ": version " << *n << " restored\n";
    });
}

}  // namespace velgarin::cli
