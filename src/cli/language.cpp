#include "cli/language.h"

#include <cstdint>
#include <iostream>

namespace velgarin::cli {

namespace {

Language chosen = Language::english;

}  // namespace

Language language_from_locale(std::optional<std::string_view> lc_all,
                              std::optional<std::string_view> lc_messages,
                              std::optional<std::string_view> lang) {
    for (const auto& variable : {lc_all, lc_messages, lang}) {
        if (variable && !variable->empty())
            return variable->starts_with("zh") ? Language::chinese : Language::english;
    }
    return Language::english;
}

void set_output_language(Language language) {
    chosen = language;
}

Language output_language() {
    return chosen;
}

std::string escaped_text(std::string_view text) {
    static const char* digits = "0123456789ABCDEF";
    std::string shown;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        const std::size_t length = lead < 0x80         ? 1
                                   : (lead >> 5) == 6  ? 2
                                   : (lead >> 4) == 14 ? 3
                                   : (lead >> 3) == 30 ? 4
                                                       : 0;
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<std::uint8_t>(text[i + k]) >> 6) == 2;
        if (whole) {
            shown.append(text.substr(i, length));
            i += length;
            continue;
        }
        shown += "\\x";
        shown += digits[lead >> 4];
        shown += digits[lead & 15];
        ++i;
    }
    return shown;
}

void print_line(const Message& message) {
    std::cout << escaped_text(render(message, chosen)) << '\n';
}

void print_error(const Message& message) {
    std::cerr << escaped_text(render(message, chosen)) << '\n';
}

}  // namespace velgarin::cli
