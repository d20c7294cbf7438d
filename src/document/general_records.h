#pragma once

#include <vector>

#include "document/save_document.h"

namespace velgarin {

// Walks the 0x3B symbol links of a record from `start`: the ordinal-th link is the first
// candidate, and the first candidate (of 99) whose next `follower` byte stands exactly
// `distance` bytes after it is the field's link.
Found find_field(ByteView data, std::size_t ordinal, Position start, std::size_t distance,
                 std::uint8_t follower);

// Every catalogue general whose record the image holds, in catalogue order. A general whose
// record is not laid out as expected is left out.
std::vector<General> read_general_records(ByteView image, const CatalogueLists& catalogue);

}  // namespace velgarin
