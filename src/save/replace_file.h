#pragma once
// Replacing any file in one rename from a flushed temporary beside it, so that a failure or a
// kill leaves the old contents whole.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "base/message.h"

namespace velgarin {

// The temporary files of this process's writes are named this, plus six letters or digits:
// short, so that any name the file system allows for a save can be written, and carrying
// the process id, so that a leftover is known to be one when its process is gone.
std::string temporary_prefix();

// Whether the name is one a write of some process gives its temporary file, and if so that
// process's id.
std::optional<long long> temporary_owner(const std::string& name);

// What a write does once its new file is whole on the disk, right before the rename that
// puts it in place, given that file's name: a message stops the write, the target as it was.
using BeforeRename = std::function<std::optional<Message>(const std::filesystem::path& written)>;

// Removes what writes that were killed half-way left in a folder (their temporary files,
// whose processes are gone); what they were replacing is always whole, the old or the new
// contents. Only under the save's lock, so no running editor's file is taken for one.
void remove_stale_temporaries(const std::filesystem::path& folder);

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
