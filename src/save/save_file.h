#pragma once
// Reading a save whole, within a size no real save comes near, and asking whether the game
// has written it since.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/result.h"
#include "base/utf8_path.h"

namespace velgarin {

// Far above any save the game writes; refusing larger files keeps a wrong pick (a disk
// image, a video) from being read into memory whole.
inline constexpr std::uintmax_t kMaxSaveSize = 64u * 1024 * 1024;

Result<Bytes> read_save_file(const std::filesystem::path& path);

// Whether the file holds exactly `contents`, read a piece at a time: a file of another size,
// or one that differs early, is told apart without reading it whole. Nothing when the file
// cannot be read at all.
std::optional<bool> file_holds(const std::filesystem::path& path, ByteView contents);

// Does the file now hold something other than `image` (the game saved over it)? A file that
// cannot be read says no: the write that follows reports why.
bool file_holds_other_than(const std::filesystem::path& path, ByteView image);

}  // namespace velgarin
