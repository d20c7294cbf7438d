// The table file laid out from the catalogue's lists side by side, one record per row, in GBK.
#include <cstring>
#include <stdexcept>

#include "catalogue/gbk.h"
#include "catalogue/table_file.h"

namespace velgarin {

namespace {

using namespace table_file;

// Lowest byte first whatever the machine's own order: 513 is stored as 01 02 00 00.
void put_u32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

void put_text(Bytes& bytes, std::size_t at, std::size_t room, std::string_view utf8) {
    // The limit counts GBK bytes, not characters. A field of 50 bytes takes 49, which is 24
    // Chinese characters at two bytes each.
    const auto gbk = utf8_to_gbk(utf8);
    // Room for the terminating zero; the catalogue is ours, so this is a build mistake.
    if (!gbk || gbk->size() >= room)
        throw std::logic_error("catalogue text does not fit its field");
    // Copies no terminating zero; the zero-filled buffer already has one after the text.
    std::memcpy(bytes.data() + at, gbk->data(), gbk->size());
}

// The record's fields in record order, from the seven lists side by side.
std::array<std::string, kFieldCount> record_fields(const Catalogue& catalogue, std::size_t index) {
    std::array<std::string, kFieldCount> fields;
    // The lists differ in length, so a row past the end of one leaves that list's fields empty.
    if (index < catalogue.generals.size()) {
        const auto& general = catalogue.generals[index];
        fields[0] = general.name;
        fields[1] = std::to_string(general.actor_id);
        fields[2] = general.record_pattern;
    }
    // This order must match kFieldNames after the three fields of a general.
    const std::vector<CatalogueEntry>* lists[] = {
        &catalogue.equipment[0], &catalogue.equipment[1], &catalogue.equipment[2],
        &catalogue.equipment[3], &catalogue.equipment[4], &catalogue.skills,
    };
    for (std::size_t list = 0; list < std::size(lists); ++list) {
        if (index >= lists[list]->size())
            continue;
        // List 0 fills fields 3 and 4, and list 5, the skills, fills 13 and 14. The id is stored
        // as decimal text, as the fields are declared as text.
        fields[3 + 2 * list] = (*lists[list])[index].name;
        fields[4 + 2 * list] = std::to_string((*lists[list])[index].id);
    }
    return fields;
}

}  // namespace

Bytes write_table_file(const Catalogue& catalogue) {
    // The record loop stops at kRecordCount, so without this check the rest of a longer list would
    // be dropped silently.
    for (const auto* list :
         {&catalogue.equipment[0], &catalogue.equipment[1], &catalogue.equipment[2],
          &catalogue.equipment[3], &catalogue.equipment[4], &catalogue.skills}) {
        if (list->size() > kRecordCount)
            throw std::logic_error("catalogue list longer than the table");
    }
    if (catalogue.generals.size() > kRecordCount)
        throw std::logic_error("too many generals for the table");
    // Zero filling matters: it ends the texts, clears unused room and sets the header bytes not
    // written below.
    Bytes bytes(kFileSize, 0);
    std::memcpy(bytes.data(), "QXTB", 4);
    put_u32(bytes, 4, kVersion);
    // Copies the double's bits and stores the low half first, so bytes 8 to 15 hold it in
    // little-endian order.
    std::uint64_t stamp_bits;
    std::memcpy(&stamp_bits, &kDateStamp, sizeof stamp_bits);
    put_u32(bytes, 8, static_cast<std::uint32_t>(stamp_bits));
    put_u32(bytes, 12, static_cast<std::uint32_t>(stamp_bits >> 32));
    put_u32(bytes, 16, kRecordCount);
    // The reader refuses a file where this is not the count plus one.
    put_u32(bytes, 20, kRecordCount + 1);
    put_u32(bytes, 24, kRecordLength);
    put_u32(bytes, 112, kFieldCount);

    for (std::size_t field = 0; field < kFieldCount; ++field) {
        const std::size_t at = kHeaderSize + field * kDescriptorSize;
        put_text(bytes, at, 20, kFieldNames[field]);
        put_u32(bytes, at + 20, kTextFieldType);
        // Field 0 starts at 4, behind the record number. Field 14 starts at 704 and ends at 754,
        // exactly the record length.
        put_u32(bytes, at + 24, static_cast<std::uint32_t>(4 + field * kFieldLength));
        put_u32(bytes, at + 28, kFieldLength);
    }

    const std::size_t records = kHeaderSize + kFieldCount * kDescriptorSize;
    // Writes the full 706 records even where the lists have run out; those carry a number and
    // empty texts. The first starts at byte 1196 and the last ends at 533520, the file's size.
    for (std::size_t index = 0; index < kRecordCount; ++index) {
        const std::size_t at = records + index * kRecordLength;
        put_u32(bytes, at, static_cast<std::uint32_t>(index + 1));
        const auto fields = record_fields(catalogue, index);
        for (std::size_t field = 0; field < kFieldCount; ++field) {
            put_text(bytes, at + 4 + field * kFieldLength, kFieldLength, fields[field]);
        }
    }
    return bytes;
}

}  // namespace velgarin
