#include "catalogue/catalogue.h"

#include <algorithm>
#include <stdexcept>

#include "save/codecs.h"

namespace velgarin {

namespace embedded {
extern const std::string_view k_generals, k_weapons, k_shields, k_helmets, k_armours, k_accessories,
    k_skills, k_weapon_names, k_weapon_pool;
}

namespace {

// Splits the embedded table into rows of tab-separated cells, skipping "#" comments.
std::vector<std::vector<std::string>> rows_of(std::string_view tsv) {
    std::vector<std::vector<std::string>> rows;
    while (!tsv.empty()) {
        const std::size_t end = std::min(tsv.find('\n'), tsv.size());
        const std::string_view line = tsv.substr(0, end);
        tsv.remove_prefix(std::min(end + 1, tsv.size()));
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string> cells;
        std::size_t from = 0;
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string_view::npos;
             from = tab + 1) {
            cells.emplace_back(line.substr(from, tab - from));
        }
        cells.emplace_back(line.substr(from));
        rows.push_back(std::move(cells));
    }
    return rows;
}

// The tables are compiled in; a malformed row is a build mistake, not a user's.
std::vector<CatalogueEntry> entries_of(std::string_view tsv) {
    std::vector<CatalogueEntry> entries;
    for (auto& row : rows_of(tsv)) {
        if (row.size() != 2)
            throw std::logic_error("catalogue table row without id and name");
        entries.push_back({std::stoi(row[0]), std::move(row[1])});
    }
    return entries;
}

Catalogue parse_builtin() {
    Catalogue catalogue;
    for (auto& row : rows_of(embedded::k_generals)) {
        if (row.size() != 3)
            throw std::logic_error("general row without name, id and pattern");
        catalogue.generals.push_back({std::move(row[0]), std::stoi(row[1]), std::move(row[2])});
    }
    const std::string_view equipment[] = {embedded::k_weapons, embedded::k_shields,
                                          embedded::k_helmets, embedded::k_armours,
                                          embedded::k_accessories};
    for (std::size_t kind = 0; kind < kEquipmentKinds; ++kind)
        catalogue.equipment[kind] = entries_of(equipment[kind]);
    catalogue.skills = entries_of(embedded::k_skills);
    return catalogue;
}

}  // namespace

const Catalogue& builtin_catalogue() {
    static const Catalogue catalogue = parse_builtin();
    return catalogue;
}

int actor_id_of_code(int code) {
    return code <= 122 ? code - 5 : code;
}

int general_code(int actor_id) {
    return actor_id <= 122 ? actor_id + 5 : actor_id;
}

std::string record_pattern(int actor_id) {
    const std::string digits = std::to_string(actor_id);
    std::string pattern =
        "4922" + int_to_hex_padded(static_cast<std::int64_t>(digits.size()) + 5, 2);
    for (char digit : digits)
        pattern += int_to_hex_padded(digit, 2);
    return pattern + "06";
}

const std::vector<CatalogueEntry>& weapon_name_table() {
    static const std::vector<CatalogueEntry> table = entries_of(embedded::k_weapon_names);
    return table;
}

const std::vector<CatalogueEntry>& weapon_pool_presets() {
    static const std::vector<CatalogueEntry> presets = entries_of(embedded::k_weapon_pool);
    return presets;
}

std::string weapon_name(int weapon_id) {
    const auto& table = weapon_name_table();
    const auto found =
        std::find_if(table.begin(), table.end(),
                     [weapon_id](const CatalogueEntry& entry) { return entry.id == weapon_id; });
    return found == table.end() ? std::string() : found->name;
}

}  // namespace velgarin
