#pragma once
// The writer of save files, reachable only from the document library: every front end writes
// a save through an edit, whose rules it cannot pass by.

#include <filesystem>

#include "base/bytes.h"
#include "base/result.h"
#include "marshal/marshal_tree.h"
#include "save/replace_file.h"

namespace velgarin {

// An image check_marshal has accepted, so that writing it needs no second check.
class WellFormed {
  public:
    ByteView bytes() const { return bytes_; }

  private:
    explicit WellFormed(ByteView bytes) : bytes_(bytes) {}
    ByteView bytes_;
    friend Result<WellFormed> check_well_formed(ByteView image);
    friend Result<WellFormed> check_well_formed(const MarshalTree& tree);
};

// The image, when it is well-formed Marshal; else why not, as a reason to show.
Result<WellFormed> check_well_formed(ByteView image);
// The same for the image a tree was read from, by the verdict of the walk that read it.
Result<WellFormed> check_well_formed(const MarshalTree& tree);

// Replaces the file's whole contents with `image`, or leaves it exactly as it was: it goes to
// a temporary file in the same folder that is flushed to disk and renamed over the target,
// keeping the target's permissions. A symbolic link stays a link; the file it points at is
// replaced.
Status write_back(const std::filesystem::path& target, const WellFormed& image,
                  const BeforeRename& before_rename = {});

}  // namespace velgarin
