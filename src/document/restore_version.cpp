// A restore: the version checked, the save's lock taken, what it holds kept, then the write.
#include "document/restore_version.h"

#include "save/commit_write.h"
#include "save/history.h"
#include "save/save_file.h"
#include "save/save_lock.h"
#include "save/save_messages.h"

namespace velgarin {

namespace fs = std::filesystem;

Result<Bytes> restore_version(const fs::path& save, std::size_t n) {
    const std::vector<SaveVersion> versions = saved_versions(save);
    const std::string name = utf8_of(save);
    if (n < 1 || n > versions.size()) {
        return Failure{{save_text("history.no-version"),
                        {{"file", name}, {"value", n}, {"count", versions.size()}}}};
    }
    const SaveVersion& version = versions[n - 1];
    Result<Bytes> bytes = read_save_file(version.file);
    if (!bytes)
        return bytes.failure();
    const Result<WellFormed> checked = check_well_formed(bytes.value());
    if (!checked) {
        return Failure{{save_text("history.not-well-formed"),
                        {{"file", name}, {"value", n}, {"reason", checked.failure().message}}}};
    }
    const Result<SaveLock> lock = SaveLock::take(save);
    if (!lock)
        return lock.failure();
    std::error_code error;
    if (!fs::exists(save, error)) {
        // The moment a user most needs a version: the save itself is gone.
        if (auto failed = replace_file_atomically(save, checked.value().bytes(), nullptr)) {
            return Failure{
                {save_text("history.not-restored"), {{"file", name}, {"reason", *failed}}}, true};
        }
        return std::move(bytes).value();
    }
    // What the restore replaces is kept, whatever it is; one that cannot be read whole (larger
    // than any save, or not a file) stays as it is.
    const Result<Bytes> current = read_save_file(save);
    if (!current) {
        return Failure{{save_text("history.not-restored"),
                        {{"file", name}, {"reason", current.failure().message}}}};
    }
    const Result<Committed> written =
        commit_write(save, checked.value(),
                     {ByteView(current.value()), restore_summary(version.time), true, false,
                      save_text("history.not-restored")});
    if (!written)
        return written.failure();
    return std::move(bytes).value();
}

}  // namespace velgarin
