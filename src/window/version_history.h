#pragma once

#include <optional>
#include <string>
#include <vector>

#include "save/history.h"
#include "window/program_state.h"
#include "window/window_actions.h"

namespace velgarin {

// The history window's view of the open save: the versions kept before each save replaced
// it, newest first, and whether the file on disk is newer than what the pages were read
// from (the game saved since).
struct VersionList {
    std::vector<SaveVersion> versions;
    bool file_newer = false;
};
VersionList versions_of_open_save(const ProgramState& state);

// The lines the history window shows: a heading for the list, and a row per version.
std::string version_list_heading(const ProgramState& state, const VersionList& list);
std::string version_row(const SaveVersion& version);

// 恢复此版本: asks (true for yes), then writes `shown`, a version the list showed, back over
// the file, keeping what it replaces as a version of its own. Refused when the history no
// longer keeps it (it keeps the newest kVersionsKept).
actions::WindowReply restore_chosen_version(ProgramState& state, const SaveVersion& shown,
                                            const AskUser& ask);

// Ctrl+Z: asks whether to bring back the version the last save of the open file replaced,
// and writes it back over the file, keeping what it replaces.
actions::WindowReply undo_last_save(ProgramState& state, const AskUser& ask);

}  // namespace velgarin
