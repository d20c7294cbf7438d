// The filter's matching: full-width typing read as ASCII, pinyin whole or by initials, every
// reading of a polyphonic name tried.
#include "window/list_filter.h"

#include <algorithm>
#include <string>

#include "catalogue/catalogue.h"
#include "window/entry_names.h"
#include "window/number_text.h"

namespace velgarin {

namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool name_holds(std::string_view name, std::string_view typed) {
    return std::search(name.begin(), name.end(), typed.begin(), typed.end(),
                       [](char a, char b) { return lower(a) == lower(b); }) != name.end();
}

// An input method in full-width mode types letters, digits and spaces as U+FF01..U+FF5E
// and U+3000: read as the ASCII they stand for.
std::string half_width(std::string_view typed) {
    std::string half;
    for (std::size_t at = 0; at < typed.size(); ++at) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(typed[at + k]); };
        if (at + 2 < typed.size() && byte(0) == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) {
            half += ' ';
            at += 2;
            continue;
        }
        if (at + 2 < typed.size() && byte(0) == 0xEF && (byte(1) == 0xBC || byte(1) == 0xBD)) {
            const unsigned code = 0xFF00u + ((byte(1) & 0x03u) << 6) + (byte(2) & 0x3Fu);
            if (code >= 0xFF01 && code <= 0xFF5E) {
                half += static_cast<char>(code - 0xFF01 + '!');
                at += 2;
                continue;
            }
        }
        half += typed[at];
    }
    return half;
}

// The letters typed, lower case, spaces dropped; empty when anything else was typed. A 'v'
// stands for the ü that pinyin spells u.
std::string pinyin_typed(std::string_view typed) {
    std::string letters;
    for (const char c : typed) {
        const char l = lower(c);
        if (l == 'v')
            letters += 'u';
        else if (l >= 'a' && l <= 'z')
            letters += l;
        else if (c != ' ')
            return {};
    }
    return letters;
}

bool reading_starts_with(std::string_view reading, std::string_view letters) {
    std::string whole;
    std::string initials;
    bool syllable_start = true;
    for (const char c : reading) {
        if (c == ' ') {
            syllable_start = true;
            continue;
        }
        whole += c;
        if (syllable_start)
            initials += c;
        syllable_start = false;
    }
    return whole.starts_with(letters) || initials.starts_with(letters);
}

bool pinyin_starts_with(std::string_view name, std::string_view letters) {
    std::string_view readings = pinyin_of(name);
    while (!readings.empty()) {
        const auto bar = readings.find('|');
        if (reading_starts_with(readings.substr(0, bar), letters))
            return true;
        readings = bar == std::string_view::npos ? std::string_view() : readings.substr(bar + 1);
    }
    return false;
}

}  // namespace

bool filter_keeps(std::string_view as_typed, std::string_view name, long long id) {
    const std::string half = half_width(as_typed);
    const std::string_view typed = trimmed(half);
    if (typed.empty() || name_holds(name, trimmed(as_typed)) || name_holds(name, typed) ||
        whole_number(typed) == id)
        return true;
    const std::string letters = pinyin_typed(typed);
    // The readings are the catalogue name's, not those of the id a list put after it.
    return !letters.empty() && pinyin_starts_with(name_of_listed(name, id), letters);
}

}  // namespace velgarin
