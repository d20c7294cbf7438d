#pragma once
// The byte replacements an edit makes in a save's image, applied together to a copy of it.

#include <vector>

#include "base/bytes.h"
#include "base/result.h"

namespace velgarin {

// One replacement of a run of image bytes: `length` bytes from offset `at` become `bytes`.
struct Splice {
    std::size_t at;
    std::size_t length;
    Bytes bytes;
};

// Applies every splice to a copy of the image, offsets all counted in the image as it
// is now. Splices may come in any order; runs that overlap or leave the image are refused.
Result<Bytes> apply_splices(ByteView image, std::vector<Splice> splices);

}  // namespace velgarin
