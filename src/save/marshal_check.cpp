#include "marshal_check.h"

#include "codecs.h"

namespace velgarin {
namespace {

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
    [[noreturn]] void fail(std::size_t offset, std::string reason) const {
        throw Fault{{offset, std::move(reason)}};
    }

    std::uint8_t byte(const char* what) {
        if (at_ >= bytes_.size())
            fail(at_, std::string("file ends inside ") + what);
        return bytes_[at_++];
    }

    void expect_version() {
        const std::size_t start = at_;
        if (bytes_.size() - at_ < 2)
            fail(start, "not a Marshal 4.8 stream (too short for the version)");
        const std::uint8_t major = byte("the version");
        const std::uint8_t minor = byte("the version");
        if (major != 4 || minor != 8) {
            fail(start, "not a Marshal 4.8 stream (version bytes " + std::to_string(major) + "." +
                            std::to_string(minor) + ")");
        }
    }

    std::int64_t long_value(const char* what) {
        const std::size_t start = at_;
        const auto decoded = decode_small_int(bytes_.subspan(std::min(at_, bytes_.size())));
        if (!decoded)
            fail(start, std::string("file ends inside ") + what);
        at_ += decoded->length;
        return decoded->value;
    }

    std::size_t count(const char* what) {
        const std::size_t start = at_;
        const std::int64_t n = long_value(what);
        if (n < 0)
            fail(start, std::string("negative ") + what);
        return static_cast<std::size_t>(n);
    }

    void byte_run(const char* what) {
        const std::size_t start = at_;
        const std::size_t n = count(what);
        if (n > bytes_.size() - at_) {
            fail(start, std::string(what) + " of " + std::to_string(n) +
                            " bytes runs past the end of the file");
        }
        at_ += n;
    }

    void symbol(int depth) {
        const std::size_t start = at_;
        const std::uint8_t type = byte("a symbol");
        switch (type) {
            case ':':
                byte_run("symbol");
                ++symbols_;
                return;
            case ';': {
                const std::size_t index = count("symbol link");
                if (index >= symbols_) {
                    fail(start, "symbol link " + std::to_string(index) + " points past the " +
                                    std::to_string(symbols_) + " symbols seen");
                }
                return;
            }
            case 'I':
                // A symbol with an encoding: the symbol, then its instance variables.
                if (at_ >= bytes_.size() || bytes_[at_] != ':')
                    fail(at_, "expected a symbol after I");
                symbol(depth);
                ivars(depth);
                return;
            default:
                fail(start, "expected a symbol, found type byte " + std::to_string(type));
        }
    }

    void ivars(int depth) {
        const std::size_t n = count("instance variable count");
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
            fail(at_, "values nested deeper than " + std::to_string(kMaxDepth));
        const std::size_t start = at_;
        const std::uint8_t type = byte("a value");
        switch (type) {
            case '0':
            case 'T':
            case 'F':
                return;
            case 'i':
                long_value("an integer");
                return;
            case ':':
            case ';':
                --at_;
                symbol(depth);
                return;
            case '@': {
                const std::size_t index = count("object link");
                if (index >= objects_) {
                    fail(start, "object link " + std::to_string(index) + " points past the " +
                                    std::to_string(objects_) + " objects seen");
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
                byte_run("string");
                return;
            case 'f':
                byte_run("float");
                return;
            case 'c':
                byte_run("class name");
                return;
            case 'm':
                byte_run("module name");
                return;
            case 'M':
                byte_run("module name");
                return;
            case 'l':
                bignum(start);
                return;
            case '/':
                byte_run("regexp");
                byte("the regexp options");
                return;
            case '[':
                values(count("array length"), depth);
                return;
            case '{':
                values(2 * count("hash size"), depth);
                return;
            case '}':
                values(2 * count("hash size"), depth);
                value(depth + 1);
                return;
            case 'o':
            case 'S':
                symbol(depth);
                ivars(depth);
                return;
            case 'u':
                symbol(depth);
                byte_run("user-defined data");
                return;
            case 'U':
            case 'd':
                symbol(depth);
                value(depth + 1);
                return;
            default:
                fail(start, "unknown type byte " + std::to_string(type));
        }
    }

    void bignum(std::size_t start) {
        const std::uint8_t sign = byte("a bignum");
        if (sign != '+' && sign != '-')
            fail(start + 1, "bignum sign is neither + nor -");
        const std::size_t length_at = at_;
        const std::size_t shorts = count("bignum length");
        if (shorts > (bytes_.size() - at_) / 2)
            fail(length_at, "bignum runs past the end of the file");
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
        verdict.fault = MarshalFault{0, "the file is empty"};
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

std::string describe(const MarshalFault& fault) {
    return "offset " + std::to_string(fault.offset) + ": " + fault.reason;
}

}  // namespace velgarin
