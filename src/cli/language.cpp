#include "cli/language.h"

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

void print_line(const Message& message) {
    std::cout << render(message, chosen) << '\n';
}

void print_error(const Message& message) {
    std::cerr << render(message, chosen) << '\n';
}

}  // namespace velgarin::cli
