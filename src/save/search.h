#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "bytes.h"

namespace velgarin {

// Every pattern is written as hexadecimal text ("6F3B"), two digits a byte.
Bytes hex_to_bytes(std::string_view text);

Found find_bytes(ByteView buffer, std::string_view pattern, Position start = 1);
Found find_bytes(ByteView buffer, ByteView pattern, Position start = 1);

// Up to `length` bytes from `position`; fewer when the buffer ends first.
Bytes take_bytes(ByteView buffer, Position position, std::size_t length);

// The bytes after `position`, i.e. from position + 1 to the end.
ByteView tail_after(ByteView buffer, Position position);

// A copy of the buffer with `length` bytes from `position` replaced by `replacement`.
// The run must lie inside the buffer (a run starting just past the end inserts).
Bytes replace_bytes(ByteView buffer, Position position, std::size_t length, ByteView replacement);

// Occurrences may overlap: each search starts one byte after the previous match.
Found nth_occurrence(ByteView buffer, std::string_view pattern, std::size_t n);

// The first of the first `tries` occurrences of `pattern` that has `before` starting
// exactly `distance` bytes ahead of it (distance is negative: -6 means six bytes before).
Found find_anchored_before(ByteView buffer, std::string_view pattern, std::size_t tries,
                           int distance, std::string_view before);
// The same for many patterns in one pass over the buffer (one per first byte): each
// pattern's result is what find_anchored_before gives for it alone.
std::vector<Found> find_anchored_each(ByteView buffer, std::span<const Bytes> patterns,
                                      std::size_t tries, int distance, ByteView before);

}  // namespace velgarin
