// Escaping what a terminal must not see as it is: bytes that are no UTF-8 and control
// characters.
#include "cli/language.h"

#include <algorithm>
#include <cstdint>
#include <iostream>

#include "marshal/codecs.h"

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

namespace {

// C0 controls and DEL, one byte each, and the C1 controls, U+0080..U+009F (a next line among
// them), two bytes in UTF-8.
bool is_control(ByteView character) {
    if (character.size() == 1)
        return character[0] < 0x20 || character[0] == 0x7F;
    return character.size() == 2 && character[0] == 0xC2 && character[1] < 0xA0;
}

// Each byte of what is not to be printed as it is, as \xNN.
std::string escaped(std::string_view text, bool controls) {
    const ByteView bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::string shown;
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t length = utf8_character_at(bytes, i);
        if (length != 0 && !(controls && is_control(bytes.subspan(i, length)))) {
            shown.append(text.substr(i, length));
            i += length;
            continue;
        }
        for (const std::size_t end = i + std::max<std::size_t>(length, 1); i < end; ++i)
            shown += "\\x" + int_to_hex_padded(bytes[i], 2);
    }
    return shown;
}

// A message is one line: a newline or a carriage return in a file name must not split it or
// write over it, nor a terminal's control sequence hide in one.
std::string escaped_line(std::string_view text) {
    return escaped(text, true);
}

}  // namespace

std::string escaped_text(std::string_view text) {
    return escaped(text, false);
}

void print_line(const Message& message) {
    std::cout << escaped_line(render(message, chosen)) << '\n';
}

void print_error(const Message& message) {
    std::cerr << escaped_line(render(message, chosen)) << '\n';
}

}  // namespace velgarin::cli
