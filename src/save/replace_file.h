#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "save/bytes.h"
#include "save/message.h"

namespace velgarin {

// The temporary files of a write to `target` are named this, plus six characters.
std::string temporary_prefix(const std::filesystem::path& target);

// Writes the bytes to a new temporary file beside `target`, flushes it to disk and moves
// it over `target` in one step; on failure removes it and says why. One file per system.
std::optional<Message> replace_file_atomically(const std::filesystem::path& target, ByteView bytes);

}  // namespace velgarin
