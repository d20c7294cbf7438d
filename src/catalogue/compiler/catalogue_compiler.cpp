// Turns the catalogue's readable tables into C++ sources: the rows as constant data and the
// table file's bytes in GBK, so the programs neither parse nor convert them when they run.
// Usage: catalogue_compiler DATA_FOLDER ROWS_SOURCE TABLE_FILE_SOURCE

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "catalogue/table_file.h"
#include "pinyin.h"
#include "tsv_table.h"

namespace velgarin::compiler {
namespace {

namespace fs = std::filesystem;

// A table's position here is its equipment kind, so the order decides which list it fills. The
// name serves twice: "weapons" is read from weapons.tsv and written out as the array k_weapons.
constexpr std::array<const char*, kEquipmentKinds> kEquipmentTables = {
    "weapons", "shields", "helmets", "armours", "accessories"};

constexpr const char* kHeader =
    "// Made by catalogue_compiler from src/catalogue/data; edit those tables instead.\n";

// The id is the first cell and the name the second. Rows keep the file's order and repeated ids
// are kept, which write_name_index relies on when it lets the first row win.
std::vector<CatalogueEntry> read_entries(const fs::path& folder, const char* table) {
    const fs::path file = folder / (std::string(table) + ".tsv");
    std::vector<CatalogueEntry> entries;
    for (auto& row : read_tsv(file, 2))
        entries.push_back({whole_number(row[0], file), std::move(row[1])});
    return entries;
}

// Reads the lists that go into both outputs. The weapon_names and weapon_pool tables are not part
// of the Catalogue; main reads them separately for the rows source.
Catalogue read_catalogue(const fs::path& folder) {
    Catalogue catalogue;
    const fs::path generals = folder / "generals.tsv";
    for (auto& row : read_tsv(generals, 3)) {
        catalogue.generals.push_back(
            {std::move(row[0]), whole_number(row[1], generals), std::move(row[2])});
    }
    for (std::size_t kind = 0; kind < kEquipmentKinds; ++kind)
        catalogue.equipment[kind] = read_entries(folder, kEquipmentTables[kind]);
    catalogue.skills = read_entries(folder, "skills");
    return catalogue;
}

// A C++ string literal of UTF-8 text; the tables hold no control characters.
std::string literal(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        // Only these two characters would end or change the literal: a"b is written as "a\"b". The
        // bytes of a multi-byte UTF-8 character are 0x80 or above, so none of them can match here.
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

// The list needs at least one entry, as standard C++ has no array of length zero.
void write_entries(std::ostream& out, const std::string& name,
                   const std::vector<CatalogueEntry>& entries) {
    out << "constexpr EntryRow " << name << "[] = {\n";
    for (const auto& entry : entries)
        out << "    {" << entry.id << ", " << literal(entry.name) << "},\n";
    out << "};\n";
}

// Makes an array indexed directly by id, with empty text where an id has no row: ids 1 and 3 give
// four places, of which 0 and 2 are empty. Its length follows the largest id, not the number of
// rows.
void write_name_index(std::ostream& out, const std::vector<CatalogueEntry>& entries) {
    int largest = 0;
    for (const auto& entry : entries) {
        // A negative id would turn into a huge index once cast to size_t below.
        if (entry.id < 0)
            throw std::runtime_error("weapon_names.tsv: negative id " + std::to_string(entry.id));
        largest = std::max(largest, entry.id);
    }
    // One more than the largest id, so that this id is itself a valid index. The cast comes before
    // the addition, which keeps the sum out of int's range limits.
    std::vector<std::string> by_id(static_cast<std::size_t>(largest) + 1);
    for (const auto& entry : entries) {
        std::string& place = by_id[static_cast<std::size_t>(entry.id)];
        if (place.empty())  // the first row of an id names it, as a walk of the table finds
            place = entry.name;
    }
    out << "constexpr std::string_view kWeaponNameById[] = {\n";
    for (const auto& name : by_id)
        out << "    " << literal(name) << ",\n";
    out << "};\n";
}

std::map<std::string, std::vector<std::string>> read_polyphones(const fs::path& folder) {
    std::map<std::string, std::vector<std::string>> polyphones;
    for (auto& row : read_tsv(folder / "polyphones.tsv", 2)) {
        // Indexing the map creates the list on a character's first row, and a later row for the
        // same character adds to it. A second cell of "de,di" gives the two readings de and di.
        std::vector<std::string>& readings = polyphones[row[0]];
        std::istringstream list(row[1]);
        for (std::string reading; std::getline(list, reading, ',');)
            readings.push_back(reading);
    }
    return polyphones;
}

// The pinyin of every name a filtered list shows, sorted by the name's bytes for a binary
// search when the programs run.
void write_pinyin(std::ostream& out, const Catalogue& catalogue, const fs::path& folder) {
    const PinyinReader reader(read_polyphones(folder));
    // The map does the sorting, since std::string compares chars as unsigned bytes. Its emplace
    // keeps the entry already there, so generals go in first: a name shared with a skill or a
    // piece of equipment keeps the reading made for a person.
    std::map<std::string, std::string> readings;
    for (const auto& general : catalogue.generals)
        readings.emplace(general.name, reader.readings(general.name, true));
    auto read_list = [&](const std::vector<CatalogueEntry>& list) {
        for (const auto& entry : list)
            readings.emplace(entry.name, reader.readings(entry.name, false));
    };
    read_list(catalogue.skills);
    std::for_each(catalogue.equipment.begin(), catalogue.equipment.end(), read_list);
    out << "constexpr PinyinRow kPinyin[] = {\n";
    for (const auto& [name, reading] : readings)
        out << "    {" << literal(name) << ", " << literal(reading) << "},\n";
    out << "};\n";
}

// Builds the whole source in memory, so an exception on the way leaves no half-written file. The
// arrays come before the spans that refer to them. Weapon names and the weapon pool get rows but
// no pinyin of their own, as write_pinyin sees only the catalogue.
std::string rows_source(const Catalogue& catalogue, const std::vector<CatalogueEntry>& weapon_names,
                        const std::vector<CatalogueEntry>& weapon_pool, const fs::path& folder) {
    std::ostringstream out;
    out << kHeader << "#include \"catalogue/builtin_rows.h\"\n\n"
        << "namespace velgarin::builtin {\nnamespace {\n\n";
    out << "constexpr GeneralRow kGenerals[] = {\n";
    for (const auto& general : catalogue.generals) {
        out << "    {" << literal(general.name) << ", " << general.actor_id << ", "
            << literal(general.record_pattern) << "},\n";
    }
    out << "};\n";
    for (std::size_t kind = 0; kind < kEquipmentKinds; ++kind)
        write_entries(out, std::string("k_") + kEquipmentTables[kind], catalogue.equipment[kind]);
    write_entries(out, "kSkills", catalogue.skills);
    write_entries(out, "kWeaponNames", weapon_names);
    write_entries(out, "kWeaponPool", weapon_pool);
    write_name_index(out, weapon_names);
    write_pinyin(out, catalogue, folder);
    out << "\n}  // namespace\n\n"
        << "const std::span<const GeneralRow> generals = kGenerals;\n"
        << "const std::array<std::span<const EntryRow>, kEquipmentKinds> equipment = {";
    // Repeats the names and order of the arrays written above, so that the span at each index
    // shows that kind's rows. The trailing comma is allowed in a braced list.
    for (const char* table : kEquipmentTables)
        out << "k_" << table << ", ";
    out << "};\n"
        << "const std::span<const EntryRow> skills = kSkills;\n"
        << "const std::span<const EntryRow> weapon_names = kWeaponNames;\n"
        << "const std::span<const EntryRow> weapon_pool = kWeaponPool;\n"
        << "const std::span<const std::string_view> weapon_name_by_id = kWeaponNameById;\n"
        << "const std::span<const PinyinRow> pinyin = kPinyin;\n\n"
        << "}  // namespace velgarin::builtin\n";
    return out.str();
}

std::string table_file_source(const Bytes& bytes) {
    std::ostringstream out;
    out << kHeader << "#include \"catalogue/builtin_rows.h\"\n\n"
        << "namespace velgarin::builtin {\nnamespace {\n\n"
        << "constexpr std::uint8_t kTableFile[] = {";
    // A new line starts at bytes 0, 40, 80 and so on. The cast to int makes the stream print a
    // number: a std::uint8_t of 65 would otherwise come out as the letter A.
    for (std::size_t at = 0; at < bytes.size(); ++at)
        out << (at % 40 == 0 ? "\n    " : "") << static_cast<int>(bytes[at]) << ',';
    out << "\n};\n\n}  // namespace\n\n"
        << "const std::span<const std::uint8_t> table_file_bytes = kTableFile;\n\n"
        << "}  // namespace velgarin::builtin\n";
    return out.str();
}

// Leaves an unchanged source untouched, so the build does not compile it again.
void write_if_changed(const fs::path& file, const std::string& text) {
    {
        // Binary mode compares the bytes as they will be written, without newline translation. A
        // missing file leaves the stream failed, which counts as changed. The inner block closes
        // this stream before the same file is opened for writing.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream old;
        old << in.rdbuf();
        if (in && old.str() == text)
            return;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes what is still buffered, so an error in those last bytes shows in the state
    // tested next.
    out.close();
    if (!out)
        throw std::runtime_error(file.string() + ": cannot be written");
}

}  // namespace
}  // namespace velgarin::compiler

int main(int argc, char** argv) {
    using namespace velgarin::compiler;
    // The program's own name counts, so three arguments make four. Wrong usage ends with 2 and a
    // failed build step with 1.
    if (argc != 4) {
        std::cerr << "usage: catalogue_compiler DATA_FOLDER ROWS_SOURCE TABLE_FILE_SOURCE\n";
        return 2;
    }
    try {
        const fs::path folder = argv[1];
        const velgarin::Catalogue catalogue = read_catalogue(folder);
        // Both made before either is written: a refused table leaves neither behind.
        const std::string rows = rows_source(catalogue, read_entries(folder, "weapon_names"),
                                             read_entries(folder, "weapon_pool"), folder);
        const std::string table_file = table_file_source(velgarin::write_table_file(catalogue));
        // Reached only when both texts exist. The two writes are independent: if the second
        // throws, the first file stays, and a repeated run finds it unchanged.
        write_if_changed(argv[2], rows);
        write_if_changed(argv[3], table_file);
    } catch (const std::exception& error) {
        std::cerr << "catalogue_compiler: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
