// The temporary files of this program's writes: their names, whose they are, and clearing
// those that writes killed half-way left behind.
#include "base/utf8_path.h"
#include "save/replace_file.h"

namespace velgarin {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryStart = ".velgarin-";
constexpr std::size_t kRandomLetters = 6;

bool is_letter_or_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::string temporary_prefix() {
    return std::string(kTemporaryStart) + std::to_string(current_process_id()) + "-";
}

std::optional<long long> temporary_owner(const std::string& name) {
    const std::size_t dash = name.find('-', kTemporaryStart.size());
    if (!name.starts_with(kTemporaryStart) || dash == std::string::npos ||
        dash == kTemporaryStart.size() || name.size() != dash + 1 + kRandomLetters) {
        return std::nullopt;
    }
    long long pid = 0;
    for (std::size_t i = kTemporaryStart.size(); i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9' || pid > 1'000'000'000)
            return std::nullopt;
        pid = pid * 10 + (name[i] - '0');
    }
    for (std::size_t i = dash + 1; i < name.size(); ++i) {
        if (!is_letter_or_digit(name[i]))
            return std::nullopt;
    }
    return pid;
}

void remove_stale_temporaries(const fs::path& folder) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        // Only files: a folder of that name is the user's, whatever it is called.
        const auto owner = temporary_owner(utf8_of(entry.path().filename()));
        if (owner && entry.is_regular_file(error) && *owner != current_process_id() &&
            !process_alive(*owner)) {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
        }
    }
}

}  // namespace velgarin
