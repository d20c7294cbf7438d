#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "save/bytes.h"
#include "save/result.h"

namespace velgarin {

// Before a save is replaced, its contents are kept as a version in a folder of the user's
// own, so that every write can be undone: the newest kVersionsKept of each save.
inline constexpr std::size_t kVersionsKept = 20;

struct SaveVersion {
    std::filesystem::path file;  // a plain copy of the save, named by the time it was kept
    std::string time;            // ISO 8601, local time
    std::uintmax_t size;
    std::string summary;  // what the save that replaced it changed, see restore_summary
};

// $VELGARIN_HISTORY_DIR when set; else $XDG_DATA_HOME/velgarin/history (by default
// ~/.local/share/velgarin/history), or %LOCALAPPDATA%\velgarin\history on Windows.
std::filesystem::path history_root();

// The save's own folder in the history: its file name, then a hash of its absolute path,
// so that two saves of the same name never share one.
std::filesystem::path history_folder(const std::filesystem::path& save);

// Keeps `contents` (what the save holds now) as its newest version, written and flushed to
// disk, unless the newest version already holds exactly that; then drops the oldest past
// kVersionsKept. A version that cannot be kept is a failure: the save must not go ahead.
Status keep_version(const std::filesystem::path& save, ByteView contents,
                    const std::string& summary);

// Summaries are kept on disk and read in either language, so they hold no words: the
// first value change of the save ("Game_Party @gold: 300 -> 500 (+2)"), or this for a
// restore ("<- 2026-12-14 05:21:07", the time of the version brought back).
std::string restore_summary(const std::string& time);

// The kept versions, newest first.
std::vector<SaveVersion> saved_versions(const std::filesystem::path& save);

// Writes version n (1 is the newest) back over the save with the safe write of every save,
// after keeping what the save holds now as a version itself, so that a restore can be
// undone by another. A version that is not kept, or not a save, changes nothing. Gives
// what it wrote.
Result<Bytes> restore_version(const std::filesystem::path& save, std::size_t n);

}  // namespace velgarin
