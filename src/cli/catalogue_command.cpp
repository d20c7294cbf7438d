// `catalogue`: the game's lists printed as text or JSON, or the table file written, never over
// a save.
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "catalogue/catalogue.h"
#include "catalogue/table_file.h"
#include "catalogue/unpack.h"
#include "cli_messages.h"
#include "commands.h"
#include "exit_codes.h"
#include "language.h"
#include "save/replace_file.h"
#include "save/save_file.h"

namespace velgarin::cli {

namespace {

using nlohmann::ordered_json;

// Indexed by equipment kind, so the order must be that of Catalogue::equipment; the same words
// serve as JSON keys and as titles of the text lists.
constexpr std::array<const char*, kEquipmentKinds> kEquipmentKeys = {
    "weapons", "shields", "helmets", "armours", "accessories"};

ordered_json entries_json(const std::vector<CatalogueEntry>& entries) {
    ordered_json list = ordered_json::array();
    for (const auto& entry : entries)
        list.push_back({{"id", entry.id}, {"name", entry.name}});
    return list;
}

ordered_json catalogue_json(const Catalogue& catalogue) {
    // ordered_json keeps keys in the order they are inserted: generals, the equipment kinds,
    // skills. Plain json would sort them by name.
    ordered_json json;
    ordered_json generals = ordered_json::array();
    for (const auto& general : catalogue.generals) {
        generals.push_back({{"name", general.name},
                            {"actor_id", general.actor_id},
                            {"pattern", general.record_pattern},
                            {"code", general_code(general.actor_id)}});
    }
    json["generals"] = generals;
    for (std::size_t kind = 0; kind < kEquipmentKinds; ++kind) {
        json[kEquipmentKeys[kind]] = entries_json(catalogue.equipment[kind]);
    }
    json["skills"] = entries_json(catalogue.skills);
    return json;
}

void print_text(const Catalogue& catalogue) {
    std::cout << "generals (" << catalogue.generals.size() << ")\n";
    for (const auto& general : catalogue.generals) {
        // Tabs part the columns here and in print_list; a general's row starts with its name,
        // while the other lists start with the id.
        std::cout << "  " << general.name << '\t' << general.actor_id << '\t'
                  << general.record_pattern << '\t' << general_code(general.actor_id) << '\n';
    }
    auto print_list = [](const char* title, const std::vector<CatalogueEntry>& entries) {
        std::cout << title << " (" << entries.size() << ")\n";
        for (const auto& entry : entries)
            std::cout << "  " << entry.id << '\t' << entry.name << '\n';
    };
    for (std::size_t kind = 0; kind < kEquipmentKinds; ++kind)
        print_list(kEquipmentKeys[kind], catalogue.equipment[kind]);
    print_list("skills", catalogue.skills);
}

// Why FILE may not become the table file: only a new file, a link (replaced, never written
// through) or a table file may; never a save, a pipe or a device.
std::optional<Message> not_replaceable(const std::filesystem::path& target,
                                       const std::string& path) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link to a save or to nothing is seen as a link
    // and let through; status() would follow it and judge the file behind.
    const std::filesystem::file_status status = std::filesystem::symlink_status(target, error);
    if (!std::filesystem::exists(status) || std::filesystem::is_symlink(status))
        return std::nullopt;
    if (!std::filesystem::is_regular_file(status))
        return Message(cli_text("cli.catalogue-not-a-file"), {{"file", path}});
    // Whether the file opens as a table decides, not its name or extension.
    if (!TableFileReader::open(target))
        return Message(cli_text("cli.catalogue-not-replaced"), {{"file", path}});
    return std::nullopt;
}

int write_file(const std::string& path) {
    const std::filesystem::path target = path_from_utf8(path);
    // The check has to come before the write, since nothing below in this function asks what the
    // target holds. A refusal exits 4, a failed write 5.
    if (auto refusal = not_replaceable(target, path)) {
        print_error(*refusal);
        return kExitRefused;
    }
    std::error_code error;
    // True only for a regular file, which by now has passed as a table file; for a new name or a
    // link the replacement gets a null last argument.
    const bool exists =
        std::filesystem::is_regular_file(std::filesystem::symlink_status(target, error));
    if (auto failed =
            replace_file_atomically(target, builtin_table_file(), exists ? &target : nullptr)) {
        print_error(
            Message(cli_text("cli.catalogue-write-failed"), {{"file", path}, {"reason", *failed}}));
        return kExitWriteFailed;
    }
    return kExitOk;
}

}  // namespace

void add_catalogue_command(CLI::App& app, CommandOutcome& outcome) {
    auto* command =
        app.add_subcommand("catalogue", "Print the game's generals, equipment and skills");
    // CLI11 keeps references to these two values and fills them during parsing, after this
    // function has returned. The callback's copies of the shared pointers keep them alive until
    // then; outcome is held by reference and must outlive the parse.
    auto json = std::make_shared<bool>(false);
    auto write = std::make_shared<std::string>();
    command->add_flag("--json", *json, "Print one JSON object");
    auto* write_option =
        command->add_option("--write", *write, "Write the catalogue table file (zb.dll) to FILE");
    command->callback([json, write, write_option, &outcome] {
        // count() tells an explicit empty name, --write "", from no --write at all; without it the
        // empty name would end in printing the lists.
        if (write_option->count() > 0 && write->empty()) {
            print_error(Message(cli_text("cli.catalogue-no-file")));
            outcome.exit_code = kExitUsage;
            return;
        }
        // Writing wins over printing: with --write and --json together, only the file is written.
        if (!write->empty()) {
            outcome.exit_code = write_file(*write);
            return;
        }
        if (*json) {
            std::cout << catalogue_json(builtin_catalogue()).dump(1) << '\n';
        } else {
            print_text(builtin_catalogue());
        }
    });
}

}  // namespace velgarin::cli
