// Replacing a save's contents with a well-formed image, or leaving it exactly as it was.
#include "save/write_back.h"

#include "base/utf8_path.h"
#include "marshal/marshal_check.h"
#include "save/replace_file.h"
#include "save/save_messages.h"
#include "save/system_paths.h"

namespace velgarin {

namespace fs = std::filesystem;

Result<WellFormed> check_well_formed(ByteView image) {
    const MarshalVerdict verdict = check_marshal(image);
    // The fault is read only once the verdict has refused the image, so a refusing verdict has to
    // carry one.
    if (!verdict.well_formed())
        return Failure{describe(*verdict.fault)};
    return WellFormed(image);
}

// Reads the verdict the tree already holds, so the bytes are not walked again.
Result<WellFormed> check_well_formed(const MarshalTree& tree) {
    if (!tree.verdict().well_formed())
        return Failure{describe(*tree.verdict().fault)};
    return WellFormed(tree.bytes());
}

Status write_back(const fs::path& target, const WellFormed& checked,
                  const BeforeRename& before_rename) {
    const std::string name = utf8_of(target);
    const ByteView image = checked.bytes();
    std::error_code error;
    // Links are resolved before anything else, so the checks and the replacement below act on the
    // file itself and the link stays in place.
    const fs::path real = real_path(target, error);
    if (error) {
        // A save that no longer exists gets its own message; another error, such as a folder that
        // may not be entered, gets the general one. Both carry the system's reason.
        const MessageText& text = error == std::errc::no_such_file_or_directory
                                      ? save_text("write.gone")
                                      : save_text("write.unknown-path");
        return Failure{{text, {{"file", name}, {"reason", error.message()}}}, true};
    }
    const fs::file_status status = fs::status(real, error);
    if (error || !fs::is_regular_file(status))
        return Failure{{save_text("write.not-regular"), {{"file", name}}}, true};
    // Root may write anything; a save the player marked read-only must stay as it is anyway.
    constexpr fs::perms kWritable =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // One write bit of the three is enough: 0464 leaves 0020 and passes, 0444 leaves nothing and
    // is refused.
    if ((status.permissions() & kWritable) == fs::perms::none) {
        return Failure{{save_text("write.read-only"), {{"file", name}}}, true};
    }
    // Done after the checks, so a refused save leaves its folder untouched.
    remove_stale_temporaries(real.parent_path());
    if (auto failed =
            replace_file_atomically(real, image, &real, Durability::flushed, before_rename))
        return Failure{{save_text("write.failed"), {{"file", name}, {"reason", *failed}}}, true};
    return success();
}

}  // namespace velgarin
