#pragma once

#include "pages/catalogue_lists.h"
#include "pages/generals/general_tables.h"
#include "pages/window_controls.h"

namespace velgarin {

// Walks the 0x3B symbol links of a record from `start`: the ordinal-th link is the first
// candidate, and the first candidate (of 99) whose next `follower` byte stands exactly
// `distance` bytes after it is the field's link.
Found find_field(ByteView data, std::size_t ordinal, Position start, std::size_t distance,
                 std::uint8_t follower);

// Finds every catalogue general's record in the image, decodes it into a slot and lists it
// in the generals list; shows the first one. A general whose record is not laid out as
// expected is left out, so list entries and slots always correspond.
void parse_general_records(ByteView image, const CatalogueLists& catalogue, GeneralTables& tables,
                           const WindowControls& controls);

}  // namespace velgarin
