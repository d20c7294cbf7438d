// The cursor's rarer reads (a stream's version, a symbol's definition, a bignum) and the
// faults it throws, out of line so that the reads every value takes stay small.
#include "marshal/marshal_cursor.h"

#include <string>

namespace velgarin {

// Resets what links refer to, so a symbol or object link reaches back only within its own stream.
// The resets come after the version check, and a Mark taken before this call no longer fits, since
// the names are gone.
void MarshalCursor::start_stream() {
    const std::size_t start = at_;
    if (bytes_.size() - at_ < 2)
        fail(start, Message(marshal_text("marshal.too-short")));
    const std::uint8_t major = byte(marshal_part("version"));
    const std::uint8_t minor = byte(marshal_part("version"));
    if (major != 4 || minor != 8) {
        fail(start, Message(marshal_text("marshal.version"),
                            {{"value", std::to_string(major) + "." + std::to_string(minor)}}));
    }
    stream_start_ = start;
    symbols_ = 0;
    names_.clear();
    objects_ = 0;
}

// A symbol that is not a link: a definition, plain or with an encoding.
MarshalCursor::Symbol MarshalCursor::defined(std::uint8_t type, std::size_t start) {
    // symbol() has already read the type byte, so at_ stands just past it and start on it.
    const bool encoded = type == 'I';
    if (encoded) {
        if (at_ == bytes_.size() || bytes_[at_] != ':')
            fail(at_, Message(marshal_text("marshal.symbol-after-i")));
        ++at_;
    } else if (type != ':') {
        fail(start, Message(marshal_text("marshal.expected-symbol"), {{"value", type}}));
    }
    // Names are kept without gaps: once one symbol goes unnamed, the size test leaves all later
    // ones in the stream unnamed too, so names_[i] belongs to symbol i.
    const std::size_t index = symbols_++;
    // Names lie where a 32-bit offset reaches, as in any save (64 MiB at most).
    if (index == names_.size() && index < kNamedSymbols && at_ <= UINT32_MAX)
        names_.push_back(static_cast<std::uint32_t>(at_));
    // Moves past the length code and name; the offset kept above points at the code, which name()
    // decodes again.
    run(marshal_part("symbol"));
    return {index, encoded};
}

MarshalCursor::Bignum MarshalCursor::bignum() {
    const std::size_t sign_at = at_;
    const std::uint8_t sign = byte(marshal_part("bignum"));
    if (sign != '+' && sign != '-')
        fail(sign_at, Message(marshal_text("marshal.bignum-sign")));
    const std::size_t length_at = at_;
    const std::size_t shorts = count(marshal_part("bignum-length"));
    // Halving the remainder avoids doubling an unchecked count: with 5 bytes left, 2 shorts fit
    // and 3 are refused.
    if (shorts > (bytes_.size() - at_) / 2)
        fail(length_at, Message(marshal_text("marshal.bignum-past-end")));
    // A view into the image, not a copy.
    const ByteView digits = bytes_.subspan(at_, 2 * shorts);
    at_ += digits.size();
    return {sign, digits};
}

void MarshalCursor::fail(std::size_t offset, Message reason) const {
    throw MarshalFault{offset, std::move(reason)};
}

// integer() advances only after a whole code, so a code cut short is reported at its first byte.
void MarshalCursor::ends_inside(MarshalPart what) const {
    fail(at_, Message(marshal_text("marshal.ends-inside"), {{"what", Message(what)}}));
}

// A length code of FA, for example, reads as -1 and ends here.
void MarshalCursor::negative(std::size_t start, MarshalPart what) const {
    fail(start, Message(marshal_text("marshal.negative"), {{"what", Message(what)}}));
}

// Indexes count from 0: after 3 symbols, a link to 2 is good and one to 3 fails.
void MarshalCursor::symbol_link_past(std::size_t start, std::size_t index) const {
    fail(start, Message(marshal_text("marshal.symbol-link-past"),
                        {{"value", index}, {"count", symbols_}}));
}

void MarshalCursor::object_link_past(std::size_t start, std::size_t index) const {
    fail(start, Message(marshal_text("marshal.object-link-past"),
                        {{"value", index}, {"count", objects_}}));
}

void MarshalCursor::runs_past_end(std::size_t start, MarshalPart what, std::size_t count) const {
    fail(start, Message(marshal_text("marshal.runs-past-end"),
                        {{"what", Message(what)}, {"count", count}}));
}

}  // namespace velgarin
