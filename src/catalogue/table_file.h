#pragma once
// The QXTB table file the catalogue travels in beside the window: its fixed layout, its
// writer, and a reader that refuses a damaged file before reading it.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/result.h"
#include "catalogue/catalogue.h"

namespace velgarin {

// The fixed-record table file ("QXTB") the catalogue travels in: a 116-byte header, 15
// field descriptors of 72 bytes and 706 records of 754 bytes, GBK text, little-endian.
namespace table_file {
inline constexpr std::size_t kHeaderSize = 116;
inline constexpr std::size_t kDescriptorSize = 72;
inline constexpr std::size_t kFieldCount = 15;
inline constexpr std::size_t kFieldLength = 50;
inline constexpr std::size_t kRecordCount = 706;
inline constexpr std::size_t kRecordLength = 4 + kFieldCount * kFieldLength;
inline constexpr std::size_t kFileSize =
    kHeaderSize + kFieldCount * kDescriptorSize + kRecordCount * kRecordLength;
inline constexpr std::uint32_t kVersion = 65536;
inline constexpr std::uint32_t kTextFieldType = 10;
inline constexpr double kDateStamp = 43568.94162037037;  // 2019-04-13 22:35:56

// Field names in record order.
inline constexpr std::array<std::string_view, kFieldCount> kFieldNames = {
    "将",     "将编号", "将内存", "兵", "兵编号", "盾", "盾编号", "盔",
    "盔编号", "甲",     "甲编号", "饰", "饰编号", "技", "技编号",
};
}  // namespace table_file

Bytes write_table_file(const Catalogue& catalogue);

// Reads the table file record by record. Opening checks the magic, the sizes, the field
// table and every text before anything is read, and refuses a damaged file with a reason.
class TableFileReader {
  public:
    static Result<TableFileReader> open(const std::filesystem::path& path);
    static Result<TableFileReader> from_bytes(Bytes bytes, std::string origin);

    void first() { record_ = 0; }
    bool past_end() const { return record_ >= record_count_; }
    void next() {
        if (!past_end())
            ++record_;
    }
    // The current record's field as UTF-8 text; empty for a field the file lacks.
    std::string field(std::string_view name) const;
    void close();

    std::size_t record_count() const { return record_count_; }
    // 1-based, as stored in each record.
    std::uint32_t record_number() const;

  private:
    struct Field {
        std::string name;
        std::size_t offset;
        std::size_t length;
    };
    TableFileReader() = default;
    static std::string raw_text(ByteView record, const Field& field);

    Bytes bytes_;
    std::vector<Field> fields_;
    std::size_t records_start_ = 0;
    std::size_t record_length_ = 0;
    std::size_t record_count_ = 0;
    std::size_t record_ = 0;
};

}  // namespace velgarin
