// Splices placed in any order, and those that overlap or leave the image refused.
#include "marshal/splice.h"

#include <gtest/gtest.h>

namespace velgarin {
namespace {

TEST(ApplySplices, ReplacesRunsInAnyOrderAndRefusesOverlapsAndRunsOutside) {
    const Bytes image{1, 2, 3, 4, 5, 6};
    struct Row {
        const char* what;
        std::vector<Splice> splices;
        // Empty when the splices must be refused.
        std::optional<Bytes> result;
    };
    // A splice gives an offset from zero, the number of bytes removed and the bytes put there.
    // Offsets refer to the image before any splice: {4, 2, {7}} replaces 5 and 6 even though the
    // front grows by two. Runs {0, 3} and {3, 3} only touch, while {1, 2} and {2, 1} share offset
    // 2.
    const Row rows[] = {
        {"none", {}, Bytes{1, 2, 3, 4, 5, 6}},
        {"same length", {{1, 2, {9, 9}}}, Bytes{1, 9, 9, 4, 5, 6}},
        {"growing and shrinking, given back to front",
         {{4, 2, {7}}, {0, 1, {8, 8, 8}}},
         Bytes{8, 8, 8, 2, 3, 4, 7}},
        {"side by side", {{0, 3, {}}, {3, 3, {0}}}, Bytes{0}},
        {"an insertion at the end", {{6, 0, {7}}}, Bytes{1, 2, 3, 4, 5, 6, 7}},
        {"overlapping", {{1, 2, {0}}, {2, 1, {0}}}, std::nullopt},
        {"past the end", {{5, 2, {0}}}, std::nullopt},
        {"starting past the end", {{7, 0, {0}}}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Result<Bytes> patched = apply_splices(image, row.splices);
        EXPECT_EQ(patched.ok(), row.result.has_value());
        // The bytes are compared only when a result was both expected and given.
        if (patched && row.result) {
            EXPECT_EQ(patched.value(), *row.result);
        }
    }
}

}  // namespace
}  // namespace velgarin
