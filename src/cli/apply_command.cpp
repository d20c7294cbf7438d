#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "document/json_edit.h"
#include "exit_codes.h"
#include "language.h"
#include "save/save_file.h"
#include "session.h"

namespace velgarin::cli {

namespace {

struct ApplyArguments {
    std::string path;
    std::string edits;  // a file, or "-" for standard input
    SaveOptions save;
};

std::optional<std::string> text_of(const std::string& edits) {
    if (edits == "-")
        return std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::ifstream file(path_from_utf8(edits), std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

int run_apply(const ApplyArguments& args) {
    const Result<nlohmann::json> json = parse_json(text_of(args.edits), args.edits);
    if (!json) {
        print_error(json.failure().message);
        return kExitUsage;
    }
    Opened opened = open_for_edit(args.path);
    if (!opened.session)
        return opened.exit_code;
    const Session& session = *opened.session;
    auto edit = edit_from_json(json.value(), session.document);
    if (const auto* fault = std::get_if<JsonEditFault>(&edit)) {
        if (fault->usage) {
            print_error(fault->message);
            return kExitUsage;
        }
        return session.refuse(Failure{fault->message});
    }
    return finish_edit(session, args.save, std::get<Edit>(edit));
}

}  // namespace

void add_apply_command(CLI::App& app, CommandOutcome& outcome) {
    auto* command = app.add_subcommand(
        "apply", "Apply a JSON of changes, in the shape show --json prints, as one edit");
    auto args = std::make_shared<ApplyArguments>();
    command->add_option("SAVE", args->path, "The save file")->required();
    command->add_option("EDITS", args->edits, "The JSON file, or - for standard input")->required();
    add_save_options(*command, args->save);
    command->callback([args, &outcome] { outcome.exit_code = run_apply(*args); });
}

}  // namespace velgarin::cli
