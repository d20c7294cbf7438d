#pragma once
// How Marshal values nest, written once for the well-formed check and the document's tree.

#include <optional>

#include "marshal/marshal_cursor.h"

namespace velgarin {

// Walks values as Ruby's Marshal.load nests them, telling a sink where each one starts and
// ends; the cursor checks every piece on the way and throws a MarshalFault at the first
// fault. The well-formed check walks with a sink that keeps nothing, the document's tree
// with one that records a node per value: one walk, so a rule of the format is written once.
//
// A sink provides:
//   static constexpr bool kRecords;             // false: integer arrays are only skipped
//   std::size_t open(type, start);              // a value begins; returns its node
//   void object(node, index);                   // the value is the stream's object `index`
//   void link(node, index);                     // the value is a link to object `index`
//   void integer(node, value);
//   void symbol(node, index, name);             // name: "?" past the named symbols
//   void packed(node);                          // an array of integers, no node per element
//   std::optional<std::size_t> known_integers(node, n);
//                                               // where the array's n elements end, when an
//                                               // earlier walk of the same bytes found them
//                                               // integers
//   void close(node, end);
//   void stream(start);                         // a new stream begins
template <class Sink>
class MarshalWalk {
  public:
    // Deep enough for any real save, shallow enough that hostile input cannot exhaust the
    // stack, even under the sanitizers' larger frames.
    static constexpr int kMaxDepth = 1000;

    MarshalWalk(ByteView bytes, Sink& sink) : in_(bytes), sink_(sink) {}

    // Walks one stream from its version bytes; false once every stream has been read.
    bool stream() {
        if (in_.at_end())
            return false;
        in_.start_stream();
        sink_.stream(in_.stream_start());
        value(0);
        return true;
    }

  private:
    void deep_enough(int depth) const {
        if (depth > kMaxDepth) [[unlikely]]
            in_.fail(in_.at(), Message(marshal_text("marshal.too-deep"), {{"limit", kMaxDepth}}));
    }

    void value(int depth) {
        deep_enough(depth);
        const std::size_t start = in_.at();
        switch (in_.peek()) {
            case ':':
            case ';':
                return symbol(depth);
            case '@': {
                const std::size_t node = sink_.open('@', start);
                sink_.link(node, in_.object_link());
                return sink_.close(node, in_.at());
            }
            default:
                break;
        }
        const std::uint8_t type = in_.type();
        const std::size_t node = sink_.open(type, start);
        body(type, start, node, depth);
        sink_.close(node, in_.at());
    }

    void body(std::uint8_t type, std::size_t start, std::size_t node, int depth) {
        switch (type) {
            case '0':
            case 'T':
            case 'F':
                return;
            case 'i':
                return sink_.integer(node, in_.integer(marshal_part("integer")));
            case 'I':
                if (in_.peek() == 'u')
                    return user_data_with_ivars(depth);
                value(depth + 1);
                return ivars(depth);
            case 'e':
            case 'C':
                symbol(depth);
                return value(depth + 1);
            default:
                break;
        }
        // Everything below is an object of its own that later links may point at.
        sink_.object(node, in_.new_object());
        switch (type) {
            case '"':
                in_.run(marshal_part("string"));
                return;
            case 'f':
                in_.run(marshal_part("float"));
                return;
            case 'c':
                in_.run(marshal_part("class-name"));
                return;
            case 'm':
            case 'M':
                in_.run(marshal_part("module-name"));
                return;
            case 'l':
                in_.bignum();
                return;
            case '/':
                in_.run(marshal_part("regexp"));
                in_.byte(marshal_part("regexp-options"));
                return;
            case '[':
                return elements(node, in_.count(marshal_part("array-length")), depth);
            case '{':
                return values(2 * in_.count(marshal_part("hash-size")), depth);
            case '}':
                values(2 * in_.count(marshal_part("hash-size")), depth);
                return value(depth + 1);
            case 'o':
            case 'S':
                symbol(depth);
                return ivars(depth);
            case 'u':
                symbol(depth);
                in_.run(marshal_part("user-data"));
                return;
            case 'U':
            case 'd':
                symbol(depth);
                return value(depth + 1);
            default:
                in_.fail(start, Message(marshal_text("marshal.unknown-type"), {{"value", type}}));
        }
    }

    // Ruby makes a user-dumped object from its data once the data's instance variables are
    // read: objects among them come first, and a link to the object from inside them points
    // past the objects made so far.
    void user_data_with_ivars(int depth) {
        const std::size_t start = in_.at();
        in_.type();
        const std::size_t node = sink_.open('u', start);
        symbol(depth + 1);
        in_.run(marshal_part("user-data"));
        ivars(depth);
        sink_.object(node, in_.new_object());
        sink_.close(node, in_.at());
    }

    // The large integer arrays of a save pass without a node or a call per element; an
    // array that turns out to hold anything else is walked again, value by value.
    void elements(std::size_t node, std::size_t n, int depth) {
        if (const std::optional<std::size_t> end = sink_.known_integers(node, n)) {
            MarshalCursor::Mark past = in_.mark();
            past.at = *end;
            in_.rewind(past);
            return sink_.packed(node);
        }
        const MarshalCursor::Mark first = in_.mark();
        std::size_t i = in_.skip_integer_elements(n);
        if (i == n)
            return sink_.packed(node);
        if constexpr (Sink::kRecords) {
            in_.rewind(first);
            i = 0;
        }
        for (; i < n; ++i)
            value(depth + 1);
    }

    void values(std::size_t n, int depth) {
        for (std::size_t i = 0; i < n; ++i)
            value(depth + 1);
    }

    // An encoded symbol's instance-variable names are symbols themselves: they nest too.
    void symbol(int depth) {
        deep_enough(depth);
        const std::size_t node = sink_.open(':', in_.at());
        const MarshalCursor::Symbol symbol = in_.symbol();
        if (symbol.encoded)
            ivars(depth + 1);
        sink_.symbol(node, symbol.index, in_.name(symbol.index));
        sink_.close(node, in_.at());
    }

    void ivars(int depth) {
        const std::size_t n = in_.count(marshal_part("ivar-count"));
        for (std::size_t i = 0; i < n; ++i) {
            symbol(depth);
            value(depth + 1);
        }
    }

    MarshalCursor in_;
    Sink& sink_;
};

// Walks every stream of the bytes into the sink: the verdict check_marshal gives.
template <class Sink>
MarshalVerdict walk_streams(ByteView bytes, Sink& sink) {
    MarshalVerdict verdict;
    if (bytes.empty()) {
        verdict.fault = MarshalFault{0, Message(marshal_text("marshal.empty"))};
        return verdict;
    }
    MarshalWalk<Sink> walk(bytes, sink);
    try {
        while (walk.stream())
            ++verdict.streams;
    } catch (const MarshalFault& fault) {
        verdict.fault = fault;
    }
    return verdict;
}

}  // namespace velgarin
