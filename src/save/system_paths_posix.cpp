// File names and the user's data folder on POSIX: XDG_DATA_HOME or HOME only when absolute,
// else the user database.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>

#include "save/save_file.h"
#include "save/system_paths.h"

namespace velgarin {

namespace fs = std::filesystem;

namespace {

fs::path from_environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? path_from_utf8(value) : fs::path();
}

}  // namespace

fs::path real_path(const fs::path& path, std::error_code& error) {
    return fs::canonical(path, error);
}

fs::path resolved_path(const fs::path& path) {
    std::error_code error;
    return fs::weakly_canonical(fs::absolute(path, error), error);
}

std::string comparable_text(const fs::path& resolved) {
    return utf8_of(resolved);
}

std::optional<std::string> file_identity(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    char text[40];
    char* end = std::to_chars(text, text + sizeof text, info.st_dev, 16).ptr;
    *end++ = '-';
    end = std::to_chars(end, text + sizeof text, info.st_ino, 16).ptr;
    return std::string(text, end);
}

// The user's home: $HOME when it is absolute, else the user database's; never the current
// folder, which a relative $HOME would make it.
fs::path home_folder() {
    if (fs::path home = from_environment("HOME"); home.is_absolute())
        return home;
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_dir != nullptr && *user->pw_dir != '\0'
               ? fs::path(user->pw_dir)
               : fs::path();
}

fs::path user_data_folder() {
    // A relative $XDG_DATA_HOME is to be ignored: it would put the data wherever a command
    // happens to run.
    if (fs::path data = from_environment("XDG_DATA_HOME"); data.is_absolute())
        return data;
    const fs::path home = home_folder();
    return home.empty() ? fs::path() : home / ".local" / "share";
}

}  // namespace velgarin
