/*
 * Finds and edits runs of bytes in a save held in memory, with positions that count from 1, so 0
 * names no byte and an empty Found means no match. Patterns given as hexadecimal text are turned
 * into bytes first, then candidates are located by their first byte and compared whole. The
 * anchored search for one pattern is the search for many run on a list of one. Edits build a new
 * buffer and leave the given one alone.
 */
#include "search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <stdexcept>

#include "save/codecs.h"

namespace velgarin {
namespace {

// A pattern is our own text; a stray character reads as 0 rather than failing.
int hex_digit(char c) {
    return hex_digit_value(c).value_or(0);
}

}  // namespace

Bytes hex_to_bytes(std::string_view text) {
    Bytes bytes;
    bytes.reserve((text.size() + 1) / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int value = hex_digit(text[i]);
        // With an odd number of digits the last one stands alone as a low digit: "6F3" gives the
        // bytes 6F and 03.
        if (i + 1 < text.size())
            value = value * 16 + hex_digit(text[i + 1]);
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

Found find_bytes(ByteView buffer, ByteView pattern, Position start) {
    if (pattern.empty() || start == 0)
        return std::nullopt;
    std::size_t from = start - 1;
    const std::size_t size = buffer.size();
    const std::size_t n = pattern.size();
    if (n > size)
        return std::nullopt;
    // The last offset where the pattern still fits; the size check above keeps this subtraction
    // from wrapping. With 10 bytes and a pattern of 3 it is 7, so memchr looks at offsets 0 to 7
    // and the memcmp below stays inside the buffer.
    const std::size_t last = size - n;
    const std::uint8_t first = pattern[0];
    while (from <= last) {
        const void* hit = std::memchr(buffer.data() + from, first, last - from + 1);
        if (hit == nullptr)
            return std::nullopt;
        const auto at =
            static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - buffer.data());
        if (std::memcmp(buffer.data() + at, pattern.data(), n) == 0)
            return at + 1;
        from = at + 1;
    }
    return std::nullopt;
}

Found find_bytes(ByteView buffer, std::string_view pattern, Position start) {
    return find_bytes(buffer, ByteView(hex_to_bytes(pattern)), start);
}

Bytes take_bytes(ByteView buffer, Position position, std::size_t length) {
    if (position == 0 || position > buffer.size())
        return {};
    const std::size_t from = position - 1;
    // Clamped by what is left rather than by adding to the position, so a huge length cannot
    // overflow.
    const std::size_t count = std::min(length, buffer.size() - from);
    return Bytes(buffer.begin() + from, buffer.begin() + from + count);
}

// A position counted from 1 equals the offset of the byte after it, so it is used unchanged, and 0
// gives the whole buffer. The result is a view: it lasts only as long as the buffer's own storage.
ByteView tail_after(ByteView buffer, Position position) {
    if (position >= buffer.size())
        return {};
    return buffer.subspan(position);
}

Bytes replace_bytes(ByteView buffer, Position position, std::size_t length, ByteView replacement) {
    // The order matters: each test keeps the next subtraction from wrapping. For 5 bytes, position
    // 6 with length 0 passes and appends; length 1 there throws.
    if (position == 0 || position - 1 > buffer.size() || length > buffer.size() - (position - 1)) {
        throw std::out_of_range("replace_bytes: run outside the buffer");
    }
    const std::size_t from = position - 1;
    Bytes result;
    result.reserve(buffer.size() - length + replacement.size());
    result.insert(result.end(), buffer.begin(), buffer.begin() + from);
    result.insert(result.end(), replacement.begin(), replacement.end());
    result.insert(result.end(), buffer.begin() + from + length, buffer.end());
    return result;
}

Found nth_occurrence(ByteView buffer, std::string_view pattern, std::size_t n) {
    if (n == 0)
        return std::nullopt;
    const Bytes bytes = hex_to_bytes(pattern);
    Found match = find_bytes(buffer, ByteView(bytes), 1);
    for (std::size_t i = 1; i < n && match; ++i)
        match = find_bytes(buffer, ByteView(bytes), *match + 1);
    return match;
}

std::vector<Found> find_anchored_each(ByteView buffer, std::span<const Bytes> patterns,
                                      std::size_t tries, int distance, ByteView before) {
    std::vector<Found> found(patterns.size());
    std::vector<std::size_t> tried(patterns.size(), 0);
    // Takes an offset from 0 and works in signed numbers, so a distance reaching before the buffer
    // is refused instead of wrapping. A hit at offset 10 with distance -6 gives position 5, which
    // is offset 4. A run cut short by the buffer's end compares unequal.
    auto anchored = [&](std::size_t at) {
        const auto candidate = static_cast<long long>(at) + 1 + distance;
        return candidate >= 1 &&
               std::ranges::equal(
                   take_bytes(buffer, static_cast<Position>(candidate), before.size()), before);
    };
    // One pass per first byte; the second byte turns most hits away before any pattern is
    // compared.
    std::map<std::uint8_t, std::vector<std::size_t>> by_first_byte;
    // Patterns left out here keep their empty result; an empty one has no first byte to group by.
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (!patterns[i].empty() && tries > 0)
            by_first_byte[patterns[i][0]].push_back(i);
    }
    for (const auto& [first, group] : by_first_byte) {
        std::array<bool, 256> second_bytes{};
        bool one_byte_pattern = false;
        for (std::size_t i : group) {
            if (patterns[i].size() == 1)
                one_byte_pattern = true;
            else
                second_bytes[patterns[i][1]] = true;
        }
        // Patterns of this group still without an outcome; at zero the rest of the buffer need not
        // be scanned.
        std::size_t pending = group.size();
        for (std::size_t from = 0; pending > 0 && from < buffer.size();) {
            const void* hit = std::memchr(buffer.data() + from, first, buffer.size() - from);
            if (hit == nullptr)
                break;
            const auto at =
                static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - buffer.data());
            from = at + 1;
            // A one-byte pattern matches whatever follows it, so its presence turns this filter
            // off for the group.
            if (!one_byte_pattern && (at + 1 >= buffer.size() || !second_bytes[buffer[at + 1]]))
                continue;
            for (std::size_t i : group) {
                const Bytes& pattern = patterns[i];
                // Settled patterns are skipped so that each lowers the pending count once.
                if (found[i] || tried[i] == tries || pattern.size() > buffer.size() - at ||
                    std::memcmp(buffer.data() + at, pattern.data(), pattern.size()) != 0)
                    continue;
                // Every full match uses up a try, whether or not the anchor is there.
                ++tried[i];
                if (anchored(at))
                    found[i] = at + 1;
                if (found[i] || tried[i] == tries)
                    --pending;
            }
        }
    }
    return found;
}

Found find_anchored_before(ByteView buffer, std::string_view pattern, std::size_t tries,
                           int distance, std::string_view before) {
    const Bytes anchor = hex_to_bytes(pattern);
    const Bytes expected = hex_to_bytes(before);
    return find_anchored_each(buffer, std::span(&anchor, 1), tries, distance, expected).front();
}

}  // namespace velgarin
