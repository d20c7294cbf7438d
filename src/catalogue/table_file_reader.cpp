// Opening a table file someone else wrote or changed: every size and text checked first, then
// fields read record by record.
#include <algorithm>
#include <cstring>

#include "catalogue/catalogue_messages.h"
#include "catalogue/gbk.h"
#include "catalogue/table_file.h"
#include "save/save_file.h"

namespace velgarin {

namespace {

using namespace table_file;

// Starts with the highest byte, so 01 02 00 00 becomes 0x0201, which is 513. It checks no bounds:
// the caller must know that four bytes exist at this place.
std::uint32_t u32_at(ByteView bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// Text that fills its whole room needs no closing zero. The caller must have checked that the room
// lies inside bytes.
std::string text_until_zero(ByteView bytes, std::size_t at, std::size_t room) {
    const auto* begin = bytes.data() + at;
    const auto* end = std::find(begin, begin + room, std::uint8_t{0});
    return std::string(begin, end);
}

}  // namespace

// A file that cannot be read keeps its own failure instead of being called no catalogue file.
Result<TableFileReader> TableFileReader::open(const std::filesystem::path& path) {
    Result<Bytes> bytes = read_save_file(path);
    if (!bytes)
        return bytes.failure();
    return from_bytes(std::move(bytes).value(), utf8_of(path));
}

Result<TableFileReader> TableFileReader::from_bytes(Bytes bytes, std::string origin) {
    // Puts the specific reason, a message with its own arguments, inside the general sentence that
    // names the file.
    auto refuse = [&origin](const MessageText& why, std::vector<MessageArg> args = {}) {
        return Failure{{catalogue_text("catalogue.not-a-table"),
                        {{"file", origin}, {"reason", Message(why, std::move(args))}}}};
    };
    const ByteView view(bytes);
    // Comes first because the reads below reach byte 115, the last of the header.
    if (view.size() < kHeaderSize)
        return refuse(catalogue_text("catalogue.short-header"));
    if (std::memcmp(view.data(), "QXTB", 4) != 0)
        return refuse(catalogue_text("catalogue.no-signature"));
    if (u32_at(view, 4) != kVersion)
        return refuse(catalogue_text("catalogue.unknown-version"));

    // Held in 64 bits so that sums and products of these 32-bit numbers cannot wrap. Even the
    // largest count times the largest length, plus the start of the records, still fits.
    const std::uint64_t records = u32_at(view, 16);
    const std::uint64_t record_length = u32_at(view, 24);
    const std::uint64_t fields = u32_at(view, 112);
    if (u32_at(view, 20) != records + 1)
        return refuse(catalogue_text("catalogue.record-count"));
    // The first four bytes of a record are its number.
    if (record_length < 4)
        return refuse(catalogue_text("catalogue.short-records"));
    if (fields == 0 || fields > 255)
        return refuse(catalogue_text("catalogue.field-count"));
    const std::uint64_t records_start = kHeaderSize + fields * kDescriptorSize;
    // For the writer's layout this is 1196 + 706 * 754 = 533520 bytes. An exact match also proves
    // that the descriptors and records read below lie inside the file.
    if (records_start + records * record_length != view.size()) {
        return refuse(catalogue_text("catalogue.size"));
    }

    TableFileReader reader;
    for (std::size_t field = 0; field < fields; ++field) {
        const std::size_t at = kHeaderSize + field * kDescriptorSize;
        const std::uint64_t offset = u32_at(view, at + 24);
        const std::uint64_t length = u32_at(view, at + 28);
        if (u32_at(view, at + 20) != kTextFieldType)
            return refuse(catalogue_text("catalogue.field-not-text"), {{"value", field + 1}});
        // An offset below 4 would overlap the record number. With the upper bound checked here,
        // raw_text can later read the field without a check of its own. Messages count fields from
        // 1.
        if (offset < 4 || length == 0 || offset + length > record_length) {
            return refuse(catalogue_text("catalogue.field-outside"), {{"value", field + 1}});
        }
        const auto name = gbk_to_utf8(text_until_zero(view, at, 20));
        if (!name || name->empty())
            return refuse(catalogue_text("catalogue.field-unnamed"), {{"value", field + 1}});
        reader.fields_.push_back(
            {*name, static_cast<std::size_t>(offset), static_cast<std::size_t>(length)});
    }
    // Converts each text once just to test it, so that field() can later convert the same bytes
    // without having a failure to report.
    for (std::size_t record = 0; record < records; ++record) {
        const ByteView bytes_of_record =
            view.subspan(records_start + record * record_length, record_length);
        for (const Field& field : reader.fields_) {
            if (!gbk_to_utf8(raw_text(bytes_of_record, field))) {
                return refuse(catalogue_text("catalogue.not-gbk"),
                              {{"value", record + 1}, {"what", field.name}});
            }
        }
    }
    reader.records_start_ = records_start;
    reader.record_length_ = record_length;
    reader.record_count_ = records;
    // view looks into these bytes, so they are moved only after the last check.
    reader.bytes_ = std::move(bytes);
    return reader;
}

std::string TableFileReader::raw_text(ByteView record, const Field& field) {
    return text_until_zero(record, field.offset, field.length);
}

std::string TableFileReader::field(std::string_view name) const {
    if (past_end())
        return {};
    // If two fields share a name, the first in the file's order is used.
    const auto found = std::find_if(fields_.begin(), fields_.end(),
                                    [name](const Field& field) { return field.name == name; });
    if (found == fields_.end())
        return {};
    const ByteView record =
        ByteView(bytes_).subspan(records_start_ + record_ * record_length_, record_length_);
    return gbk_to_utf8(raw_text(record, *found)).value_or(std::string());
}

// Gives the number stored in the record, not one worked out from record_; past the end it is 0,
// and the writer numbers from 1.
std::uint32_t TableFileReader::record_number() const {
    if (past_end())
        return 0;
    return u32_at(bytes_, records_start_ + record_ * record_length_);
}

// A count of zero makes past_end() true, so field() and record_number() return before touching the
// emptied bytes, even after first().
void TableFileReader::close() {
    bytes_.clear();
    fields_.clear();
    record_count_ = 0;
    record_ = 0;
}

}  // namespace velgarin
