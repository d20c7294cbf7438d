// The process on POSIX: arguments as given, a missing standard stream given /dev/null, the
// language from the locale.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>

#include "cli/language.h"
#include "process.h"

namespace velgarin::cli {

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void guard_standard_streams() {
    std::ostream* streams[] = {nullptr, &std::cout, &std::cerr};
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int null = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (null != fd && null >= 0)
            ::close(null);  // another descriptor was free first: fd stays closed
        if (streams[fd])
            streams[fd]->setstate(std::ios::badbit);
    }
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
