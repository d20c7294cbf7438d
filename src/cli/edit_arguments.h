#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace velgarin::cli {

// "K=V" with V a whole number; empty when the text is malformed.
std::optional<std::pair<std::string, long long>> key_value(const std::string& text);

// Index of `key` in `keys`, or empty.
std::optional<std::size_t> key_index(std::span<const std::string_view> keys,
                                     const std::string& key);

}  // namespace velgarin::cli
