#include "save/marshal_check.h"
#include "save/replace_file.h"
#include "save/save_file.h"
#include "save/save_messages.h"
#include "save/system_paths.h"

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

Result<WellFormed> check_well_formed(ByteView image) {
    const MarshalVerdict verdict = check_marshal(image);
    if (!verdict.well_formed())
        return Failure{describe(*verdict.fault)};
    return WellFormed(image);
}

Status write_back(const fs::path& target, ByteView image) {
    const Result<WellFormed> checked = check_well_formed(image);
    if (!checked) {
        return Failure{{save_text("write.malformed"),
                        {{"file", utf8_of(target)}, {"reason", checked.failure().message}}}};
    }
    return write_back(target, checked.value());
}

Status write_back(const fs::path& target, const WellFormed& checked,
                  const BeforeRename& before_rename) {
    const std::string name = utf8_of(target);
    const ByteView image = checked.bytes();
    std::error_code error;
    const fs::path real = real_path(target, error);
    if (error)
        return Failure{{save_text("write.gone"), {{"file", name}, {"reason", error.message()}}},
                       true};
    const fs::file_status status = fs::status(real, error);
    if (error || !fs::is_regular_file(status))
        return Failure{{save_text("write.not-regular"), {{"file", name}}}, true};
    // Root may write anything; a save the player marked read-only must stay as it is anyway.
    constexpr fs::perms kWritable =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((status.permissions() & kWritable) == fs::perms::none) {
        return Failure{{save_text("write.read-only"), {{"file", name}}}, true};
    }
    remove_stale_temporaries(real.parent_path());
    if (auto failed =
            replace_file_atomically(real, image, &real, Durability::flushed, before_rename))
        return Failure{{save_text("write.failed"), {{"file", name}, {"reason", *failed}}}, true};
    return success();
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
