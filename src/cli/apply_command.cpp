// `apply SAVE EDITS`: a JSON of changes from a file or standard input, of bounded size, written
// as one edit.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli_messages.h"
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

// No edit comes near the largest save; an endless stream or a device must not take the
// memory a save's read is kept from.
constexpr std::uintmax_t kMaxEditsSize = kMaxSaveSize;

// At most `limit` bytes, or nothing when the stream holds more.
std::optional<std::string> bounded(std::istream& in, std::uintmax_t limit) {
    std::string text;
    char block[65536];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        text.append(block, static_cast<std::size_t>(in.gcount()));
        if (text.size() > limit)
            return std::nullopt;
    }
    return text;
}

// The JSON's text: standard input, or a regular file (a folder, a device or a pipe with
// nobody writing would never end or never start), of bounded size; else why not.
Result<std::optional<std::string>> text_of(const std::string& edits) {
    const Failure too_large{
        Message(cli_text("cli.edits-too-large"), {{"file", edits}, {"limit", "64 MiB"}})};
    if (edits == "-") {
        std::optional<std::string> text = bounded(std::cin, kMaxEditsSize);
        if (!text)
            return too_large;
        return std::optional<std::string>(std::move(text));
    }
    const std::filesystem::path path = path_from_utf8(edits);
    std::error_code error;
    if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error))
        return Failure{Message(cli_text("cli.edits-not-a-file"), {{"file", edits}})};
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::optional<std::string>();  // parse_json says it cannot be read
    std::optional<std::string> text = bounded(file, kMaxEditsSize);
    if (!text)
        return too_large;
    return std::optional<std::string>(std::move(text));
}

// A usage error names the save it left as it was, then what in the edits is wrong.
int usage_error(const ApplyArguments& args, const Message& reason) {
    print_error(Message(cli_text("cli.apply-usage"), {{"save", args.path}, {"reason", reason}}));
    return kExitUsage;
}

int run_apply(const ApplyArguments& args) {
    const Result<std::optional<std::string>> text = text_of(args.edits);
    if (!text)
        return usage_error(args, text.failure().message);
    const Result<nlohmann::json> json = parse_json(text.value(), args.edits);
    if (!json)
        return usage_error(args, json.failure().message);
    Opened opened = open_for_edit(args.path);
    if (!opened.session)
        return opened.exit_code;
    const Session& session = *opened.session;
    auto edit = edit_from_json(json.value(), session.document);
    if (const auto* fault = std::get_if<JsonEditFault>(&edit)) {
        if (fault->usage)
            return usage_error(args, fault->message);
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
