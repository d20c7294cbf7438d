// Decimal digits read as scripts mean them, never as octal or hexadecimal.
#include "edit_arguments.h"

#include <algorithm>
#include <limits>

namespace velgarin::cli {

std::optional<long long> decimal(std::string_view text) {
    // The empty text needs its own test: find_first_not_of finds nothing wrong in it, and the loop
    // would return 0.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    constexpr long long kLargest = std::numeric_limits<long long>::max();
    long long value = 0;
    for (char digit : text) {
        const int d = digit - '0';
        // Tested before multiplying, as signed overflow is undefined. With value at
        // 922337203685477580, a next digit of 7 gives the bound 922337203685477580 and passes,
        // making the largest 64-bit value; an 8 gives 922337203685477579 and is refused.
        if (value > (kLargest - d) / 10)
            return std::nullopt;
        value = value * 10 + d;
    }
    return value;
}

const CLI::Validator& decimal_option() {
    static const CLI::Validator validator(
        [](std::string& text) -> std::string {
            const auto value = decimal(text);
            if (!value)
                return "expected decimal digits (at most " +
                       std::to_string(std::numeric_limits<long long>::max()) + "), got \"" + text +
                       "\"";
            // CLI11 converts the text left here, so the plain form replaces what was typed: "010"
            // becomes "10".
            text = std::to_string(*value);
            return {};
        },
        "DIGITS");
    return validator;
}

std::optional<std::pair<std::string, long long>> key_value(const std::string& text) {
    // Splits at the first equals sign: "武=5" gives 武 and 5, while "=5", "武=" and "a=1=2" are
    // refused, the last because "1=2" is not all digits.
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return std::nullopt;
    const auto value = decimal(std::string_view(text).substr(equals + 1));
    if (!value)
        return std::nullopt;
    return std::make_pair(text.substr(0, equals), *value);
}

std::optional<std::size_t> key_index(std::span<const std::string_view> keys,
                                     const std::string& key) {
    const auto found = std::find(keys.begin(), keys.end(), key);
    if (found == keys.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - keys.begin());
}

}  // namespace velgarin::cli
