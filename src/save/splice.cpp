/*
 * Applies a set of edits to a copy of the save, all positions referring to the original image, and
 * refuses the whole set if one falls outside or two overlap.
 */
#include "save/splice.h"

#include <algorithm>

#include "save/search.h"

namespace velgarin {

Result<Bytes> apply_splices(ByteView image, std::vector<Splice> splices) {
    // From the back, so each splice leaves the positions of those before it valid.
    std::sort(splices.begin(), splices.end(),
              [](const Splice& a, const Splice& b) { return a.position > b.position; });
    Position limit = image.size() + 1;
    for (const Splice& splice : splices) {
        if (splice.position == 0 || splice.position - 1 + splice.length > image.size()) {
            return Failure{"an edit lies outside the save"};
        }
        // Edits may touch but not share a byte: after one at position 8, a run of 3 from position
        // 5 passes and a run of 4 fails.
        if (splice.position + splice.length > limit)
            return Failure{"two edits overlap in the save"};
        limit = splice.position;
    }
    Bytes result(image.begin(), image.end());
    for (const Splice& splice : splices) {
        // Equal lengths move nothing, so the bytes are overwritten without rebuilding the buffer.
        if (splice.length == splice.bytes.size()) {
            std::copy(splice.bytes.begin(), splice.bytes.end(),
                      result.begin() + static_cast<long>(splice.position - 1));
        } else {
            result = replace_bytes(result, splice.position, splice.length, splice.bytes);
        }
    }
    return result;
}

}  // namespace velgarin
