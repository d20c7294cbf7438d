#pragma once
// The last step every write of a save shares, an edit's or a restore's: the version kept,
// the backup, the one rename, and no version left for a write that did not happen.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/message.h"
#include "save/write_back.h"

namespace velgarin {

// What the last step of every write of a save does besides the write itself.
struct Commit {
    std::optional<ByteView> current;  // what the save holds now: kept as a version first
    std::string summary;              // the version's summary line
    bool keep_history = true;
    bool backup = false;  // also copy `current` to SAVE.bak, in one step
    // Says why the save was not written when its version cannot be kept; takes "file"
    // and "reason".
    const MessageText& not_written;
};

// What the user should hear of a write that was done.
struct Committed {
    std::vector<Message> warnings;  // the version kept without its summary line
};

// The last step of an edit and of a restore, under the save's lock that the caller holds:
// makes the backup asked for and replaces the save with `image` in one rename, keeping what
// the save holds as a version once the new file is on the disk, right before that rename.
// When anything fails the save is as it was, and a version kept for it is forgotten: no
// version may claim a change that never happened.
Result<Committed> commit_write(const std::filesystem::path& save, const WellFormed& image,
                               const Commit& commit);

}  // namespace velgarin
