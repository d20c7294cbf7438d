#include <array>
#include <iostream>
#include <memory>

#include "commands.h"
#include "exit_codes.h"
#include "save/marshal_values.h"
#include "save/save_file.h"

namespace velgarin::cli {

namespace {

constexpr int kExitDifferent = 1;

std::optional<std::vector<MarshalValue>> values_of(const std::string& path) {
    Result<Bytes> file = read_save_file(path_from_utf8(path));
    if (!file) {
        std::cerr << file.reason() << '\n';
        return std::nullopt;
    }
    Result<std::vector<MarshalValue>> values = read_values(file.value());
    if (!values) {
        std::cerr << path << ": " << values.reason() << '\n';
        return std::nullopt;
    }
    return std::move(values).value();
}

}  // namespace

void add_diff_command(CLI::App& app, CommandOutcome& outcome) {
    auto* command = app.add_subcommand(
        "diff", "List the values that differ between two saves (exit 1 when any do)");
    auto paths = std::make_shared<std::array<std::string, 2>>();
    command->add_option("A", (*paths)[0], "The first save")->required();
    command->add_option("B", (*paths)[1], "The second save")->required();
    command->callback([paths, &outcome] {
        const auto before = values_of((*paths)[0]);
        const auto after = values_of((*paths)[1]);
        if (!before || !after) {
            outcome.exit_code = kExitUnreadable;
            return;
        }
        const std::vector<ValueChange> changes = compare_values(*before, *after);
        for (const ValueChange& change : changes)
            std::cout << describe(change) << '\n';
        outcome.exit_code = changes.empty() ? kExitOk : kExitDifferent;
    });
}

}  // namespace velgarin::cli
