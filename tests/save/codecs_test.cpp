// The integer codes at every boundary between their forms, held to what Ruby reads.
#include "marshal/codecs.h"

#include <gtest/gtest.h>

#include "support/hex_dump.h"
#include "support/test_files.h"

namespace velgarin {
namespace {

using test::hex_dump;

// Small values take one byte: 0 is 0x00, 1 to 122 are stored plus 5 and -1 to -123 minus 5, so 122
// is 0x7F and -123 is 0x80. Others have a count byte and then the value, low byte first: 300 is
// 0x012C, stored as 02 2C 01. Negative values have a negative count, 0xFF for one byte and 0xFE
// for two.
struct IntRow {
    std::int32_t value;
    Bytes shortest;
};

// Ruby's own encoding at every boundary between forms.
const IntRow kShortestForms[] = {
    {0, {0x00}},
    {1, {0x06}},
    {122, {0x7F}},
    {123, {0x01, 0x7B}},
    {255, {0x01, 0xFF}},
    {256, {0x02, 0x00, 0x01}},
    {300, {0x02, 0x2C, 0x01}},
    {65535, {0x02, 0xFF, 0xFF}},
    {65536, {0x03, 0x00, 0x00, 0x01}},
    {16777215, {0x03, 0xFF, 0xFF, 0xFF}},
    {16777216, {0x04, 0x00, 0x00, 0x00, 0x01}},
    {-1, {0xFA}},
    {-123, {0x80}},
    {-124, {0xFF, 0x84}},
    {-256, {0xFF, 0x00}},
    {-257, {0xFE, 0xFF, 0xFE}},
};

TEST(SmallInt, EncodesTheShortestForm) {
    for (const auto& row : kShortestForms) {
        EXPECT_EQ(hex_dump(encode_small_int(row.value)), hex_dump(row.shortest)) << row.value;
    }
}

// The decoded length must cover the whole code, since a reader uses it to find the next value. The
// check is an EXPECT with an if, so one bad row does not hide the rest.
TEST(SmallInt, DecodesWhatItEncodes) {
    for (const auto& row : kShortestForms) {
        SCOPED_TRACE(row.value);
        const auto decoded = decode_small_int(row.shortest);
        EXPECT_TRUE(decoded);
        if (decoded) {
            EXPECT_EQ(decoded->value, row.value);
            EXPECT_EQ(decoded->length, row.shortest.size());
        }
    }
}

// The forms above and the prefixed ones the saves keep, held to Ruby's own reader: one
// array of every form, read back value by value.
TEST(SmallInt, RubyReadsEachFormAsItsValue) {
    std::vector<std::pair<long long, Bytes>> forms;
    for (const auto& row : kShortestForms)
        forms.emplace_back(row.value, row.shortest);
    // Pairs of value and byte width, with the widths wider than needed for some: 12 in two bytes
    // is 02 0C 00. 65543 needs all three of its bytes, 07 00 01.
    const std::pair<std::uint32_t, std::size_t> prefixed[] = {
        {300, 3}, {361, 2}, {12, 2}, {65543, 3}};
    for (const auto& [value, width] : prefixed)
        forms.emplace_back(value, encode_prefixed_int(value, width));
    // Version bytes 4 and 8 and the array type have to come before the count. With 16 shortest
    // forms and 4 prefixed ones the count is 20, stored as the single byte 0x19.
    Bytes array{0x04, 0x08, '['};
    const Bytes count = encode_small_int(static_cast<std::int32_t>(forms.size()));
    array.insert(array.end(), count.begin(), count.end());
    test::SaveDescription expected{{"stream0.size", std::to_string(forms.size())}};
    for (std::size_t i = 0; i < forms.size(); ++i) {
        // Each element needs its own integer type byte. A code of the wrong length would also
        // shift every element after it, so the comparison at the end covers lengths as well as
        // values.
        array.push_back('i');
        array.insert(array.end(), forms[i].second.begin(), forms[i].second.end());
        expected["stream0[" + std::to_string(i) + "]"] = std::to_string(forms[i].first);
    }
    const test::TempDir dir;
    EXPECT_EQ(test::describe_save(dir.write("forms.bin", array)), expected);
}

// A count byte larger than needed is still valid: 01 05 means 5, whose shortest form is the single
// byte 0x0A.
TEST(SmallInt, DecodesNonMinimalForms) {
    const struct {
        Bytes code;
        std::int64_t value;
    } rows[] = {
        {{0x02, 0xD6, 0x00}, 214},
        {{0x01, 0x05}, 5},
        {{0x03, 0x2C, 0x01, 0x00}, 300},
        {{0x04, 0x01, 0x00, 0x00, 0x00}, 1},
    };
    for (const auto& row : rows) {
        const auto decoded = decode_small_int(row.code);
        EXPECT_TRUE(decoded) << hex_dump(row.code);
        if (decoded) {
            EXPECT_EQ(decoded->value, row.value) << hex_dump(row.code);
        }
    }
}

// The first byte promises more than follows: 0x03 needs three bytes and has two, and 0xFE needs
// two and has one. Empty input has no first byte at all.
TEST(SmallInt, RefusesCodesCutShort) {
    for (const Bytes& code :
         {Bytes{}, Bytes{0x01}, Bytes{0x02, 0x00}, Bytes{0x03, 1, 2}, Bytes{0xFE, 1}}) {
        EXPECT_FALSE(decode_small_int(code)) << hex_dump(code);
    }
}

TEST(SmallInt, PrefixedFormsKeepTheirWidth) {
    EXPECT_EQ(hex_dump(encode_prefixed_int(300, 3)), "03 2C 01 00");
    EXPECT_EQ(hex_dump(encode_prefixed_int(361, 2)), "02 69 01");
    EXPECT_EQ(hex_dump(encode_prefixed_int(12, 2)), "02 0C 00");
    // Bytes above the width are dropped without an error: 16777221 is 0x01000005, and its low
    // three bytes leave 5. Callers must choose a width that holds the value.
    EXPECT_EQ(hex_dump(encode_prefixed_int(16777216 + 5, 3)), "03 05 00 00");
    EXPECT_EQ(hex_dump(encode_prefixed_int(65536 + 7, 2)), "02 07 00");
}

TEST(IntToHex, UpperCaseWithoutLeadingZeros) {
    EXPECT_EQ(int_to_hex(0), "0");
    EXPECT_EQ(int_to_hex(255), "FF");
    EXPECT_EQ(int_to_hex(300), "12C");
    // Negative numbers are shown as their 32-bit two's complement pattern.
    EXPECT_EQ(int_to_hex(-1), "FFFFFFFF");
    EXPECT_EQ(int_to_hex_padded(0, 2), "00");
    EXPECT_EQ(int_to_hex_padded(0, 6), "000000");
    EXPECT_EQ(int_to_hex_padded(300, 6), "00012C");
    // The digit count is an exact width, not a minimum: 0x1234567 has seven digits and loses the
    // first, and 65536 is 0x10000, whose last four digits are all zero.
    EXPECT_EQ(int_to_hex_padded(0x1234567, 6), "234567");
    EXPECT_EQ(int_to_hex_padded(65536, 4), "0000");
}

// A length of 0 means that no valid character starts there. The rows sit on both sides of each
// limit: ED 9F BF is U+D7FF and EE 80 80 is U+E000, the neighbours of the surrogate range.
TEST(Utf8Character, TakesWellFormedSequencesOnly) {
    const struct {
        Bytes text;
        std::size_t length;
    } rows[] = {
        {{0x41}, 1},
        {{0x7F}, 1},
        {{0xC2, 0x80}, 2},
        {{0xDF, 0xBF}, 2},
        {{0xE0, 0xA0, 0x80}, 3},
        {{0xE8, 0xB5, 0xB5}, 3},  // 赵
        {{0xED, 0x9F, 0xBF}, 3},
        {{0xEE, 0x80, 0x80}, 3},
        {{0xF0, 0x90, 0x80, 0x80}, 4},
        {{0xF4, 0x8F, 0xBF, 0xBF}, 4},
        {{0x80}, 0},                    // a stray continuation byte
        {{0xC0, 0xAF}, 0},              // overlong '/'
        {{0xC1, 0xBF}, 0},              // overlong
        {{0xE0, 0x9F, 0xBF}, 0},        // overlong
        {{0xED, 0xA0, 0x80}, 0},        // a surrogate
        {{0xF0, 0x8F, 0xBF, 0xBF}, 0},  // overlong
        {{0xF4, 0x90, 0x80, 0x80}, 0},  // past U+10FFFF
        {{0xF5, 0x80, 0x80, 0x80}, 0},
        {{0xFF}, 0},
        {{0xE8, 0xB5}, 0},        // cut short
        {{0xE8, 0x41, 0xB5}, 0},  // a continuation missing
        {{0xC4, 0xE3}, 0},        // GBK's 你
    };
    for (const auto& row : rows)
        EXPECT_EQ(utf8_character_at(row.text, 0), row.length) << hex_dump(row.text);
}

}  // namespace
}  // namespace velgarin
