// Reading a leaf value's parts from the tree's bytes, and the text a change shows it by.
#include "marshal/scalar_text.h"

#include <algorithm>

#include "marshal/codecs.h"

namespace velgarin {

namespace {

// Each byte gives two uppercase digits, high half first, so the byte 10 reads "0A" and an empty
// run gives empty text.
std::string hex_of(ByteView bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

bool is_utf8(ByteView bytes) {
    // The loop steps by whole characters, so the index moves only by the length found; a length of
    // 0 ends it as no UTF-8. An empty run passes, and quoted() then shows it as a bare pair of
    // quotes.
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8_character_at(bytes, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// The view borrows the bytes without copying them, so it must not outlive them.
std::string_view as_text(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string quoted(ByteView bytes) {
    if (!is_utf8(bytes))
        return "0x" + hex_of(bytes);
    return "\"" + std::string(as_text(bytes)) + "\"";
}

// A bignum's digits, stored least significant first, as one reads a number.
std::string bignum_text(const Scalar& value) {
    // Bytes 34 12 in storage order become 12 34 here and read as 0x1234.
    const Bytes big_endian(value.payload.rbegin(), value.payload.rend());
    std::string hex = hex_of(big_endian);
    // Drops leading zeros but keeps the last digit: "0012" becomes "12", while "0000" finds no
    // other digit, gets npos, and the min leaves "0".
    hex.erase(0, std::min(hex.find_first_not_of('0'), hex.size() - 1));
    return std::string(value.leaf.number == '-' ? "-" : "") + "0x" + hex;
}

}  // namespace

bool is_scalar(std::uint8_t type) {
    return std::string_view("0TFi:@\"fl/cmMu").find(static_cast<char>(type)) !=
           std::string_view::npos;
}

// The payload views the tree's bytes, so the result is good only while they stay in place.
Scalar scalar_at(const MarshalTree& tree, NodeId node) {
    const MarshalNode& value = tree[node];
    const ByteView bytes = tree.bytes();
    switch (value.type) {
        case ':':
            // Named symbols compare by name, the others by their number.
            return {':',
                    {LeafKind::other, value.value < 0 ? -1 - value.value : 0},
                    {},
                    tree.symbol_name(node)};
        case '@':
            return {'@', {LeafKind::object_link, value.value}, {}, {}};
        case 'i':
            return {'i', {LeafKind::integer, value.value}, {}, {}};
        case 'l': {
            // 'l', the sign, the count of 16-bit digits, then the digits.
            const std::size_t count_at = value.start + 2U;
            // The count's own code varies in length, so the digits' start has to be worked out
            // from it.
            const std::size_t first = count_at + decode_small_int(bytes.subspan(count_at))->length;
            // The sign byte goes in the leaf, so two bignums with the same digits and opposite
            // signs compare unequal.
            return {'l',
                    {LeafKind::other, bytes[value.start + 1U]},
                    bytes.subspan(first, value.end - first),
                    {}};
        }
        case '/':
            // The options are the node's last byte; held in the leaf, they make a change of
            // options alone count.
            return {
                '/', {LeafKind::other, bytes[value.end - 1U]}, tree.run_at(value.start + 1U), {}};
        case 'u':
            // The class's symbol, then the data; instance variables may follow it.
            return {'u',
                    {LeafKind::other, 0},
                    tree.run_at(tree[node + 1].end),
                    tree.symbol_name(node + 1)};
        case '"':
        case 'f':
        case 'c':
        case 'm':
        case 'M':
            return {value.type, {LeafKind::other, 0}, tree.run_at(value.start + 1U), {}};
        default:  // nil, true, false
            return {value.type, {LeafKind::other, 0}, {}, {}};
    }
}

// Built just as scalar_at builds an 'i' node, so a packed element equals a plain integer of the
// same value.
Scalar packed_integer(std::int64_t value) {
    return {'i', {LeafKind::integer, value}, {}, {}};
}

std::string scalar_text(const Scalar& value, std::string_view linked_object) {
    switch (value.type) {
        case '0':
            return "nil";
        case 'T':
            return "true";
        case 'F':
            return "false";
        case 'i':
            return std::to_string(value.leaf.number);
        case ':':
            return ":" + std::string(value.name);
        case '@':
            return "link to " + std::string(linked_object);
        case '"':
            return quoted(value.payload);
        case 'f':
            // The digits are shown as stored, with no conversion to a number that could round
            // them.
            return std::string(as_text(value.payload));
        case 'l':
            return bignum_text(value);
        case '/':
            return "/" + quoted(value.payload) + "/" + std::to_string(value.leaf.number);
        case 'c':
            return "class " + quoted(value.payload);
        case 'u':
            return std::string(value.name) + " 0x" + hex_of(value.payload);
        // Of the types is_scalar accepts, only 'm' and 'M' come here.
        default:
            return "module " + quoted(value.payload);
    }
}

}  // namespace velgarin
