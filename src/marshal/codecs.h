#pragma once
// The format's integer code in every form Ruby reads, the forms this program writes, and the
// hex and UTF-8 helpers that describe a value's bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace velgarin {

// Upper-case, no leading zeros; a negative value gives its 32-bit two's complement.
std::string int_to_hex(std::int64_t value);
// Upper-case, padded to exactly `digits` digits; a longer text keeps its last digits.
std::string int_to_hex_padded(std::int64_t value, std::size_t digits);

// The bytes of the whole UTF-8 character that starts at `at`, or 0 where none does (a stray
// continuation byte, a cut character, a byte of another code page, an overlong form, a
// surrogate, a code point past U+10FFFF).
std::size_t utf8_character_at(ByteView text, std::size_t at);

// The Marshal "long": the code after an "i" type byte, and every length and count.
struct SmallInt {
    std::int64_t value;
    std::size_t length;  // bytes the code occupies
};

// How many bytes a code takes, from its first byte: one for 0 and for -123..122 (the value is
// in the byte), else the byte says how many value bytes follow it (1 to 4, negative or not).
inline std::size_t small_int_length(std::uint8_t first) {
    const auto c = static_cast<std::int8_t>(first);
    return c > 4 || c < -4 ? 1 : 1 + static_cast<std::size_t>(c < 0 ? -c : c);
}

// Every form Ruby writes or accepts, negative and non-minimal ones included; empty when
// the bytes end inside the code. Inline: every integer, length and link of a save passes here.
inline std::optional<SmallInt> decode_small_int(ByteView code) {
    if (code.empty())
        return std::nullopt;
    const auto c = static_cast<std::int8_t>(code[0]);
    if (c == 0)
        return SmallInt{0, 1};
    if (c > 4)
        return SmallInt{c - 5, 1};
    if (c < -4)
        return SmallInt{c + 5, 1};
    const std::size_t width = small_int_length(code[0]) - 1;
    if (code.size() < width + 1)
        return std::nullopt;
    std::uint64_t magnitude = 0;
    for (std::size_t i = 0; i < width; ++i)
        magnitude |= std::uint64_t{code[1 + i]} << (8 * i);
    std::int64_t value = static_cast<std::int64_t>(magnitude);
    // Negative forms store the two's complement in `width` bytes.
    if (c < 0)
        value -= std::int64_t{1} << (8 * width);
    return SmallInt{value, width + 1};
}

// The shortest form Ruby itself writes.
Bytes encode_small_int(std::int32_t value);

// The prefixed form 01, 02 or 03 with exactly `width` value bytes, low byte first; a value
// too large for the width keeps only its low bytes.
Bytes encode_prefixed_int(std::uint32_t value, std::size_t width);

// An array or hash length as the game's editor writes it: count + 5 in one byte, also for
// an empty one (05, which Ruby reads as 0); a count beyond one byte takes Ruby's own form.
Bytes encode_count(std::int32_t count);

}  // namespace velgarin
