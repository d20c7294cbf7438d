#pragma once
// The language the command line speaks, from the locale or --lang, and printing a message as
// one line whatever bytes its file names hold.

#include <optional>
#include <string>
#include <string_view>

#include "base/message.h"

namespace velgarin::cli {

// Chinese when the first of LC_ALL, LC_MESSAGES and LANG that is set (and not empty)
// starts with "zh", English otherwise. Decided from the variables themselves: setlocale()
// fails when the named locale is not installed, and the user still reads Chinese.
Language language_from_locale(std::optional<std::string_view> lc_all,
                              std::optional<std::string_view> lc_messages,
                              std::optional<std::string_view> lang);

// What the system says the user reads: the locale variables, or on Windows the user's UI
// language. One file per system.
Language system_language();

// The language every line of this run is printed in; --lang sets it over the system's.
void set_output_language(Language language);
Language output_language();

// The text with every byte that is not part of valid UTF-8 shown as \xNN: a file name of
// another code page stays readable, and JSON that holds it stays JSON.
std::string escaped_text(std::string_view text);

// One line on standard output, or on standard error, in the output language, escaped as
// escaped_text does and its control characters too (a newline in a file name among them),
// so that it stays one line.
void print_line(const Message& message);
void print_error(const Message& message);

}  // namespace velgarin::cli
