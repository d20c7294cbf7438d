#include "marshal_check.h"

#include "codecs.h"
#include "save_messages.h"

namespace velgarin {
namespace {

using What = const MessageText&;

// The name of a part of a value, for the faults that say where a value was cut short.
consteval What part(std::string_view name) {
    constexpr std::string_view prefix = "marshal.part.";
    for (const MessageText& text : kSaveMessages) {
        if (text.id.starts_with(prefix) && text.id.substr(prefix.size()) == name)
            return text;
    }
    throw "no part has this name";
}

// Deep enough for any real save, shallow enough that hostile input cannot exhaust the
// stack, even under the sanitizers' larger frames.
constexpr int kMaxDepth = 1000;

// Thrown at the first fault to unwind the recursive walk; never leaves this file.
struct Fault {
    MarshalFault fault;
};

class StreamWalker {
  public:
    StreamWalker(ByteView bytes, std::size_t start) : bytes_(bytes), at_(start) {}

    // Walks one stream from its version bytes; returns the offset just past it.
    std::size_t walk() {
        expect_version();
        value(0);
        return at_;
    }

  private:
    [[noreturn]] void fail(std::size_t offset, Message reason) const {
        throw Fault{{offset, std::move(reason)}};
    }

    [[noreturn]] void fail(std::size_t offset, What reason,
                           std::vector<MessageArg> args = {}) const {
        fail(offset, Message(reason, std::move(args)));
    }

    std::uint8_t byte(What what) {
        if (at_ >= bytes_.size())
            fail(at_, save_text("marshal.ends-inside"), {{"what", Message(what)}});
        return bytes_[at_++];
    }

    void expect_version() {
        const std::size_t start = at_;
        if (bytes_.size() - at_ < 2)
            fail(start, save_text("marshal.too-short"));
        const std::uint8_t major = byte(part("version"));
        const std::uint8_t minor = byte(part("version"));
        if (major != 4 || minor != 8) {
            fail(start, save_text("marshal.version"),
                 {{"value", std::to_string(major) + "." + std::to_string(minor)}});
        }
    }

    std::int64_t long_value(What what) {
        const std::size_t start = at_;
        const auto decoded = decode_small_int(bytes_.subspan(std::min(at_, bytes_.size())));
        if (!decoded)
            fail(start, save_text("marshal.ends-inside"), {{"what", Message(what)}});
        at_ += decoded->length;
        return decoded->value;
    }

    std::size_t count(What what) {
        const std::size_t start = at_;
        const std::int64_t n = long_value(what);
        if (n < 0)
            fail(start, save_text("marshal.negative"), {{"what", Message(what)}});
        return static_cast<std::size_t>(n);
    }

    void byte_run(What what) {
        const std::size_t start = at_;
        const std::size_t n = count(what);
        if (n > bytes_.size() - at_) {
            fail(start, save_text("marshal.runs-past-end"),
                 {{"what", Message(what)}, {"count", n}});
        }
        at_ += n;
    }

    void symbol(int depth) {
        const std::size_t start = at_;
        const std::uint8_t type = byte(part("a-symbol"));
        switch (type) {
            case ':':
                byte_run(part("symbol"));
                ++symbols_;
                return;
            case ';': {
                const std::size_t index = count(part("symbol-link"));
                if (index >= symbols_) {
                    fail(start, save_text("marshal.symbol-link-past"),
                         {{"value", index}, {"count", symbols_}});
                }
                return;
            }
            case 'I':
                // A symbol with an encoding: the symbol, then its instance variables.
                if (at_ >= bytes_.size() || bytes_[at_] != ':')
                    fail(at_, save_text("marshal.symbol-after-i"));
                symbol(depth);
                ivars(depth);
                return;
            default:
                fail(start, save_text("marshal.expected-symbol"), {{"value", type}});
        }
    }

    void ivars(int depth) {
        const std::size_t n = count(part("ivar-count"));
        for (std::size_t i = 0; i < n; ++i) {
            symbol(depth);
            value(depth + 1);
        }
    }

    void values(std::size_t n, int depth) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!integer_skipped())
                value(depth + 1);
        }
    }

    // The large integer arrays of a save, read without a call per element.
    bool integer_skipped() {
        if (bytes_.size() - at_ < 2 || bytes_[at_] != 'i')
            return false;
        const auto code = static_cast<std::int8_t>(bytes_[at_ + 1]);
        const std::size_t width = code > 4 || code < -4 || code == 0 ? 0 : code > 0 ? code : -code;
        if (bytes_.size() - at_ < 2 + width)
            return false;
        at_ += 2 + width;
        return true;
    }

    void value(int depth) {
        if (depth > kMaxDepth)
            fail(at_, save_text("marshal.too-deep"), {{"limit", kMaxDepth}});
        const std::size_t start = at_;
        const std::uint8_t type = byte(part("value"));
        switch (type) {
            case '0':
            case 'T':
            case 'F':
                return;
            case 'i':
                long_value(part("integer"));
                return;
            case ':':
            case ';':
                --at_;
                symbol(depth);
                return;
            case '@': {
                const std::size_t index = count(part("object-link"));
                if (index >= objects_) {
                    fail(start, save_text("marshal.object-link-past"),
                         {{"value", index}, {"count", objects_}});
                }
                return;
            }
            case 'I':
                value(depth + 1);
                ivars(depth);
                return;
            case 'e':
            case 'C':
                symbol(depth);
                value(depth + 1);
                return;
            default:
                break;
        }
        // Everything below is an object of its own that later links may point at.
        ++objects_;
        switch (type) {
            case '"':
                byte_run(part("string"));
                return;
            case 'f':
                byte_run(part("float"));
                return;
            case 'c':
                byte_run(part("class-name"));
                return;
            case 'm':
                byte_run(part("module-name"));
                return;
            case 'M':
                byte_run(part("module-name"));
                return;
            case 'l':
                bignum(start);
                return;
            case '/':
                byte_run(part("regexp"));
                byte(part("regexp-options"));
                return;
            case '[':
                values(count(part("array-length")), depth);
                return;
            case '{':
                values(2 * count(part("hash-size")), depth);
                return;
            case '}':
                values(2 * count(part("hash-size")), depth);
                value(depth + 1);
                return;
            case 'o':
            case 'S':
                symbol(depth);
                ivars(depth);
                return;
            case 'u':
                symbol(depth);
                byte_run(part("user-data"));
                return;
            case 'U':
            case 'd':
                symbol(depth);
                value(depth + 1);
                return;
            default:
                fail(start, save_text("marshal.unknown-type"), {{"value", type}});
        }
    }

    void bignum(std::size_t start) {
        const std::uint8_t sign = byte(part("bignum"));
        if (sign != '+' && sign != '-')
            fail(start + 1, save_text("marshal.bignum-sign"));
        const std::size_t length_at = at_;
        const std::size_t shorts = count(part("bignum-length"));
        if (shorts > (bytes_.size() - at_) / 2)
            fail(length_at, save_text("marshal.bignum-past-end"));
        at_ += 2 * shorts;
    }

    ByteView bytes_;
    std::size_t at_;
    std::size_t symbols_ = 0;
    std::size_t objects_ = 0;
};

}  // namespace

MarshalVerdict check_marshal(ByteView bytes) {
    MarshalVerdict verdict;
    if (bytes.empty()) {
        verdict.fault = MarshalFault{0, Message(save_text("marshal.empty"))};
        return verdict;
    }
    std::size_t at = 0;
    try {
        while (at < bytes.size()) {
            at = StreamWalker(bytes, at).walk();
            ++verdict.streams;
        }
    } catch (const Fault& fault) {
        verdict.fault = fault.fault;
    }
    return verdict;
}

Message describe(const MarshalFault& fault) {
    return Message(save_text("marshal.fault"),
                   {{"offset", fault.offset}, {"reason", fault.reason}});
}

}  // namespace velgarin
