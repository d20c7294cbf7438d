/*
 * Converts between numbers, bytes and text, and writes integers in the variable-length form of
 * Ruby's Marshal. The functions keep no state and build on one another: the padded hex goes
 * through the plain one, and counts outside the one-byte range go through the general integer
 * encoder. Input that doesn't fit is cut short, skipped or answered with an empty result or zero,
 * not thrown on.
 */
#include "codecs.h"

#include <cstdio>

namespace velgarin {

std::optional<int> hex_digit_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return std::nullopt;
}

std::string byte_to_decimal(std::uint8_t byte) {
    return std::to_string(byte);
}

// Reads up to the first non-hex character, so "1Fz" gives 31 and empty text 0. Past eight digits
// only the low 32 bits remain, and "FFFFFFFF" comes back as -1.
std::int32_t hex_to_int(std::string_view text) {
    if (text.substr(0, 2) == "0x")
        text.remove_prefix(2);
    std::uint32_t value = 0;
    for (char c : text) {
        const auto digit = hex_digit_value(c);
        if (!digit)
            break;
        value = value * 16 + static_cast<std::uint32_t>(*digit);
    }
    return static_cast<std::int32_t>(value);
}

std::string int_to_hex(std::int64_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%X",
                  static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return text;
}

std::string int_to_hex_padded(std::int64_t value, std::size_t digits) {
    std::string text = int_to_hex(value);
    if (text.size() < digits)
        return std::string(digits - text.size(), '0') + text;
    // Longer text loses its leading digits: 0x1234 in two digits is "34".
    return text.substr(text.size() - digits);
}

Bytes decimal_list_to_bytes(std::string_view text) {
    Bytes bytes;
    std::uint32_t value = 0;
    for (char c : text) {
        if (c == ',') {
            bytes.push_back(static_cast<std::uint8_t>(value));
            value = 0;
        } else if (c >= '0' && c <= '9') {
            // The mask stops overflow yet leaves the low byte exact: "300" ends as 44.
            value = (value * 10 + static_cast<std::uint32_t>(c - '0')) & 0xFFFF;
        }
    }
    // The last number has no comma after it; empty text therefore yields a single zero byte.
    bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

std::string bytes_to_decimal_list(ByteView bytes) {
    std::string text;
    for (std::uint8_t byte : bytes) {
        if (!text.empty())
            text += ',';
        text += byte_to_decimal(byte);
    }
    return text;
}

std::optional<SmallInt> fixnum_at(ByteView bytes, std::size_t at) {
    if (at + 1 >= bytes.size() || bytes[at] != 0x69)
        return std::nullopt;
    return decode_small_int(bytes.subspan(at + 1));
}

Bytes encode_small_int(std::int32_t value) {
    if (value == 0)
        return {0x00};
    if (value > 0 && value < 123)
        return {static_cast<std::uint8_t>(value + 5)};
    if (value < 0 && value > -124)
        return {static_cast<std::uint8_t>((value - 5) & 0xFF)};
    // The first byte is a placeholder for the signed byte count, low byte first after it: 300
    // becomes 02 2C 01, and -129 becomes FF 7F.
    Bytes code{0};
    std::int64_t rest = value;
    for (int i = 1; i <= 4; ++i) {
        code.push_back(static_cast<std::uint8_t>(rest & 0xFF));
        rest >>= 8;
        if (rest == 0 || rest == -1) {
            code[0] = static_cast<std::uint8_t>(value > 0 ? i : -i);
            break;
        }
    }
    return code;
}

Bytes encode_prefixed_int(std::uint32_t value, std::size_t width) {
    Bytes code{static_cast<std::uint8_t>(width)};
    for (std::size_t i = 0; i < width; ++i)
        code.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return code;
}

// Zero becomes 0x05 here, not the 0x00 of encode_small_int; from 1 to 122 the two agree.
Bytes encode_count(std::int32_t count) {
    if (count >= 0 && count <= 122)
        return {static_cast<std::uint8_t>(count + 5)};
    return encode_small_int(count);
}

std::size_t utf8_character_at(ByteView text, std::size_t at) {
    const std::uint8_t lead = text[at];
    const std::size_t length = lead < 0x80         ? 1
                               : (lead >> 5) == 6  ? 2
                               : (lead >> 4) == 14 ? 3
                               : (lead >> 3) == 30 ? 4
                                                   : 0;
    // `at` must lie inside the text, or this unsigned subtraction wraps.
    if (length == 0 || length > text.size() - at)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((text[at + k] >> 6) != 2)
            return 0;
    }
    return length;
}

}  // namespace velgarin
