// `diff A B`: the values that differ between any two saves, by their Marshal paths.
#include <array>
#include <iostream>
#include <memory>

#include "commands.h"
#include "document/document_messages.h"
#include "exit_codes.h"
#include "language.h"
#include "marshal/marshal_check.h"
#include "save/save_file.h"
#include "marshal/value_compare.h"

namespace velgarin::cli {

namespace {

std::optional<Bytes> save_of(const std::string& path) {
    Result<Bytes> file = read_save_file(path_from_utf8(path));
    if (!file) {
        print_error(file.failure().message);
        return std::nullopt;
    }
    const MarshalVerdict verdict = check_marshal(file.value());
    if (!verdict.well_formed()) {
        print_error(Message(document_text("load.not-a-save"),
                            {{"file", path}, {"reason", describe(*verdict.fault)}}));
        return std::nullopt;
    }
    return std::move(file).value();
}

}  // namespace

void add_diff_command(CLI::App& app, CommandOutcome& outcome) {
    auto* command = app.add_subcommand(
        "diff", "List the values that differ between two saves (exit 1 when any do)");
    auto paths = std::make_shared<std::array<std::string, 2>>();
    command->add_option("A", (*paths)[0], "The first save")->required();
    command->add_option("B", (*paths)[1], "The second save")->required();
    command->callback([paths, &outcome] {
        const auto before = save_of((*paths)[0]);
        const auto after = before ? save_of((*paths)[1]) : std::nullopt;
        if (!before || !after) {
            outcome.exit_code = kExitUnreadable;
            return;
        }
        bool differs = false;
        compare_images(*before, *after, [&](const ValueChange& change) {
            std::cout << describe(change) << '\n';
            differs = true;
            return true;
        });
        outcome.exit_code = differs ? kExitDifferent : kExitOk;
    });
}

}  // namespace velgarin::cli
