#pragma once

#include <string>
#include <string_view>

namespace velgarin {

// Box texts are read as numbers in double precision; text that is no number reads as 0.
double read_number(std::string_view text);

// The limits compare with a small tolerance: a value exceeds a limit only when it is more
// than this above it.
inline constexpr double kLimitTolerance = 0.0000001;
inline bool exceeds(double value, double limit) {
    return value - limit > kLimitTolerance;
}

std::string decimal_text(long long value);

}  // namespace velgarin
