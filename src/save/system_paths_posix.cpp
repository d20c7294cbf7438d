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

fs::path user_data_folder() {
    if (fs::path data = from_environment("XDG_DATA_HOME"); !data.empty())
        return data;
    return from_environment("HOME") / ".local" / "share";
}

}  // namespace velgarin
