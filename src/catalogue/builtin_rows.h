#pragma once
// The rows the catalogue compiler makes from data/ at build time, for the lookups to read.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "catalogue/catalogue.h"

// The catalogue as the build made it from the readable tables in data/: the rows as
// constant data and the table file's bytes, so that no run parses or converts them.
namespace velgarin::builtin {

struct GeneralRow {
    std::string_view name;
    int actor_id;
    std::string_view record_pattern;
};

struct EntryRow {
    int id;
    std::string_view name;
};

// A name's pinyin readings, each its syllables apart ("zhao yun"), '|' between readings.
struct PinyinRow {
    std::string_view name;
    std::string_view readings;
};

extern const std::span<const GeneralRow> generals;
extern const std::array<std::span<const EntryRow>, kEquipmentKinds> equipment;
extern const std::span<const EntryRow> skills;
extern const std::span<const EntryRow> weapon_names;
extern const std::span<const EntryRow> weapon_pool;
// The hidden weapon page's names by weapon id; empty where its table has no such id.
extern const std::span<const std::string_view> weapon_name_by_id;
// Every name of the lists above, sorted by its bytes.
extern const std::span<const PinyinRow> pinyin;

// The table file, GBK text, exactly as the window writes it beside the program.
extern const std::span<const std::uint8_t> table_file_bytes;

}  // namespace velgarin::builtin
