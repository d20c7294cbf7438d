#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "save/bytes.h"
#include "save/result.h"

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

// Keeps `contents` (what the save holds now) as its newest version, unless the newest
// version already holds exactly that; then drops the oldest past kVersionsKept. Where it
// can, the save's own file gets a second name in the history (the save is replaced by a
// rename, so that file is never written again); else the copy is written to a temporary
// file, flushed and renamed into place (a copy cut short never shows up as a version).
// Gives the new version's file, if one was made. A version that cannot be kept is a
// failure: the save must not go ahead. Only under the save's lock.
Result<std::optional<std::filesystem::path>> keep_version(const std::filesystem::path& save,
                                                          ByteView contents,
                                                          const std::string& summary);

// Once the save no longer shares the version's file: the version is for its owner alone,
// whatever the save's permissions were.
void make_version_private(const std::filesystem::path& version);

// Forgets a version just kept, when the write it was kept for failed: no version may claim
// a change that never happened.
void discard_version(const std::filesystem::path& version);

// A version's summary: the first change line of the save that replaced it, in the language
// of the program that wrote it, with how many more there were ("gold: 300 -> 500 (+2)"),
// or this for a restore ("<- 2026-12-14 05:21:07", the time of the version brought back).
std::string restore_summary(const std::string& time);

// The time of the version a restore brought back, as restore_summary wrote it; nothing for
// the summary of an edit.
std::optional<std::string> restored_time(const std::string& summary);

// The local time now, in the form of SaveVersion::time.
std::string local_time_now();

// The kept versions, newest first; an empty file is no version.
std::vector<SaveVersion> saved_versions(const std::filesystem::path& save);

// Writes version n (1 is the newest) back over the save with the safe write of every save,
// after keeping what the save holds now as a version itself, so that a restore can be
// undone by another; a save that was deleted is made again. A version that is not kept,
// or not a save, changes nothing. Gives what it wrote.
Result<Bytes> restore_version(const std::filesystem::path& save, std::size_t n);

}  // namespace velgarin
