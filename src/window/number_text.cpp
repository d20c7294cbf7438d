// Reading typed and pasted numbers: plain decimals only, groups of three joined, what is no
// number yet kept as typed.
#include "window/number_text.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace velgarin {

double read_number(std::string_view text) {
    // Plain decimal notation only: no "inf", "nan" or hexadecimal forms.
    if (text.find_first_not_of("0123456789.+-eE \t") != std::string_view::npos)
        return 0;
    std::string copy(text);
    const char* begin = copy.c_str();
    while (std::isspace(static_cast<unsigned char>(*begin)))
        ++begin;
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin)
        return 0;
    while (std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    return *end == '\0' ? value : 0;
}

std::optional<long long> whole_number(std::string_view text) {
    constexpr std::string_view kSpaces = " \t";
    const std::size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

BoxInput box_input(std::string_view typed) {
    using Kind = BoxInput::Kind;
    // A line break comes along when a number is copied from a sheet's cell.
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = typed.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {Kind::partial, std::string(typed)};
    std::string_view core = typed.substr(first, typed.find_last_not_of(kBlanks) - first + 1);
    const bool negative = core.front() == '-';
    if (negative)
        core.remove_prefix(1);
    constexpr long long kMost = std::numeric_limits<long long>::max();
    long long value = 0;
    std::string digits;
    char separator = '\0';  // ',' or ' ', once one has been met
    std::size_t group = 0;  // digits since the last separator
    for (const char c : core) {
        if (c >= '0' && c <= '9') {
            const int digit = c - '0';
            value = value > (kMost - digit) / 10 ? kMost : value * 10 + digit;
            digits += c;
            ++group;
            continue;
        }
        // Groups of three after a first one of one to three digits, all split by the same mark.
        const bool splits_groups = (c == ',' || c == ' ') &&
                                   (separator == '\0' || c == separator) && group >= 1 &&
                                   (separator == '\0' ? group <= 3 : group == 3);
        if (!splits_groups)
            return {Kind::refused, std::string(typed)};
        separator = c;
        group = 0;
    }
    if (digits.empty())
        return {Kind::partial, std::string(typed)};  // "-"
    if (separator != '\0') {
        if (group > 3)
            return {Kind::refused, std::string(typed)};
        if (group < 3)
            return {Kind::partial, std::string(typed)};
    }
    // What the save reads as a number stays as typed; a grouped number becomes its digits.
    const bool plain = separator == '\0' && whole_number(typed).has_value();
    return {Kind::number, plain ? std::string(typed) : (negative ? "-" : "") + digits,
            negative ? -value : value};
}

std::string decimal_text(long long value) {
    return std::to_string(value);
}

}  // namespace velgarin
