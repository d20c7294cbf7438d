#pragma once
// Bringing a kept version of a save back: the one way besides an edit that a save is written.

#include <cstddef>
#include <filesystem>

#include "base/bytes.h"
#include "base/result.h"

namespace velgarin {

// Writes version n (1 is the newest) back over the save with the safe write of every save,
// after keeping what the save holds now as a version itself, so that a restore can be
// undone by another; a save that was deleted is made again. A version that is not kept,
// or not a save, changes nothing. Gives what it wrote.
Result<Bytes> restore_version(const std::filesystem::path& save, std::size_t n);

}  // namespace velgarin
