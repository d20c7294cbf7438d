#pragma once
// The pieces values are made of (type bytes, integers, runs, symbols, links), each read
// checked so that a fault is reported at its own byte.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "marshal/codecs.h"
#include "marshal/marshal_check.h"
#include "marshal/marshal_messages.h"

namespace velgarin {

using MarshalPart = const MessageText&;

// The name of a part of a value, for the faults that say where a value was cut short.
consteval MarshalPart marshal_part(std::string_view name) {
    constexpr std::string_view prefix = "marshal.part.";
    for (const MessageText& text : kMarshalMessages) {
        if (text.id.starts_with(prefix) && text.id.substr(prefix.size()) == name)
            return text;
    }
    throw "no part has this name";
}

// Whether a value of this type byte is an object of its own, one that later links may point
// at; integers, symbols, nil, true and false are not.
inline bool makes_object(std::uint8_t type) {
    return std::string_view("\"fl/cmM[{}oSuUd").find(static_cast<char>(type)) !=
           std::string_view::npos;
}

// Reads one or more consecutive Marshal 4.8 streams piece by piece, keeping what later pieces
// refer back to: the current stream's symbols (where each one's name lies) and how many
// objects it has made. Every read checks its bytes and throws a MarshalFault at the first
// fault, with the offset and reason check_marshal reports. How values nest is the caller's
// business: this reads the pieces they are made of.
class MarshalCursor {
  public:
    // Past this many symbols in one stream, symbols are counted but not named, so that a
    // hostile file of nothing but symbols stays within memory. No real save comes close.
    static constexpr std::size_t kNamedSymbols = std::size_t{1} << 22;

    struct Symbol {
        std::size_t index;  // in its stream, as links name it
        bool encoded;       // the 'I' form: its instance variables follow, for the caller
    };
    struct Bignum {
        std::uint8_t sign;  // '+' or '-'
        ByteView digits;    // least significant first
    };
    // Where the cursor stands and what it has counted, to read ahead and come back.
    struct Mark {
        std::size_t at;
        std::size_t symbols;
        std::size_t objects;
    };

    explicit MarshalCursor(ByteView bytes, std::size_t at = 0) : bytes_(bytes), at_(at) {}

    ByteView bytes() const { return bytes_; }
    std::size_t at() const { return at_; }
    bool at_end() const { return at_ == bytes_.size(); }
    std::size_t stream_start() const { return stream_start_; }
    std::size_t objects() const { return objects_; }

    Mark mark() const { return {at_, symbols_, objects_}; }
    void rewind(const Mark& mark) {
        at_ = mark.at;
        symbols_ = mark.symbols;
        names_.resize(std::min(names_.size(), mark.symbols));
        objects_ = mark.objects;
    }

    // The version bytes: a new stream, with no symbols or objects yet.
    void start_stream();

    // Every value of a save passes through the reads below: their faults are marked unlikely
    // to keep the walk as tight as an unchecked one.

    // A value's type byte, left where it is or read.
    std::uint8_t peek() const {
        if (at_ == bytes_.size()) [[unlikely]]
            ends_inside(marshal_part("value"));
        return bytes_[at_];
    }
    std::uint8_t type() { return byte(marshal_part("value")); }

    std::uint8_t byte(MarshalPart what) {
        if (at_ == bytes_.size()) [[unlikely]]
            ends_inside(what);
        return bytes_[at_++];
    }

    // The Marshal long: an integer's value, a length, a count or a link.
    std::int64_t integer(MarshalPart what) {
        const auto code = decode_small_int(bytes_.subspan(at_));
        if (!code) [[unlikely]]
            ends_inside(what);
        at_ += code->length;
        return code->value;
    }

    std::size_t count(MarshalPart what) {
        const std::size_t start = at_;
        const std::int64_t n = integer(what);
        if (n < 0) [[unlikely]]
            negative(start, what);
        return static_cast<std::size_t>(n);
    }

    // A count, then that many bytes: a string, a float's digits, a name ...
    ByteView run(MarshalPart what) {
        const std::size_t start = at_;
        const std::size_t n = count(what);
        if (n > bytes_.size() - at_) [[unlikely]]
            runs_past_end(start, what, n);
        const ByteView run = bytes_.subspan(at_, n);
        at_ += n;
        return run;
    }

    // A symbol from its type byte: a definition (':'), a link to one defined earlier in the
    // stream (';'), or a definition with an encoding ('I' ':').
    Symbol symbol() {
        const std::size_t start = at_;
        const std::uint8_t type = byte(marshal_part("a-symbol"));
        if (type != ';')
            return defined(type, start);
        const std::size_t index = count(marshal_part("symbol-link"));
        if (index >= symbols_) [[unlikely]]
            symbol_link_past(start, index);
        return {index, false};
    }

    // "?" for a symbol counted but not named.
    std::string_view name(std::size_t symbol) const {
        if (!named(symbol))
            return "?";
        // The definition was checked when it was read.
        const ByteView code = bytes_.subspan(names_[symbol]);
        const auto length = decode_small_int(code);
        const ByteView name = code.subspan(length->length, static_cast<std::size_t>(length->value));
        return {reinterpret_cast<const char*>(name.data()), name.size()};
    }
    bool named(std::size_t symbol) const { return symbol < names_.size(); }

    // An object link from its '@' type byte: the index of an object made earlier in the stream.
    std::size_t object_link() {
        const std::size_t start = at_;
        type();
        const std::size_t index = count(marshal_part("object-link"));
        if (index >= objects_) [[unlikely]]
            object_link_past(start, index);
        return index;
    }
    // Counts an object made by the value whose type byte was just read; returns its index.
    std::size_t new_object() { return objects_++; }

    // A bignum, after its 'l' type byte: its sign and digits.
    Bignum bignum();

    // The large integer arrays of a save pass without a call per element: passes over up to
    // `n` integer elements ('i' and a whole code) at the cursor, and says how many.
    std::size_t skip_integer_elements(std::size_t n) {
        const std::uint8_t* const end = bytes_.data() + bytes_.size();
        const std::uint8_t* at = bytes_.data() + at_;
        std::size_t skipped = 0;
        for (; skipped < n && end - at >= 2 && at[0] == 'i'; ++skipped) {
            const std::size_t length = 1 + small_int_length(at[1]);
            if (static_cast<std::size_t>(end - at) < length)
                break;
            at += length;
        }
        at_ = static_cast<std::size_t>(at - bytes_.data());
        return skipped;
    }

    [[noreturn]] void fail(std::size_t offset, Message reason) const;

  private:
    [[noreturn]] void ends_inside(MarshalPart what) const;
    [[noreturn]] void negative(std::size_t start, MarshalPart what) const;
    [[noreturn]] void runs_past_end(std::size_t start, MarshalPart what, std::size_t count) const;
    [[noreturn]] void symbol_link_past(std::size_t start, std::size_t index) const;
    [[noreturn]] void object_link_past(std::size_t start, std::size_t index) const;
    Symbol defined(std::uint8_t type, std::size_t start);

    ByteView bytes_;
    std::size_t at_;
    std::size_t stream_start_ = 0;
    std::size_t symbols_ = 0;
    std::vector<std::uint32_t> names_;  // where each named symbol's length code stands
    std::size_t objects_ = 0;
};

}  // namespace velgarin
