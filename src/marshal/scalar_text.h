#pragma once
// A value without values inside it, as the comparison reads it from a tree: enough to tell it
// from another and to show it in a change's line.

#include <cstdint>
#include <string>
#include <string_view>

#include "marshal/marshal_tree.h"
#include "marshal/value_compare.h"

namespace velgarin {

// Whether values of this type byte hold no values the comparison walks into: nil, true,
// false, integers, symbols, links, and the objects made of bytes alone.
bool is_scalar(std::uint8_t type);

struct Scalar {
    std::uint8_t type;      // a symbol link reads as ':'
    Leaf leaf;              // a symbol past the named ones: its number
    ByteView payload;       // a string's bytes, a float's digits, a bignum's digits ...
    std::string_view name;  // a symbol's or a user class's name
    friend bool operator==(const Scalar& a, const Scalar& b) {
        return a.type == b.type && a.leaf == b.leaf && a.name == b.name &&
               std::equal(a.payload.begin(), a.payload.end(), b.payload.begin(), b.payload.end());
    }
};

Scalar scalar_at(const MarshalTree& tree, NodeId node);
// An element of a packed array, which has no node.
Scalar packed_integer(std::int64_t value);

// "300", "\"刘备\"", "0x616263" for bytes that are no UTF-8, ":sym", "nil"; a link reads
// "link to " and the name of the object it stands for.
std::string scalar_text(const Scalar& value, std::string_view linked_object);

}  // namespace velgarin
