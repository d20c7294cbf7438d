#include "window/number_text.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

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

std::string decimal_text(long long value) {
    return std::to_string(value);
}

}  // namespace velgarin
