/*
 * Checks that a byte image is a run of complete Marshal streams before other code reads values
 * from it. check_marshal builds one Checker over the whole image and calls stream until the bytes
 * run out, counting the streams that pass. Within a stream, value dispatches on the type byte and
 * recurses through values, symbol and ivars, all of which advance one shared cursor. A fault
 * thrown on the way ends the walk and goes into the verdict.
 */
#include "marshal_check.h"

#include "marshal_cursor.h"

namespace velgarin {
namespace {

// Deep enough for any real save, shallow enough that hostile input cannot exhaust the
// stack, even under the sanitizers' larger frames.
constexpr int kMaxDepth = 1000;

// Walks values as Ruby's Marshal.load nests them; the cursor checks each piece on the way.
class Checker {
  public:
    explicit Checker(ByteView bytes) : in_(bytes) {}

    // Walks one stream from its version bytes; false once every stream has been read.
    bool stream() {
        if (in_.at_end())
            return false;
        in_.start_stream();
        value(0);
        return true;
    }

  private:
    void value(int depth) {
        // The top value has depth 0, so 1001 arrays nested in one another pass, while the
        // innermost of 1002 fails.
        if (depth > kMaxDepth)
            in_.fail(in_.at(), Message(save_text("marshal.too-deep"), {{"limit", kMaxDepth}}));
        const std::size_t start = in_.at();
        switch (in_.peek()) {
            case ':':
            case ';':
                return symbol(depth);
            case '@':
                in_.object_link();
                return;
            default:
                break;
        }
        const std::uint8_t type = in_.type();
        switch (type) {
            case '0':
            case 'T':
            case 'F':
                return;
            case 'i':
                in_.integer(marshal_part("integer"));
                return;
            case 'I':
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
        in_.new_object();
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
                return values(in_.count(marshal_part("array-length")), depth);
            case '{':
                // The size counts pairs, so a hash of 3 entries is walked as 6 values, keys and
                // values alternating.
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
                in_.fail(start, Message(save_text("marshal.unknown-type"), {{"value", type}}));
        }
    }

    void values(std::size_t n, int depth) {
        for (std::size_t i = 0; i < n; ++i) {
            // A non-empty view covers one whole element, which is stepped over without a recursive
            // call; an empty one means the element needs the full walk.
            const ByteView integer = in_.integer_element();
            if (integer.empty())
                value(depth + 1);
            else
                in_.skip(integer);
        }
    }

    void symbol(int depth) {
        if (in_.symbol().encoded)
            ivars(depth);
    }

    void ivars(int depth) {
        const std::size_t n = in_.count(marshal_part("ivar-count"));
        for (std::size_t i = 0; i < n; ++i) {
            symbol(depth);
            value(depth + 1);
        }
    }

    MarshalCursor in_;
};

}  // namespace

MarshalVerdict check_marshal(ByteView bytes) {
    MarshalVerdict verdict;
    // Without this, stream would return false at once and the verdict would hold zero streams and
    // no fault.
    if (bytes.empty()) {
        verdict.fault = MarshalFault{0, Message(save_text("marshal.empty"))};
        return verdict;
    }
    Checker checker(bytes);
    try {
        // Counted only after a stream is read whole: a fault in the third leaves the count at 2.
        while (checker.stream())
            ++verdict.streams;
    } catch (const MarshalFault& fault) {
        verdict.fault = fault;
    }
    return verdict;
}

Message describe(const MarshalFault& fault) {
    return Message(save_text("marshal.fault"),
                   {{"offset", fault.offset}, {"reason", fault.reason}});
}

}  // namespace velgarin
