#pragma once
// The byte replacements an edit makes in a save's image, applied together to a copy of it.

#include <optional>
#include <vector>

#include "base/bytes.h"
#include "base/result.h"

namespace velgarin {

// One replacement of a run of image bytes: `length` bytes from offset `at` become `bytes`.
struct Splice {
    std::size_t at;
    std::size_t length;
    Bytes bytes;
};

// Applies every splice to a copy of the image, offsets all counted in the image as it
// is now. Splices may come in any order; runs that overlap or leave the image are refused.
Result<Bytes> apply_splices(ByteView image, std::vector<Splice> splices);

// Where the image apply_splices makes holds the bytes of the image it was made from: each run
// between two splices, moved by what the splices before it added or took away. What is read
// from such bytes once need not be read again (the walk's integer arrays, the comparison's
// strings).
class KeptBytes {
  public:
    KeptBytes(std::size_t image_size, const std::vector<Splice>& splices);
    // Where the new image's bytes [at, end) stood in the image, when no splice touched them.
    std::optional<std::size_t> earlier_at(std::size_t at, std::size_t end) const;

  private:
    struct Run {
        std::size_t from;  // in the new image
        std::size_t to;
        long long moved;  // its offset in the new image less its offset in the image
    };
    std::vector<Run> runs_;
};

}  // namespace velgarin
