// Box texts read as plain decimals, whole numbers held to their type's ends.
#include "window/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace velgarin {
namespace {

TEST(NumberText, ReadsPlainDecimalsAndNothingElse) {
    const struct {
        const char* text;
        double value;
    } rows[] = {
        {"42", 42}, {" 7 ", 7}, {"-3.5", -3.5}, {"1e3", 1000}, {"", 0},
        {"abc", 0}, {"12x", 0}, {"inf", 0},     {"nan", 0},    {"0x10", 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(read_number(row.text), row.value) << row.text;
}

// Ids and counts of a corrupt save, or typed, can lie far outside the integer they are
// held in; they are held at its ends instead of overflowing.
TEST(NumberText, WholeNumbersAreCutAndHeldToTheirType) {
    const struct {
        const char* text;
        long long as_int;
        long long as_int32;
        long long as_long_long;
    } rows[] = {
        {"12.7", 12, 12, 12},
        {"-3.9", -3, -3, -3},
        {"-4288080000", INT_MIN, INT32_MIN, -4288080000LL},
        {"4294967296", INT_MAX, INT32_MAX, 4294967296LL},
        {"1e300", INT_MAX, INT32_MAX, LLONG_MAX},
        {"-1e300", INT_MIN, INT32_MIN, LLONG_MIN},
        {"junk", 0, 0, 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(read_whole<int>(row.text), row.as_int) << row.text;
        EXPECT_EQ(read_whole<std::int32_t>(row.text), row.as_int32) << row.text;
        EXPECT_EQ(read_whole<long long>(row.text), row.as_long_long) << row.text;
    }
}

}  // namespace
}  // namespace velgarin
