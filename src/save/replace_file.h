#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "save/bytes.h"
#include "save/message.h"
#include "save/save_file.h"

namespace velgarin {

// The temporary files of this process's writes are named this, plus six letters or digits:
// short, so that any name the file system allows for a save can be written, and carrying
// the process id, so that a leftover is known to be one when its process is gone.
std::string temporary_prefix();

// Whether the name is one a write of some process gives its temporary file, and if so that
// process's id.
std::optional<long long> temporary_owner(const std::string& name);

// This process's id, and whether a process with an id still runs. One file per system.
long long current_process_id();
bool process_alive(long long pid);

// Whether a write waits until its bytes are on the disk: a save's and a version's do; a
// line that only describes a version need not outlive a power cut.
enum class Durability { flushed, unflushed };

// Writes the bytes to a new temporary file beside `target`, flushes it to disk (unless
// `unflushed`) and moves it over `target` in one step (a symbolic link there is replaced, not
// followed); on failure removes it and says why. The new file takes the owner, group and mode of
// `like` (the file it replaces, or the one it copies), or, with none, is private to the user. On
// Windows, when `like` is `target` itself, the file keeps what Windows keeps beside its contents
// (attributes, permissions, creation time, streams); a move that another program's open handle
// blocks is tried again for a few seconds. `before_rename` runs once the temporary file is
// complete, right before the move. One file per system.
std::optional<Message> replace_file_atomically(const std::filesystem::path& target, ByteView bytes,
                                               const std::filesystem::path* like,
                                               Durability durability = Durability::flushed,
                                               const BeforeRename& before_rename = {});

}  // namespace velgarin
