#include <cstdlib>

#include "cli/language.h"
#include "process.h"

namespace velgarin::cli {

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

ConsoleText::ConsoleText() = default;
ConsoleText::~ConsoleText() = default;

Language system_language() {
    const auto variable = [](const char* name) -> std::optional<std::string_view> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string_view>(value) : std::nullopt;
    };
    return language_from_locale(variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG"));
}

}  // namespace velgarin::cli
