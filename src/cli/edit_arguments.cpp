#include "edit_arguments.h"

#include <algorithm>
#include <charconv>

namespace velgarin::cli {

std::optional<std::pair<std::string, long long>> key_value(const std::string& text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return std::nullopt;
    const char* begin = text.data() + equals + 1;
    const char* end = text.data() + text.size();
    long long value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || begin == end)
        return std::nullopt;
    return std::make_pair(text.substr(0, equals), value);
}

std::optional<std::size_t> key_index(std::span<const std::string_view> keys,
                                     const std::string& key) {
    const auto found = std::find(keys.begin(), keys.end(), key);
    if (found == keys.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - keys.begin());
}

}  // namespace velgarin::cli
