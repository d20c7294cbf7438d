#pragma once
// The versions kept of each save before it is replaced, so that every write can be undone.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/result.h"

namespace velgarin {

// Before a save is replaced, its contents are kept as a version in a folder of the user's
// own, so that every write can be undone: the newest kVersionsKept of each save.
inline constexpr std::size_t kVersionsKept = 20;

struct SaveVersion {
    std::filesystem::path file;  // the replaced save, named by the time it was kept
    std::string time;            // ISO 8601, local time
    std::uintmax_t size;
    std::string summary;  // what the save that replaced it changed, see restore_summary
};

// $VELGARIN_HISTORY_DIR when set; else $XDG_DATA_HOME/velgarin/history (by default
// ~/.local/share/velgarin/history), or %LOCALAPPDATA%\velgarin\history on Windows.
std::filesystem::path history_root();

// The save's own folder in the history: its file name, then a hash of its resolved path,
// so that two saves of the same name never share one and a link shares its target's.
std::filesystem::path history_folder(const std::filesystem::path& save);

// A version of a save kept for one write of it, in three steps under the save's lock.
// `prepare`, before the new file is written: the folders made, what killed writes left
// cleared, and nothing to keep when the newest version holds these contents already. `keep`,
// once the new file is whole on the disk, right before the rename that replaces the save:
// the summary, then the save's own file under a second name in the history where it can (the
// save is replaced by a rename, so that file is never written again), else a copy written to
// a temporary file, flushed and renamed. `confirm`, once that rename is done. Until then the
// version is pending, named for the file that is to replace the save, and no version unless
// the save is that file: a write killed at any moment leaves no version claiming a change
// that never happened, nor one that is still a name of the save. One that goes unconfirmed
// is forgotten.
class NewVersion {
  public:
    // Nothing when there is nothing to keep. A version that cannot be made ready is a
    // failure: the save must not go ahead.
    static Result<std::optional<NewVersion>> prepare(const std::filesystem::path& save,
                                                     ByteView contents, std::string summary);
    NewVersion(NewVersion&& other) noexcept;
    NewVersion& operator=(NewVersion&&) = delete;
    NewVersion(const NewVersion&) = delete;
    ~NewVersion();

    // `written` is the new file, about to be renamed over the save. A message says why the
    // version could not be kept: the save must then not be replaced.
    std::optional<Message> keep(const std::filesystem::path& written);
    // The rename is done: the version is one, for its owner alone whatever the save's
    // permissions were, and the oldest past kVersionsKept go.
    void confirm();
    // Why the version was kept without its summary line, when it was.
    const std::optional<Message>& summary_lost() const { return summary_lost_; }

  private:
    NewVersion(std::filesystem::path save, std::filesystem::path folder, ByteView contents,
               std::string summary);

    std::filesystem::path save_;
    std::filesystem::path folder_;
    ByteView contents_;  // the caller's, until the write is done
    std::string summary_;
    std::string stamp_;
    std::filesystem::path pending_;  // once kept, until confirmed
    std::optional<Message> summary_lost_;
};

// Clears what writes killed half-way left in the save's history: their temporary files and
// empty copies; the pending versions of writes that never replaced the save (and any version
// still a name of the save's own file) go, the pending version of one that did becomes a
// version; every version is made private. Only under the save's lock. Every write of the save
// does it first, one that keeps no version too.
void tidy_history(const std::filesystem::path& save);

// A version's summary: the first change line of the save that replaced it, in the language
// of the program that wrote it, with how many more there were ("gold: 300 -> 500 (+2)"),
// or this for a restore ("<- 2026-12-14 05:21:07", the time of the version brought back).
std::string restore_summary(const std::string& time);

// The time of the version a restore brought back, as restore_summary wrote it; nothing for
// the summary of an edit.
std::optional<std::string> restored_time(const std::string& summary);

// The local time now, in the form of SaveVersion::time.
std::string local_time_now();

// The kept versions, newest first; an empty file is no version, nor is a pending one or one
// that is still a name of the save. What killed writes left is cleared first (tidy_history)
// when no other editor holds the save's lock; a history that needs no clearing is only read.
std::vector<SaveVersion> saved_versions(const std::filesystem::path& save);

}  // namespace velgarin
