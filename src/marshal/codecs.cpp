// Writing integer codes: Ruby's shortest form, the fixed widths and the counts the game writes.
#include "marshal/codecs.h"

#include <cstdio>

namespace velgarin {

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
    return text.substr(text.size() - digits);
}

Bytes encode_small_int(std::int32_t value) {
    if (value == 0)
        return {0x00};
    if (value > 0 && value < 123)
        return {static_cast<std::uint8_t>(value + 5)};
    if (value < 0 && value > -124)
        return {static_cast<std::uint8_t>((value - 5) & 0xFF)};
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

Bytes encode_count(std::int32_t count) {
    if (count >= 0 && count <= 122)
        return {static_cast<std::uint8_t>(count + 5)};
    return encode_small_int(count);
}

namespace {

// The well-formed UTF-8 sequences by their lead byte: a second byte is narrower than a
// continuation's range where a wider one would make an overlong form, a surrogate or a code
// point past U+10FFFF, none of which is text (Ruby calls such a string's encoding invalid).
struct Utf8Lead {
    std::uint8_t first, last;  // the lead bytes
    std::size_t length;
    std::uint8_t second_low, second_high;
};
constexpr Utf8Lead kUtf8Leads[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

}  // namespace

std::size_t utf8_character_at(ByteView text, std::size_t at) {
    const std::uint8_t lead = text[at];
    if (lead < 0x80)
        return 1;
    for (const Utf8Lead& form : kUtf8Leads) {
        if (lead < form.first || lead > form.last)
            continue;
        if (form.length > text.size() - at || text[at + 1] < form.second_low ||
            text[at + 1] > form.second_high)
            return 0;
        for (std::size_t k = 2; k < form.length; ++k) {
            if ((text[at + k] >> 6) != 2)
                return 0;
        }
        return form.length;
    }
    return 0;
}

}  // namespace velgarin
