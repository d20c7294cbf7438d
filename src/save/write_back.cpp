#include "save/marshal_check.h"
#include "save/replace_file.h"
#include "save/save_file.h"
#include "save/save_messages.h"

namespace velgarin {

namespace fs = std::filesystem;

std::string temporary_prefix(const fs::path& target) {
    return "." + utf8_of(target.filename()) + ".velgarin-";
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

Status write_back(const fs::path& target, const WellFormed& checked) {
    const std::string name = utf8_of(target);
    const ByteView image = checked.bytes();
    std::error_code error;
    const fs::path real = fs::canonical(target, error);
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
    remove_stale_temporaries(real);
    if (auto failed = replace_file_atomically(real, image))
        return Failure{{save_text("write.failed"), {{"file", name}, {"reason", *failed}}}, true};
    return success();
}

void remove_stale_temporaries(const fs::path& target) {
    std::error_code error;
    const fs::path real = fs::weakly_canonical(target, error);
    if (error)
        return;
    const std::string prefix = temporary_prefix(real);
    for (const auto& entry : fs::directory_iterator(real.parent_path(), error)) {
        const std::string name = utf8_of(entry.path().filename());
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
        }
    }
}

}  // namespace velgarin
