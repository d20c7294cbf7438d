#pragma once

#include <optional>
#include <string>

#include "save/markers.h"
#include "save/result.h"

namespace velgarin {

// Where an array or hash the document rewrites lies: its count code right after the array's type
// byte, its elements up to the symbol prefix (two bytes) of the instance variable that follows.
struct ArraySpan {
    Position count;  // image position of the count code
    Position end;    // one past the last element byte

    // 0-based offset of the array's type byte, the one before the count code: how the value
    // comparison names the array.
    std::size_t type_offset() const { return count - 2; }
};

// The array that starts `count_offset` bytes after marker `start` and ends where marker
// `next` begins; a missing marker or a span that makes no sense is refused with a reason.
Result<ArraySpan> array_span(const MarkerTable& markers, Marker start, std::size_t count_offset,
                             Marker next);

}  // namespace velgarin
