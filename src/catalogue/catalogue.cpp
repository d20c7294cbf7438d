// The lookups over the rows compiled in: the lists, a general's code and record pattern, the
// hidden weapon page's names, each name's pinyin.
#include "catalogue/catalogue.h"

#include <algorithm>

#include "catalogue/builtin_rows.h"
#include "marshal/codecs.h"

namespace velgarin {

namespace {

std::vector<CatalogueEntry> entries_of(std::span<const builtin::EntryRow> rows) {
    std::vector<CatalogueEntry> entries;
    entries.reserve(rows.size());
    for (const auto& row : rows)
        entries.push_back({row.id, std::string(row.name)});
    return entries;
}

Catalogue builtin_lists() {
    Catalogue catalogue;
    catalogue.generals.reserve(builtin::generals.size());
    for (const auto& row : builtin::generals) {
        catalogue.generals.push_back(
            {std::string(row.name), row.actor_id, std::string(row.record_pattern)});
    }
    for (std::size_t kind = 0; kind < kEquipmentKinds; ++kind)
        catalogue.equipment[kind] = entries_of(builtin::equipment[kind]);
    catalogue.skills = entries_of(builtin::skills);
    return catalogue;
}

}  // namespace

const Catalogue& builtin_catalogue() {
    // Converted on the first call and shared from then on, so references to it stay good until the
    // program ends.
    static const Catalogue catalogue = builtin_lists();
    return catalogue;
}

long long general_code(long long actor_id) {
    // 1 gives 6 and 122 gives 127, while 0 and 123 come back unchanged.
    return actor_id >= 1 && actor_id <= 122 ? actor_id + 5 : actor_id;
}

// Marshal writes a small positive length as itself plus 5, and the closing 06 is the count of one
// variable in the same form. For 122 the three digits give length byte 08 and then 31 32 32, so
// the result is "49220831323206".
std::string record_pattern(int actor_id) {
    const std::string digits = std::to_string(actor_id);
    std::string pattern =
        "4922" + int_to_hex_padded(static_cast<std::int64_t>(digits.size()) + 5, 2);
    for (char digit : digits)
        pattern += int_to_hex_padded(digit, 2);
    return pattern + "06";
}

const std::vector<CatalogueEntry>& weapon_name_table() {
    static const std::vector<CatalogueEntry> table = entries_of(builtin::weapon_names);
    return table;
}

const std::vector<CatalogueEntry>& weapon_pool_presets() {
    static const std::vector<CatalogueEntry> presets = entries_of(builtin::weapon_pool);
    return presets;
}

std::string_view pinyin_of(std::string_view name) {
    // The binary search relies on the rows being sorted by bytes, the order string_view compares
    // in. It stops at the first name not less than the wanted one, which may be a different name,
    // hence the equality check below.
    const auto row = std::lower_bound(
        builtin::pinyin.begin(), builtin::pinyin.end(), name,
        [](const builtin::PinyinRow& row, std::string_view wanted) { return row.name < wanted; });
    return row != builtin::pinyin.end() && row->name == name ? row->readings : std::string_view();
}

std::string weapon_name(long long weapon_id) {
    // The sign is tested before the cast, which would turn a negative id into a huge one. An id
    // past the end gives an empty name, as does a gap in the table.
    if (weapon_id < 0 ||
        static_cast<unsigned long long>(weapon_id) >= builtin::weapon_name_by_id.size())
        return {};
    return std::string(builtin::weapon_name_by_id[static_cast<std::size_t>(weapon_id)]);
}

}  // namespace velgarin
