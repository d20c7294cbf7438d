// The table file beside the program read afresh at each open, the built-in catalogue serving
// when it is missing, damaged or the folder is not writable.
#include "catalogue/unpack.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>

#include "catalogue/builtin_rows.h"
#include "catalogue/table_file.h"
#include "save/save_file.h"

namespace velgarin {

namespace fs = std::filesystem;

namespace {

std::shared_ptr<const Catalogue> builtin_shared() {
    // The pointer handed out does not own the built-in catalogue, so its deleter does nothing; the
    // default one would delete an object this function only borrowed.
    return {&builtin_catalogue(), [](const Catalogue*) {}};
}

// Equipment fields by kind, in the order of Catalogue::equipment.
constexpr std::array<std::pair<std::string_view, std::string_view>, kEquipmentKinds>
    kEquipmentFields = {{
        {"兵", "兵编号"},
        {"盾", "盾编号"},
        {"盔", "盔编号"},
        {"甲", "甲编号"},
        {"饰", "饰编号"},
    }};

int id_field(const TableFileReader& reader, std::string_view name) {
    // strtol reports no error here: an empty or non-numeric text gives id 0 and "12x" gives 12,
    // and the row is kept either way.
    return static_cast<int>(std::strtol(reader.field(name).c_str(), nullptr, 10));
}

// The rows of a table file someone else wrote or changed, record by record.
Catalogue catalogue_of(TableFileReader& reader) {
    Catalogue catalogue;
    // One record may carry a general, one item of each kind and a skill side by side. An empty
    // name skips only its own column, so the lists can end with different lengths.
    for (reader.first(); !reader.past_end(); reader.next()) {
        const std::string name = reader.field("将");
        if (!name.empty()) {
            catalogue.generals.push_back(
                {name, id_field(reader, "将编号"), reader.field("将内存")});
        }
        for (std::size_t kind = 0; kind < kEquipmentKinds; ++kind) {
            const std::string item = reader.field(kEquipmentFields[kind].first);
            if (!item.empty())
                catalogue.equipment[kind].push_back(
                    {id_field(reader, kEquipmentFields[kind].second), item});
        }
        const std::string skill = reader.field("技");
        if (!skill.empty())
            catalogue.skills.push_back({id_field(reader, "技编号"), skill});
    }
    return catalogue;
}

}  // namespace

ByteView builtin_table_file() {
    return builtin::table_file_bytes;
}

std::shared_ptr<const Catalogue> CatalogueSource::read() const {
    if (!path_)
        return builtin_shared();
    Result<Bytes> bytes = read_save_file(*path_);
    // Order matters: a failed read is ruled out before value() is used, and the bytes are compared
    // before they are moved into the reader below.
    if (!bytes || std::ranges::equal(bytes.value(), builtin_table_file()))
        return builtin_shared();
    Result<TableFileReader> reader =
        TableFileReader::from_bytes(std::move(bytes).value(), utf8_of(*path_));
    if (!reader)
        return builtin_shared();
    return std::make_shared<const Catalogue>(catalogue_of(reader.value()));
}

CatalogueSource unpack_catalogue(const fs::path& folder) {
    const fs::path path = folder / kCatalogueFileName;
    const ByteView bytes = builtin_table_file();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Buffered bytes may fail only on their way to the disk, so the flush comes before the
        // stream is tested; otherwise a full disk could pass for a written file.
        out.flush();
        if (out)
            return CatalogueSource::file(path);
    }
    std::error_code ignored;
    // The stream was closed at the end of its block, which Windows needs before a file can be
    // deleted. The error_code overload keeps a failed removal from throwing.
    fs::remove(path, ignored);
    return CatalogueSource::builtin();
}

}  // namespace velgarin
