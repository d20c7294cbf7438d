#pragma once
// The history window and Ctrl+Z: the open save's kept versions in a player's words, and a
// version brought back over the file.

#include <optional>
#include <string>
#include <string_view>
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

// The lines the history window shows: a heading for the list, and a row per version, its
// times in words beside `now` (in SaveVersion::time's form), by default the time it is.
std::string version_list_heading(const ProgramState& state, const VersionList& list);
std::string version_row(const SaveVersion& version, std::string_view now);
std::string version_row(const SaveVersion& version);

// A version's time (SaveVersion::time) as a player reads it beside `now`: "今天 14:46",
// "昨天 09:12", "12月18日 09:12", in another year "2025年12月18日 09:12". A time in any other
// form is shown as it is.
std::string time_in_words(std::string_view time, std::string_view now);

// 恢复此版本: asks (true for yes), then writes `shown`, a version the list showed, back over
// the file, keeping what it replaces as a version of its own. Refused when the history no
// longer keeps it (it keeps the newest kVersionsKept).
actions::WindowReply restore_chosen_version(ProgramState& state, const SaveVersion& shown,
                                            const AskUser& ask);

// Ctrl+Z: asks whether to bring back the version the last save of the open file replaced,
// and writes it back over the file, keeping what it replaces.
actions::WindowReply undo_last_save(ProgramState& state, const AskUser& ask);

}  // namespace velgarin
