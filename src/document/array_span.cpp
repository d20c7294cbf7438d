/*
 * Locates an array in the save image from the marker before it and the marker after it, and
 * refuses with a reason when either is absent or they lie too close together.
 */
#include "document/array_span.h"

#include "document/document_messages.h"

namespace velgarin {

Result<ArraySpan> array_span(const MarkerTable& markers, Marker start, std::size_t count_offset,
                             Marker next) {
    // Both markers are checked before either is dereferenced below, and the refusal names the
    // first one found missing.
    for (Marker needed : {start, next}) {
        if (!markers[needed]) {
            return Failure{{document_text("page.marker-missing"),
                            {{"what", std::string(marker_pattern(needed))}}}};
        }
    }
    // For example, a start at 100 with offset 27 puts the count code at 127. The next marker must
    // then be at 130 or later; at exactly 130 the end is 128, leaving room for a one-byte count
    // and no elements.
    const Position count = *markers[start] + count_offset;
    // Compared before subtracting: a next marker near the file's start must not wrap around.
    if (*markers[next] <= count + 2) {
        return Failure{{document_text("page.marker-not-followed"),
                        {{"what", std::string(marker_pattern(start))},
                         {"value", std::string(marker_pattern(next))}}}};
    }
    return ArraySpan{count, *markers[next] - 2};
}

}  // namespace velgarin
