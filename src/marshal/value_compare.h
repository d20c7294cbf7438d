#pragma once
// Two images compared value by value as Ruby reads them: how a save proves it changes only what
// its edit meant, and how `diff` says what differs.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "marshal/marshal_tree.h"

namespace velgarin {

// Which value of the image as it was read a change concerns: the value at `at` itself, the
// length of the array or hash at `at`, or element `part` of it (a hash's entry i has its
// key at part 2i and its value at 2i + 1). Pages state their edits with the same keys.
inline constexpr std::size_t kItself = static_cast<std::size_t>(-1);
inline constexpr std::size_t kLength = static_cast<std::size_t>(-2);

struct ValueKey {
    std::size_t at;  // 0-based offset of the value's type byte, or of its array or hash
    std::size_t part;
    friend auto operator<=>(const ValueKey&, const ValueKey&) = default;
};

// A value as far as an edit can mean it: an integer, a link to object n, or something else.
enum class LeafKind : std::uint8_t { absent, integer, object_link, other };
struct Leaf {
    LeafKind kind = LeafKind::absent;
    std::int64_t number = 0;
    friend bool operator==(const Leaf&, const Leaf&) = default;
};

struct ValueChange {
    std::string path;    // "Game_Party @gold", "Game_Actor(id 3) @params[2]", "stream 2 / [0]"
    std::string before;  // "(none)" when the value is new
    std::string after;   // "(none)" when it is gone
    std::optional<ValueKey> key;  // empty for a value inside one that is new or gone
    Leaf now;
};

std::string describe(const ValueChange& change);

// Walks the trees of two images side by side, value by value, as Ruby's Marshal.load reads
// them (a value stored in another form is no change), and calls `on_change` for every leaf
// value that differs, in file order, until it returns false. Objects are named by class,
// generals by their actor id, so a value keeps its path when bytes before it shift; a link
// names the object its tree resolves it to. Both trees must be of well-formed images. No
// text is made for equal values, and runs stored in the same bytes on both sides (strings,
// integer arrays) are compared as bytes. When `after` was made from `before` by splices,
// `kept` says where it holds before's bytes: a value read from them that depends on nothing
// read before it is the same without a look at its bytes.
void compare_images(const MarshalTree& before, const MarshalTree& after,
                    const std::function<bool(const ValueChange&)>& on_change,
                    const KeptBytes* kept = nullptr);

}  // namespace velgarin
