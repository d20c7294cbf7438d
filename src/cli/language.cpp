#include "cli/language.h"

#include <cstdint>
#include <iostream>

#include "save/codecs.h"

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
    const ByteView bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::string shown;
    for (std::size_t i = 0; i < bytes.size();) {
        if (const std::size_t length = utf8_character_at(bytes, i)) {
            shown.append(text.substr(i, length));
            i += length;
            continue;
        }
        shown += "\\x" + int_to_hex_padded(bytes[i], 2);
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
