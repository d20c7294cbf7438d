#include "save/splice.h"

#include <gtest/gtest.h>

namespace velgarin {
namespace {

TEST(ApplySplices, ReplacesRunsInAnyOrderAndRefusesOverlapsAndRunsOutside) {
    const Bytes image{1, 2, 3, 4, 5, 6};
    struct Row {
        const char* what;
        std::vector<Splice> splices;
        std::optional<Bytes> result;
    };
    const Row rows[] = {
        {"none", {}, Bytes{1, 2, 3, 4, 5, 6}},
        {"same length", {{2, 2, {9, 9}}}, Bytes{1, 9, 9, 4, 5, 6}},
        {"growing and shrinking, given back to front",
         {{5, 2, {7}}, {1, 1, {8, 8, 8}}},
         Bytes{8, 8, 8, 2, 3, 4, 7}},
        {"side by side", {{1, 3, {}}, {4, 3, {0}}}, Bytes{0}},
        {"an insertion at the end", {{7, 0, {7}}}, Bytes{1, 2, 3, 4, 5, 6, 7}},
        {"overlapping", {{2, 2, {0}}, {3, 1, {0}}}, std::nullopt},
        {"past the end", {{6, 2, {0}}}, std::nullopt},
        {"at position 0", {{0, 1, {0}}}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Result<Bytes> patched = apply_splices(image, row.splices);
        EXPECT_EQ(patched.ok(), row.result.has_value());
        if (patched && row.result) {
            EXPECT_EQ(patched.value(), *row.result);
        }
    }
}

}  // namespace
}  // namespace velgarin
