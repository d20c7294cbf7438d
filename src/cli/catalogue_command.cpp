#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "catalogue/catalogue.h"
#include "catalogue/unpack.h"
#include "cli_messages.h"
#include "commands.h"
#include "exit_codes.h"
#include "language.h"

namespace velgarin::cli {

namespace {

using nlohmann::ordered_json;

constexpr std::array<const char*, kEquipmentKinds> kEquipmentKeys = {
    "weapons", "shields", "helmets", "armours", "accessories"};

ordered_json entries_json(const std::vector<CatalogueEntry>& entries) {
    ordered_json list = ordered_json::array();
    for (const auto& entry : entries)
        list.push_back({{"id", entry.id}, {"name", entry.name}});
    return list;
}

ordered_json catalogue_json(const Catalogue& catalogue) {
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

int write_file(const std::string& path) {
    const ByteView bytes = builtin_table_file();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        print_error(Message(cli_text("cli.catalogue-write-failed"), {{"file", path}}));
        return kExitWriteFailed;
    }
    return kExitOk;
}

}  // namespace

void add_catalogue_command(CLI::App& app, CommandOutcome& outcome) {
    auto* command =
        app.add_subcommand("catalogue", "Print the game's generals, equipment and skills");
    auto json = std::make_shared<bool>(false);
    auto write = std::make_shared<std::string>();
    command->add_flag("--json", *json, "Print one JSON object");
    command->add_option("--write", *write, "Write the catalogue table file (zb.dll) to FILE");
    command->callback([json, write, &outcome] {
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
