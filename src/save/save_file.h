#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "bytes.h"
#include "result.h"

namespace velgarin {

// Far above any save the game writes; refusing larger files keeps a wrong pick (a disk
// image, a video) from being read into memory whole.
inline constexpr std::uintmax_t kMaxSaveSize = 64u * 1024 * 1024;

// File names travel through the program as UTF-8 text; these turn them into paths and
// back the same way on every system (a plain std::string is the ANSI code page on Windows).
std::filesystem::path path_from_utf8(std::string_view utf8);
std::string utf8_of(const std::filesystem::path& path);

Result<Bytes> read_save_file(const std::filesystem::path& path);

// Does the file now hold something other than `image` (the game saved over it)? A file that
// cannot be read says no: the write that follows reports why.
bool file_holds_other_than(const std::filesystem::path& path, ByteView image);

// What a write does once its new file is whole on the disk, right before the rename that
// puts it in place, given that file's name: a message stops the write, the target as it was.
using BeforeRename = std::function<std::optional<Message>(const std::filesystem::path& written)>;

// Replaces the file's whole contents with `image`, or leaves it exactly as it was: the image
// must be well-formed Marshal, it goes to a temporary file in the same folder that is
// flushed to disk and renamed over the target, keeping the target's permissions. A symbolic
// link stays a link; the file it points at is replaced.
Status write_back(const std::filesystem::path& target, ByteView image);

// An image check_marshal has accepted, so that writing it needs no second check.
class WellFormed {
  public:
    ByteView bytes() const { return bytes_; }

  private:
    explicit WellFormed(ByteView bytes) : bytes_(bytes) {}
    ByteView bytes_;
    friend Result<WellFormed> check_well_formed(ByteView image);
};

// The image, when it is well-formed Marshal; else why not, as a reason to show.
Result<WellFormed> check_well_formed(ByteView image);
Status write_back(const std::filesystem::path& target, const WellFormed& image,
                  const BeforeRename& before_rename = {});

// Removes what writes that were killed half-way left in a folder (their temporary files,
// whose processes are gone); what they were replacing is always whole, the old or the new
// contents. Only under the save's lock, so no running editor's file is taken for one.
void remove_stale_temporaries(const std::filesystem::path& folder);

}  // namespace velgarin
