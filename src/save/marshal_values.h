#pragma once

#include <string>
#include <vector>

#include "save/bytes.h"
#include "save/result.h"
#include "save/splice.h"

namespace velgarin {

// One leaf value of a save with where it lives: objects are named by class (generals by
// their actor id), so the same value keeps its path when bytes before it shift.
//   "Game_Party @gold" = "300", "Game_Actor(id 23) @params[7]" = "5",
//   "stream 2 / Hash{\"extra\"}.size" = "3"
struct MarshalValue {
    std::string path;
    std::string text;   // nil, 300, "刘备", :sym, -> Game_Actor(id 2), ...
    std::size_t begin;  // 0-based byte range of the value in the file
    std::size_t end;
};

// Every leaf value of every stream, in file order; refused when the file is not well-formed.
Result<std::vector<MarshalValue>> read_values(ByteView bytes);

struct ByteRange {
    std::size_t begin;  // 0-based, like MarshalValue's
    std::size_t end;
};

struct ValueChange {
    std::string path;
    std::string before;               // "(none)" when the path is new
    std::string after;                // "(none)" when the path is gone
    std::optional<ByteRange> old_at;  // where the old value was; empty for a new path
    std::optional<ByteRange> new_at;  // where the new value is; empty for a gone path
};

// The paths whose values differ, in the order of the first list, then the new paths.
std::vector<ValueChange> compare_values(const std::vector<MarshalValue>& before,
                                        const std::vector<MarshalValue>& after);

std::string describe(const ValueChange& change);

// A run of image positions a page may change: [first, past), 1-based like every position.
struct Region {
    Position first;
    Position past;
};

// The first value that `patched` (made from `image` by `splices`) changes outside the
// regions, with what it changed; empty when every change lies inside them.
std::optional<ValueChange> stray_change(const std::vector<ValueChange>& changes,
                                        const std::vector<Splice>& splices,
                                        const std::vector<Region>& regions);

}  // namespace velgarin
