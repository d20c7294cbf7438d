// The table file the build makes, read back, refused when damaged, and written beside the
// program or replaced by the built-in data.
#include "catalogue/table_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "catalogue/gbk.h"
#include "catalogue/unpack.h"
#include "support/test_files.h"

namespace velgarin {
namespace {

using namespace table_file;

// Holds the binary table to its exact layout, then to its behaviour when read and when unpacked.
// The layout tests pick bytes out of the built file by offset, without the reader, so a mistake
// shared by writer and reader still shows: a header, one descriptor per field, then numbered
// records of fixed length, with little-endian integers. The reader tests pass whole, damaged and
// randomly altered copies through from_bytes(), which must succeed before the cursor is moved with
// first() and next(). The unpack tests write the file into a temporary folder and read the
// catalogue back through CatalogueSource.
std::uint32_t u32(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The table file the build made, which the window writes beside the program.
const Bytes& shipped() {
    // Copied once and shared by the tests; const, so a test that wants damaged bytes has to take
    // its own copy.
    static const Bytes bytes(builtin_table_file().begin(), builtin_table_file().end());
    return bytes;
}

// Offset of record 1. It comes to 1196: the 533520 bytes of the file less 706 records of 754.
constexpr std::size_t kRecords = kHeaderSize + kFieldCount * kDescriptorSize;

std::string text_at(const Bytes& b, std::size_t at) {
    // Reads up to the first zero byte, so the text must be ended by one inside its field;
    // otherwise the next field would be read along with it. Bytes that do not convert become a
    // visible marker, which makes a failed comparison readable.
    return gbk_to_utf8(std::string(reinterpret_cast<const char*>(b.data() + at)))
        .value_or("(not GBK)");
}

std::string field_text(std::size_t record, std::size_t field) {
    // Records count from 1 and fields from 0; the 4 steps over the record number. field_text(57,
    // 1) skips 56 records, then 4 + 50 bytes, and finds "214".
    return text_at(shipped(), kRecords + (record - 1) * kRecordLength + 4 + field * kFieldLength);
}

TEST(TableFile, TheBuildsFileIsWhatTheWriterMakesOfTheBuiltInLists) {
    // The rows and the file come out of the build side by side; neither may go stale.
    EXPECT_EQ(shipped(), write_table_file(builtin_catalogue()));
}

TEST(TableFile, HeaderHoldsTheShippedValues) {
    const Bytes& b = shipped();
    ASSERT_EQ(b.size(), 533520u);
    EXPECT_EQ(std::memcmp(b.data(), "QXTB", 4), 0);
    EXPECT_EQ(u32(b, 4), 65536u);
    double stamp;
    // memcpy reads the eight bytes without needing them aligned for a double.
    std::memcpy(&stamp, b.data() + 8, 8);
    EXPECT_EQ(stamp, 43568.94162037037);
    EXPECT_EQ(u32(b, 16), 706u);
    EXPECT_EQ(u32(b, 20), 707u);
    // The record length: 4 bytes of record number and 15 fields of 50.
    EXPECT_EQ(u32(b, 24), 754u);
    for (std::size_t at = 28; at < 112; ++at)
        EXPECT_EQ(b[at], 0) << at;
    EXPECT_EQ(u32(b, 112), 15u);
}

TEST(TableFile, DescriptorsNameEveryFieldInOrder) {
    const Bytes& b = shipped();
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        const std::size_t at = kHeaderSize + field * kDescriptorSize;
        EXPECT_EQ(text_at(b, at), kFieldNames[field]);
        EXPECT_EQ(u32(b, at + 20), 10u);
        // The last field, 14, starts at 704 and ends at 754, exactly the record length in the
        // header.
        EXPECT_EQ(u32(b, at + 24), 4 + 50 * field);
        EXPECT_EQ(u32(b, at + 28), 50u);
        for (std::size_t i = 32; i < 72; ++i)
            EXPECT_EQ(b[at + i], 0);
    }
}

TEST(TableFile, RecordsHoldTheListsSideBySide) {
    for (std::size_t record = 1; record <= kRecordCount; ++record) {
        ASSERT_EQ(u32(shipped(), kRecords + (record - 1) * kRecordLength), record);
    }
    // Fifteen columns: name, id and pattern of a general, five pairs of equipment name and id,
    // then a skill and its id. Record 1 takes the first entry of each list; sharing a record means
    // nothing more than sharing a position.
    const std::array<std::string, kFieldCount> first = {
        "刘备", "2", "4922063206",     "空", "0", "空", "0", "空", "0", "空", "0",
        "空",   "0", "柴火计〖策略〗", "60"};
    for (std::size_t field = 0; field < kFieldCount; ++field)
        EXPECT_EQ(field_text(1, field), first[field]) << field;
    EXPECT_EQ(field_text(57, 0), "邓艾");
    EXPECT_EQ(field_text(57, 1), "214");
    EXPECT_EQ(field_text(57, 2), "49220832313406");
    // Shorter lists end early: 58 generals leave this column blank from record 59, 378 weapons
    // leave theirs blank at 379, while the skills reach 434.
    EXPECT_EQ(field_text(59, 0), "");
    EXPECT_EQ(field_text(434, 13), "剧情条件22");
    EXPECT_EQ(field_text(434, 14), "25");
    EXPECT_EQ(field_text(378, 3), builtin_catalogue().of(EquipmentKind::weapon).back().name);
    EXPECT_EQ(field_text(379, 3), "");
    const std::size_t empty = kRecords + 434 * kRecordLength;
    // Starts at 4 because the record number is there even when the rest is blank.
    for (std::size_t i = 4; i < kRecordLength; ++i)
        EXPECT_EQ(shipped()[empty + i], 0) << "record 435 byte " << i;
}

TEST(TableFileReader, ReadsBackEveryListAndNothingAfterRecord434) {
    Result<TableFileReader> opened = TableFileReader::from_bytes(shipped(), "test");
    ASSERT_TRUE(opened.ok()) << opened.reason();
    TableFileReader& reader = opened.value();
    std::array<std::size_t, kFieldCount> filled{};
    std::size_t records = 0;
    for (reader.first(); !reader.past_end(); reader.next()) {
        ++records;
        EXPECT_EQ(reader.record_number(), records);
        for (std::size_t field = 0; field < kFieldCount; ++field) {
            // 空 is text and counts as filled, so the totals below equal the list sizes with that
            // entry included.
            if (reader.field(kFieldNames[field]).empty())
                continue;
            ++filled[field];
            EXPECT_LE(records, 434u) << "record " << records << " holds " << kFieldNames[field];
        }
    }
    EXPECT_EQ(records, 706u);
    EXPECT_EQ(filled[0], 58u);
    EXPECT_EQ(filled[3], 378u);
    EXPECT_EQ(filled[5], 43u);
    EXPECT_EQ(filled[7], 43u);
    EXPECT_EQ(filled[9], 79u);
    EXPECT_EQ(filled[11], 65u);
    EXPECT_EQ(filled[13], 434u);
    // The loop left the cursor past the end; go back to a real record, so that the empty answer is
    // due to the unknown field name.
    reader.first();
    EXPECT_EQ(reader.field("没有"), "");
}

TEST(TableFileReader, RefusesADamagedOrForeignFile) {
    auto damaged = [](auto change) {
        Bytes b = shipped();
        change(b);
        return b;
    };
    // Each row is one fault and part of the reason it must give. Two are worth tracing: byte 16
    // turns the count 706 (0x2C2) into 767 (0x2FF), and byte 24 of the last descriptor turns
    // offset 704 (0x2C0) into 752 (0x2F0), so that the field would end at 802 in a record of 754.
    const struct {
        const char* what;
        Bytes bytes;
        const char* reason;
    } rows[] = {
        {"empty", Bytes{}, "shorter than its header"},
        {"truncated", Bytes(shipped().begin(), shipped().end() - 1), "size does not match"},
        {"longer", damaged([](Bytes& b) { b.push_back(0); }), "size does not match"},
        {"foreign", damaged([](Bytes& b) { b[0] = 'X'; }), "signature"},
        {"record count", damaged([](Bytes& b) { b[16] = 0xFF; }), "record count"},
        {"huge record length", damaged([](Bytes& b) { b[27] = 0x7F; }), "size does not match"},
        {"field outside the record",
         damaged([](Bytes& b) { b[kHeaderSize + 14 * kDescriptorSize + 24] = 0xF0; }),
         "outside the record"},
        {"not text", damaged([](Bytes& b) { b[kHeaderSize + 20] = 3; }), "not text"},
        {"bad text", damaged([](Bytes& b) {
             // Text is checked when the file is opened: from_bytes() must refuse this before a
             // field has been asked for.
             b[kRecords + 4] = 0xFF;
             b[kRecords + 5] = 0xFF;
         }),
         "not GBK"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const Result<TableFileReader> reader = TableFileReader::from_bytes(row.bytes, "zb.dll");
        EXPECT_FALSE(reader.ok()) << "accepted";
        if (reader.ok())
            continue;
        EXPECT_NE(reader.reason().find(row.reason), std::string::npos) << reader.reason();
        EXPECT_NE(reader.reason().find("zb.dll"), std::string::npos) << reader.reason();
    }
}

TEST(TableFileReader, SurvivesRandomBytes) {
    // The fixed seed repeats the same damage on each run.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        Bytes bytes = shipped();
        // Below kRecords lie the header and the descriptors, the part that steers where the reader
        // looks; altered record text would not move an offset.
        for (int flips = 0; flips < 4; ++flips)
            bytes[random() % kRecords] = static_cast<std::uint8_t>(random());
        const Result<TableFileReader> reader =
            TableFileReader::from_bytes(std::move(bytes), "fuzz");
        // Refusing is a good outcome here. What matters is that an accepted file can be walked to
        // its end and asked for a field.
        if (!reader)
            continue;
        // Moving the cursor changes the reader, and the result is const, hence the copy.
        TableFileReader copy = reader.value();
        for (copy.first(); !copy.past_end(); copy.next())
            (void)copy.field("技");
    }
}

TEST(UnpackCatalogue, WritesTheFileBesideTheProgram) {
    test::TempDir dir;
    const CatalogueSource source = unpack_catalogue(dir.path());
    ASSERT_TRUE(source.path());
    EXPECT_EQ(source.path()->filename(), "zb.dll");
    EXPECT_EQ(test::read_file(*source.path()), shipped());
}

TEST(UnpackCatalogue, FallsBackToTheBuiltInDataWhenTheFolderIsNotWritable) {
    test::TempDir dir;
    // A folder that does not exist makes the write fail even for a user whom permissions would not
    // stop.
    const CatalogueSource source = unpack_catalogue(dir.path() / "no" / "such" / "folder");
    EXPECT_FALSE(source.path());
    EXPECT_EQ(source.read()->generals.front().name, "刘备");
}

TEST(UnpackCatalogue, ADamagedFileOnDiskStillGivesTheCatalogue) {
    test::TempDir dir;
    const CatalogueSource source = unpack_catalogue(dir.path());
    // Damaged after unpacking, so the source already names the file and the fallback has to happen
    // in read().
    dir.write("zb.dll", Bytes{'Q', 'X'});
    EXPECT_EQ(source.read()->skills.front().name, "柴火计〖策略〗");
}

TEST(UnpackCatalogue, AFileChangedSinceItWasWrittenIsReadAsItNowIs) {
    test::TempDir dir;
    const CatalogueSource source = unpack_catalogue(dir.path());
    // Compares addresses: an untouched file must give the built-in object itself, not an equal
    // copy.
    EXPECT_EQ(source.read().get(), &builtin_catalogue())
        << "the file as written is the built-in table";
    Catalogue changed = builtin_catalogue();
    changed.generals.front().name = "玄德";
    // With the first skill gone the others move up one record while the generals stay put, so the
    // two lists must be read back independently of each other.
    changed.skills.erase(changed.skills.begin());
    dir.write("zb.dll", write_table_file(changed));
    const auto read = source.read();
    EXPECT_EQ(read->generals.front().name, "玄德");
    EXPECT_EQ(read->generals.size(), builtin_catalogue().generals.size());
    EXPECT_EQ(read->skills.front().name, builtin_catalogue().skills[1].name);
}

}  // namespace
}  // namespace velgarin
