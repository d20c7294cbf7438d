#pragma once
// How the edit commands read their arguments: decimal numbers only, K=V pairs, one value per
// option, no field named twice.

#include <CLI/CLI.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velgarin::cli {

// A number as scripts mean it: decimal digits only, leading zeros allowed ("010" is ten);
// empty for anything else (a sign, "0x10", full-width digits, an empty text) and for a
// value past what a long long holds.
std::optional<long long> decimal(std::string_view text);

// The same rule for an option CLI11 converts: it would read "010" as octal and "0x10" as
// hexadecimal. A text it refuses is a usage error naming the option.
const CLI::Validator& decimal_option();

// An option given once per value (--bonus 武=5 --bonus 技=3): one value each time, so that
// what follows it, "--" and a save named "-x.sav" included, is never taken for more.
inline CLI::Option* repeated(CLI::Option* option) {
    return option->allow_extra_args(false);
}

// "K=V" with V a decimal number; empty when the text is malformed.
std::optional<std::pair<std::string, long long>> key_value(const std::string& text);

// Index of `key` in `keys`, or empty.
std::optional<std::size_t> key_index(std::span<const std::string_view> keys,
                                     const std::string& key);

// Whether one field is named twice among the keys given: a script's typo, never meant.
template <class Key>
bool named_twice(const std::vector<Key>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        for (std::size_t j = i + 1; j < keys.size(); ++j) {
            if (keys[i] == keys[j])
                return true;
        }
    }
    return false;
}

}  // namespace velgarin::cli
