// `history` and `restore`: a save's kept versions listed, and one brought back.
#include <iostream>
#include <memory>

#include "cli_messages.h"
#include "commands.h"
#include "document/restore_version.h"
#include "edit_arguments.h"
#include "exit_codes.h"
#include "language.h"
#include "save/history.h"
#include "save/save_file.h"
#include "save/save_messages.h"

namespace velgarin::cli {

// Registers two subcommands whose callbacks CLI11 runs later, during parsing. The option values
// therefore live in shared_ptrs that the lambdas keep alive, while `outcome` is held by reference
// and must outlive the parse. Listing numbers what saved_versions returns, and restoring checks
// its number against the same call, so a number stays good only while the kept versions do not
// change.
void add_history_commands(CLI::App& app, CommandOutcome& outcome) {
    auto* history = app.add_subcommand("history", "List the kept versions of a save, newest first");
    auto listed = std::make_shared<std::string>();
    history->add_option("SAVE", *listed, "The save file")->required();
    history->callback([listed] {
        std::size_t n = 0;
        for (const SaveVersion& version : saved_versions(path_from_utf8(*listed))) {
            // Raised before it is printed, so the first version is 1, the number `restore` takes.
            // With no versions nothing is printed.
            std::cout << ++n << '\t' << version.time << '\t' << version.size << '\t'
                      << version.summary << '\n';
        }
    });

    auto* restore = app.add_subcommand(
        "restore", "Write a kept version back over the save (1, the default, is the newest)");
    auto path = std::make_shared<std::string>();
    auto n = std::make_shared<std::size_t>(1);
    restore->add_option("SAVE", *path, "The save file")->required();
    restore->add_option("N", *n, "Which version, as `history` numbers them")
        ->transform(decimal_option());
    restore->callback([path, n, &outcome] {
        const std::filesystem::path save = path_from_utf8(*path);
        // Checked before restore_version runs: with 3 kept, 1 to 3 pass and 4 is refused; with
        // none kept, even the default 1 is.
        if (const std::size_t kept = saved_versions(save).size(); *n < 1 || *n > kept) {
            print_error(Message(save_text("history.no-version"),
                                {{"file", *path}, {"value", *n}, {"count", kept}}));
            outcome.exit_code = kExitUsage;
            return;
        }
        const Result<Bytes> restored = restore_version(save, *n);
        if (!restored) {
            print_error(restored.failure().message);
            outcome.exit_code = restored.failure().io_error ? kExitWriteFailed : kExitUnreadable;
            return;
        }
        print_line(Message(cli_text("cli.restored"), {{"file", *path}, {"value", *n}}));
    });
}

}  // namespace velgarin::cli
