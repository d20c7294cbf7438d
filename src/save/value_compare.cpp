/*
 * Walks two Ruby Marshal images side by side and hands each difference to a callback as a path,
 * the old and new text and a key into the old image. A cursor per image tracks the position and
 * the symbol and object numbering of its stream. The comparer recurses through both cursors
 * together, with a null cursor standing for a side that lacks the value, and a stack of frames
 * from which a path is built only when a change is reported. Both cursors must be moved past a
 * value even when nothing is reported, since the next value starts where the last one ended. Links
 * are named by a second, silent walk from the start of the stream. The images must be well formed,
 * because the cursors read without bounds checks.
 */
#include "save/value_compare.h"

#include <unordered_map>
#include <vector>

#include "save/codecs.h"

namespace velgarin {

namespace {

// Naming a link's target walks its stream again; past this many, a link names its number.
constexpr std::size_t kNamedLinks = 64;
// Symbols whose names are kept, per stream: far more than any save holds, few enough that
// a hostile file of nothing but symbols stays within memory. Past them, symbols compare by
// their number and show as "?".
constexpr std::size_t kStoredSymbols = std::size_t{1} << 22;

// A symbol as read: its name when kept, and its number in the stream.
struct SymbolRef {
    std::string_view name;
    std::size_t index;
    // The same symbol may carry different numbers in the two images, so kept names decide. A kept
    // and an unkept symbol come out different, because one number lies below the limit and the
    // other does not.
    friend bool operator==(const SymbolRef& a, const SymbolRef& b) {
        const bool named = a.index < kStoredSymbols && b.index < kStoredSymbols;
        return named ? a.name == b.name : a.index == b.index;
    }
};

std::string hex_of(ByteView bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so one continuation byte must
// follow, and each of those has 2 in its top two bits. A sequence cut off by the end fails; empty
// input passes, so an empty string shows as "".
bool is_utf8(ByteView bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::uint8_t lead = bytes[i];
        const std::size_t length = lead < 0x80         ? 1
                                   : (lead >> 5) == 6  ? 2
                                   : (lead >> 4) == 14 ? 3
                                   : (lead >> 3) == 30 ? 4
                                                       : 0;
        if (length == 0 || i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] >> 6) != 2)
                return false;
        }
        i += length;
    }
    return true;
}

std::string_view as_text(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Bytes that are not text are shown as hex, so that a report never carries raw binary from a
// string.
std::string quoted(ByteView bytes) {
    if (!is_utf8(bytes))
        return "0x" + hex_of(bytes);
    return "\"" + std::string(as_text(bytes)) + "\"";
}

// The class an object of this type byte is named by when it has no class symbol.
std::string_view builtin_class(std::uint8_t type) {
    switch (type) {
        case '"':
            return "String";
        case 'f':
            return "Float";
        case '[':
            return "Array";
        case '{':
        case '}':
            return "Hash";
        case 'l':
            return "l";
        case '/':
            return "/";
        case 'c':
            return "c";
        case 'm':
            return "m";
        default:
            return "M";
    }
}

// These are the types read_scalar consumes whole, with no further value to walk inside them. That
// includes 'u', whose content is a plain run of bytes after the class name.
bool is_scalar(std::uint8_t type) {
    return std::string_view("0TFi:;@\"fl/cmMu").find(static_cast<char>(type)) !=
           std::string_view::npos;
}

// These types take a number in the stream's object table, which '@' links refer to. Integers,
// symbols, nil, true, false, links and the 'I', 'e' and 'C' wrappers take none. A type wrongly
// added or left out would shift every later number, and links would be named after the wrong
// object.
bool makes_object(std::uint8_t type) {
    return std::string_view("\"fl/cmM[{}oSuUd").find(static_cast<char>(type)) !=
           std::string_view::npos;
}

// One image as far as it has been read: where, and the symbols and objects of its stream.
struct Cursor {
    // A view only: names and payloads handed out point into it, so the image must outlive the
    // cursor and what was read from it.
    ByteView bytes;
    std::size_t at = 0;
    // Kept so that name_object can walk the current stream again from its header.
    std::size_t stream_start = 0;
    int stream = 0;
    std::vector<std::uint32_t> symbols{};  // where each kept symbol's length code stands
    // Counts every symbol, including those past the kept ones, so that numbers go on matching the
    // stream.
    std::size_t symbol_count = 0;
    // The number the next object will get; the object just created has this minus one.
    std::size_t objects = 0;
    // Objects without an actor id seen so far, by class: "Game_Filler#3" is the third.
    std::unordered_map<std::string_view, std::uint32_t> unnamed{};

    std::uint8_t peek() const { return bytes[at]; }
    std::uint8_t byte() { return bytes[at++]; }
    std::int64_t integer() {
        const auto code = decode_small_int(bytes.subspan(at));
        at += code->length;
        return code->value;
    }
    // The length must be read first, as it also moves the position to the first byte of the run.
    ByteView run() {
        const auto n = static_cast<std::size_t>(integer());
        const ByteView run = bytes.subspan(at, n);
        at += n;
        return run;
    }
    // Only the offset of a symbol is stored, so its length is decoded again here and the name is a
    // view into the image. The number is returned even with "?", since that is what unkept symbols
    // compare by.
    SymbolRef symbol_at(std::size_t index) const {
        if (index >= symbols.size())
            return {"?", index};
        const ByteView code = bytes.subspan(symbols[index]);
        const auto n = decode_small_int(code);
        return {as_text(code.subspan(n->length, static_cast<std::size_t>(n->value))), index};
    }
    bool starts_stream() const { return at < bytes.size(); }
    // Skips the two version bytes and forgets all numbering, because symbol and object numbers
    // begin at zero again in each stream.
    void start_stream() {
        stream_start = at;
        ++stream;
        at += 2;
        symbols.clear();
        symbol_count = 0;
        objects = 0;
        unnamed.clear();
    }
};

// One scalar as read: enough to compare it with another and to show it.
struct Scalar {
    std::uint8_t type;  // ';' reads as ':'
    // Carries the integer or the link's object number, and otherwise what the payload leaves out:
    // a bignum's sign, a regexp's options, or the number of a symbol whose name is not kept.
    Leaf leaf;
    ByteView payload;       // a string's bytes, a float's digits, a bignum's digits ...
    std::string_view name;  // a symbol's or a user class's name
    friend bool operator==(const Scalar& a, const Scalar& b) {
        return a.type == b.type && a.leaf == b.leaf && a.name == b.name &&
               std::equal(a.payload.begin(), a.payload.end(), b.payload.begin(), b.payload.end());
    }
};

// One step on the way from the root to the value being read. It holds the raw parts of a path, so
// that unchanged values cost no text.
struct Frame {
    enum class Kind : std::uint8_t { object, element, hash_key, hash_value, ivar, text };
    Kind kind;
    std::string_view text;                   // object: its class; ivar: its name
    std::size_t index = 0;                   // element and entry number; object: its "#n"
    std::optional<std::size_t> container{};  // the array or hash in the old image, if there
    Cursor* side = nullptr;                  // hash entries: where their key was read
    // Offset of the key in that side's image. The key is read again from here only if a change
    // below the entry is reported.
    std::size_t key_at = 0;
    std::string label{};  // object: its actor id, once read; text: "(Class)", ".default"
};

// Stops a walk once the caller has seen enough, or once a looked-for object is named.
struct Stop {};

class Comparer {
  public:
    using Report = std::function<bool(const ValueChange&)>;

    // The report may be null only for a comparer that is silent before its first walk, as in
    // name_object.
    Comparer(const Report* report) : report_(report) {}

    // Reads one value from each side present; a side missing means the value is new or gone.
    void value(Cursor* a, Cursor* b) {
        // Values of different kinds are not matched. A nil that became the integer 5 gives two
        // changes, "nil -> (none)" and "(none) -> 5", and each cursor still ends after its own
        // value.
        if (a && b && kind_of(a->peek()) != kind_of(b->peek())) {
            value(a, nullptr);
            value(nullptr, b);
            return;
        }
        // At least one side must be present; when both are, they are of one kind here, so either
        // type byte will do.
        const std::uint8_t type = (a ? a : b)->peek();
        if (is_scalar(type))
            return scalar(a, b);
        // Taken before the type byte is consumed, so that keys point at the start of the container
        // itself.
        const std::optional<std::size_t> old_at = a ? std::optional(a->at) : std::nullopt;
        for (Cursor* side : {a, b}) {
            if (side) {
                // The object is counted before its content is read, because a container's number
                // precedes those of the objects inside it.
                side->byte();
                if (makes_object(type))
                    created(*side, type);
            }
        }
        switch (type) {
            case 'I':
                // The wrapped value adds no frame, so a string with an encoding keeps the path of
                // its place, and its instance variables follow directly after it.
                value(a, b);
                return ivars(a, b);
            case '[':
                return array(a, b, old_at);
            case '{':
            case '}':
                hash(a, b, old_at);
                if (type == '}')
                    nested({Frame::Kind::text, {}, 0, {}, nullptr, 0, ".default"}, a, b);
                return;
            case 'o':
            case 'S':
                return object(a, b);
            default:  // 'e', 'C', 'U', 'd': a module or class, then the value it wraps
                return wrapped(a, b, type);
        }
    }

    // Names object `index` of the side's current stream, as a link to it is shown.
    std::string name_object(const Cursor& side, std::size_t index) {
        // The first 64 calls search and later ones answer with the number alone, as each search
        // may walk the whole stream.
        if (named_links_++ >= kNamedLinks)
            return "object #" + std::to_string(index);
        Cursor fresh{side.bytes, side.stream_start};
        fresh.start_stream();
        Comparer finder(nullptr);
        // Silence is what lets the finder do without a report; it also keeps it from naming links
        // itself and so starting further searches.
        finder.silent_ = true;
        finder.wanted_ = index;
        // The answer when the search ends without a name, as it does for objects of type 'u', 'U'
        // and 'd', which are counted but never named.
        finder.found_ = "object #" + std::to_string(index);
        try {
            finder.value(&fresh, nullptr);
        } catch (const Stop&) {
        }
        return finder.found_;
    }

    void set_stream(int stream) { stream_ = stream; }

  private:
    // A symbol is written in full the first time and as a back reference later, so the two forms
    // must count as one kind.
    static std::uint8_t kind_of(std::uint8_t type) { return type == ';' ? ':' : type; }

    // A new object of this type: counted, and when it is the one looked for, named.
    void created(Cursor& side, std::uint8_t type) {
        const std::size_t index = side.objects++;
        // The number is used up in any case; only the naming is skipped. An 'o' or 'S' is named in
        // object_body instead, once its class and id have been read.
        if (!wanted_ || type == 'o' || type == 'S' || type == 'u' || type == 'U' || type == 'd')
            return;
        const std::string_view cls = builtin_class(type);
        const std::uint32_t n = ++side.unnamed[cls];
        if (index == *wanted_) {
            found_ = object_name(cls, "", n);
            throw Stop{};
        }
    }

    // With an id the number is ignored: "Game_Actor(id 3)". Without one, the first of a class is
    // plain "Hash" and the second "Hash#2".
    static std::string object_name(std::string_view cls, const std::string& id, std::uint32_t n) {
        if (!id.empty())
            return std::string(cls) + "(id " + id + ")";
        return std::string(cls) + (n > 1 ? "#" + std::to_string(n) : "");
    }

    SymbolRef symbol_ref(Cursor& side) {
        const std::uint8_t type = side.byte();
        if (type == ';')
            return side.symbol_at(static_cast<std::size_t>(side.integer()));
        if (type == 'I') {
            const SymbolRef symbol = symbol_ref(side);
            // A symbol with an encoding brings instance variables of its own. They are no change
            // to report, but must be read to move the cursor and to number the symbols in them.
            silently([&] { ivars(&side, nullptr); });
            return symbol;
        }
        const std::size_t index = side.symbol_count++;
        if (index < kStoredSymbols)
            side.symbols.push_back(static_cast<std::uint32_t>(side.at));
        side.run();
        return side.symbol_at(index);
    }

    std::string_view symbol(Cursor& side) { return symbol_ref(side).name; }

    template <class F>
    void silently(F&& walk) {
        const bool was = silent_;
        silent_ = true;
        walk();
        // The earlier state is put back, not plain false, so that a silent walk inside a silent
        // walk does not switch reporting on.
        silent_ = was;
    }

    Scalar read_scalar(Cursor& side) {
        const std::uint8_t type = side.peek();
        if (type == ':' || type == ';') {
            const SymbolRef symbol = symbol_ref(side);
            const bool kept = symbol.index < kStoredSymbols;
            // For a kept symbol the number is set to 0, so that one name stored as number 3 in one
            // image and 7 in the other still compares equal. An unkept symbol has only its number
            // to tell it by.
            return {':',
                    {LeafKind::other, kept ? 0 : static_cast<std::int64_t>(symbol.index)},
                    {},
                    symbol.name};
        }
        side.byte();
        if (makes_object(type))
            created(side, type);
        switch (type) {
            case 'i':
                return {type, {LeafKind::integer, side.integer()}, {}, {}};
            case '@':
                return {type, {LeafKind::object_link, side.integer()}, {}, {}};
            case 'l': {
                const std::uint8_t sign = side.byte();
                // The length counts 16-bit units, so 3 means six bytes of digits.
                const auto shorts = static_cast<std::size_t>(side.integer());
                const ByteView digits = side.bytes.subspan(side.at, 2 * shorts);
                side.at += 2 * shorts;
                return {type, {LeafKind::other, sign}, digits, {}};
            }
            case '/': {
                // The source has to be read before the options byte, which follows it in the
                // stream.
                const ByteView source = side.run();
                return {type, {LeafKind::other, side.byte()}, source, {}};
            }
            case 'u': {
                const std::string_view cls = symbol(side);
                return {type, {LeafKind::other, 0}, side.run(), cls};
            }
            case '"':
            case 'f':
            case 'c':
            case 'm':
            case 'M':
                return {type, {LeafKind::other, 0}, side.run(), {}};
            default:  // nil, true, false
                return {type, {LeafKind::other, 0}, {}, {}};
        }
    }

    // The side matters for links only: their number has a meaning just in the stream that cursor
    // is in, so the text must be made before the cursor starts another stream.
    std::string text_of(const Scalar& value, const Cursor& side) {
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
                return "link to " + name_object(side, static_cast<std::size_t>(value.leaf.number));
            case '"':
                return quoted(value.payload);
            case 'f':
                return std::string(as_text(value.payload));
            case 'l': {
                // Stored least significant first; shown as one reads a number.
                const Bytes big_endian(value.payload.rbegin(), value.payload.rend());
                std::string hex = hex_of(big_endian);
                // Drops leading zeros but keeps one digit. "000100000001" loses three and becomes
                // "100000001"; for all zeros the search finds nothing, and the minimum leaves the
                // last "0".
                hex.erase(0, std::min(hex.find_first_not_of('0'), hex.size() - 1));
                return std::string(value.leaf.number == '-' ? "-" : "") + "0x" + hex;
            }
            case '/':
                return "/" + quoted(value.payload) + "/" + std::to_string(value.leaf.number);
            case 'c':
                return "class " + quoted(value.payload);
            case 'u':
                return std::string(value.name) + " 0x" + hex_of(value.payload);
            default:
                return "module " + quoted(value.payload);
        }
    }

    void scalar(Cursor* a, Cursor* b) {
        const std::size_t old_at = a ? a->at : 0;
        // Both sides are read before anything is decided, since the cursors have to move on even
        // when the walk is silent or the values are equal.
        const std::optional<Scalar> before = a ? std::optional(read_scalar(*a)) : std::nullopt;
        const std::optional<Scalar> after = b ? std::optional(read_scalar(*b)) : std::nullopt;
        if (silent_ || (before && after && *before == *after))
            return;
        report(a ? std::optional(old_at) : std::nullopt, before ? text_of(*before, *a) : "(none)",
               after ? text_of(*after, *b) : "(none)", after ? after->leaf : Leaf{});
    }

    void report(std::optional<std::size_t> old_at, std::string before, std::string after, Leaf now,
                std::size_t part = kItself) {
        std::optional<ValueKey> key;
        const Frame* top = frames_.empty() ? nullptr : &frames_.back();
        const bool element =
            top && part == kItself &&
            (top->kind == Frame::Kind::element || top->kind == Frame::Kind::hash_key ||
             top->kind == Frame::Kind::hash_value);
        // Elements and hash entries are addressed by their container's offset and a slot, which
        // also works for an entry the old image does not have. In a hash, entry 2 has its key in
        // slot 4 and its value in slot 5. A container that is new gets no key.
        if (element) {
            if (top->container) {
                const std::size_t n = top->kind == Frame::Kind::element    ? top->index
                                      : top->kind == Frame::Kind::hash_key ? 2 * top->index
                                                                           : 2 * top->index + 1;
                key = ValueKey{*top->container, n};
            }
        } else if (old_at) {
            // Other values are addressed by their own offset in the old image; a value that is new
            // there has none and is reported without a key.
            key = ValueKey{*old_at, part};
        }
        const ValueChange change{path(part == kLength ? ".size" : ""), std::move(before),
                                 std::move(after), key, now};
        // A callback that returns false ends the whole comparison; the exception unwinds the
        // recursion to compare_images.
        if (!(*report_)(change))
            throw Stop{};
    }

    std::string path(std::string_view last) {
        std::size_t from = 0;
        // The path starts at the innermost object, not at the root, which keeps it short:
        // "Game_Actor(id 3) @skills[2]". With no object on the stack it starts at the first frame.
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            if (frames_[i].kind == Frame::Kind::object)
                from = i;
        }
        std::string text = stream_ > 1 ? "stream " + std::to_string(stream_) + " / " : "";
        for (std::size_t i = from; i < frames_.size(); ++i) {
            const Frame& frame = frames_[i];
            switch (frame.kind) {
                case Frame::Kind::object:
                    if (i == from)
                        text += object_name(frame.text, frame.label,
                                            static_cast<std::uint32_t>(frame.index));
                    break;
                case Frame::Kind::element:
                    text += "[" + std::to_string(frame.index) + "]";
                    break;
                case Frame::Kind::hash_key:
                    text += "{#" + std::to_string(frame.index) + "}";
                    break;
                case Frame::Kind::hash_value:
                    text += "{" + key_text(*frame.side, frame.key_at) + "}";
                    break;
                case Frame::Kind::ivar:
                    text += " " + std::string(frame.text);
                    break;
                case Frame::Kind::text:
                    text += frame.label;
                    break;
            }
        }
        return text + std::string(last);
    }

    // A hash key as its entry's path shows it, read again where it stands.
    std::string key_text(Cursor& side, std::size_t at) {
        // Reading the key a second time numbers its symbols and objects again, so the position and
        // all three counts are put back at the end. Otherwise every later symbol reference and
        // link on this side would be off.
        const std::size_t was_at = side.at;
        const std::size_t symbols = side.symbols.size();
        const std::size_t symbol_count = side.symbol_count;
        const std::size_t objects = side.objects;
        side.at = at;
        std::uint8_t type = side.peek();
        // The key is shown without its encoding, so the wrapper byte is stepped over and the
        // instance variables are left unread.
        if (type == 'I') {
            side.byte();
            type = side.peek();
        }
        std::string text;
        if (is_scalar(type)) {
            const bool was = silent_;
            silent_ = true;
            text = text_of(read_scalar(side), side);
            silent_ = was;
        } else if (type == '[' || type == '{' || type == '}') {
            side.byte();
            // A container used as a key is shown by its size alone: an array of three is "[3]", a
            // hash of two "{2}".
            text = (type == '[' ? "[" : "{") + std::to_string(side.integer()) +
                   (type == '[' ? "]" : "}");
        } else {
            side.byte();
            text = std::string(symbol(side));
        }
        side.at = was_at;
        side.symbols.resize(symbols);
        side.symbol_count = symbol_count;
        side.objects = objects;
        return text;
    }

    // The frame is on the stack just while its value is walked. A Stop skips the pop, which does
    // no harm because that comparer does not walk again.
    void nested(Frame frame, Cursor* a, Cursor* b) {
        frames_.push_back(std::move(frame));
        value(a, b);
        frames_.pop_back();
    }

    // A length; its change is reported as the ".size" of the array or hash.
    std::size_t length(Cursor* a, Cursor* b, std::optional<std::size_t> old_at, std::size_t& nb) {
        const std::size_t na = a ? static_cast<std::size_t>(a->integer()) : 0;
        nb = b ? static_cast<std::size_t>(b->integer()) : 0;
        // A container present on one side only also reports its size, with "(none)" for the other,
        // ahead of its elements.
        if (!silent_ && !(a && b && na == nb)) {
            report(old_at, a ? std::to_string(na) : "(none)", b ? std::to_string(nb) : "(none)",
                   b ? Leaf{LeafKind::integer, static_cast<std::int64_t>(nb)} : Leaf{}, kLength);
        }
        return na;
    }

    void array(Cursor* a, Cursor* b, std::optional<std::size_t> old_at) {
        std::size_t nb = 0;
        const std::size_t na = length(a, b, old_at, nb);
        // Elements are matched by position, so an insertion shifts the rest. From [1, 2] to [0, 1,
        // 2], the size goes from 2 to 3, [0] from 1 to 0, [1] from 2 to 1, and [2] is new.
        for (std::size_t i = 0; i < std::max(na, nb); ++i) {
            if (i < na && i < nb && same_integer_skipped(*a, *b))
                continue;
            nested({Frame::Kind::element, {}, i, old_at}, i < na ? a : nullptr,
                   i < nb ? b : nullptr);
        }
    }

    // Large integer arrays are most of a big save: an element stored in the same bytes on
    // both sides passes without a frame or a decode.
    static bool same_integer_skipped(Cursor& a, Cursor& b) {
        // Skipping is possible only for integers, which take no object or symbol number, so no
        // count falls behind.
        if (a.peek() != 'i' || b.peek() != 'i')
            return false;
        const auto code = static_cast<std::int8_t>(a.bytes[a.at + 1]);
        // A code from 1 to 4, of either sign, says how many bytes follow; 0 and larger codes are
        // the whole number. The integer 300 has code 2 and two bytes, so with type and code its
        // length is 4.
        const std::size_t width = code > 4 || code < -4 || code == 0 ? 0 : code > 0 ? code : -code;
        const std::size_t length = 2 + width;
        // The type bytes are known to be equal and the code is compared next, so the bytes after
        // it are looked at in the second image only when its integer is just as long.
        if (!std::equal(a.bytes.begin() + static_cast<long>(a.at),
                        a.bytes.begin() + static_cast<long>(a.at + length),
                        b.bytes.begin() + static_cast<long>(b.at)))
            return false;
        a.at += length;
        b.at += length;
        return true;
    }

    void hash(Cursor* a, Cursor* b, std::optional<std::size_t> old_at) {
        std::size_t nb = 0;
        const std::size_t na = length(a, b, old_at, nb);
        for (std::size_t i = 0; i < std::max(na, nb); ++i) {
            Cursor* ea = i < na ? a : nullptr;
            Cursor* eb = i < nb ? b : nullptr;
            Cursor* keyed = ea ? ea : eb;
            // Noted before the key is walked, because the value's frame needs the place where the
            // key began.
            const std::size_t key_at = keyed->at;
            // Entries are paired by position, not by key. The key is a value of its own with the
            // path "{#0}" and so on; the value's path shows the key itself, the old one if there
            // is one.
            nested({Frame::Kind::hash_key, {}, i, old_at}, ea, eb);
            nested({Frame::Kind::hash_value, {}, i, old_at, keyed, key_at}, ea, eb);
        }
    }

    void ivars(Cursor* a, Cursor* b) {
        const std::size_t na = a ? static_cast<std::size_t>(a->integer()) : 0;
        const std::size_t nb = b ? static_cast<std::size_t>(b->integer()) : 0;
        for (std::size_t i = 0; i < std::max(na, nb); ++i) {
            Cursor* ia = i < na ? a : nullptr;
            Cursor* ib = i < nb ? b : nullptr;
            const SymbolRef ref_a = ia ? symbol_ref(*ia) : SymbolRef{};
            const SymbolRef ref_b = ib ? symbol_ref(*ib) : SymbolRef{};
            const std::string_view name_a = ref_a.name;
            const std::string_view name_b = ref_b.name;
            // Variables are paired by position too. Where the names differ, the old one is
            // reported as gone and the new one as added, even if the same name stands further on
            // in the other image.
            if (ia && ib && !(ref_a == ref_b)) {
                nested({Frame::Kind::ivar, name_a}, ia, nullptr);
                nested({Frame::Kind::ivar, name_b}, nullptr, ib);
                continue;
            }
            const std::string_view name = ia ? name_a : name_b;
            if (name == "@actor_id")
                read_actor_id(*(ia ? ia : ib));
            nested({Frame::Kind::ivar, name}, ia, ib);
        }
    }

    // The general's id names its object: a string of digits, as the game writes it, or an integer.
    void read_actor_id(const Cursor& side) {
        // Only a variable directly on an object may name it; the variables of a string or other
        // wrapped value find another kind of frame on top, or none.
        Frame* object = frames_.empty() ? nullptr : &frames_.back();
        if (!object || object->kind != Frame::Kind::object)
            return;
        ByteView rest = side.bytes.subspan(side.at);
        // Steps over the wrapper of a string that carries an encoding, so that both forms of
        // string are handled alike below.
        if (rest.size() > 2 && rest[0] == 'I' && rest[1] == '"')
            rest = rest.subspan(1);
        if (rest.size() < 2)
            return;
        const auto code = decode_small_int(rest.subspan(1));
        if (rest[0] == 'i' && code) {
            object->label = std::to_string(code->value);
        } else if (rest[0] == '"' && code && code->value >= 0 &&
                   static_cast<std::size_t>(code->value) <= rest.size() - 1 - code->length) {
            object->label = std::string(
                as_text(rest.subspan(1 + code->length, static_cast<std::size_t>(code->value))));
        }
    }

    // Reads a class or module name from each side: under two names, what follows is two
    // values, one gone and one new.
    template <class Body>
    void by_name(Cursor* a, Cursor* b, Body&& body) {
        const SymbolRef ref_a = a ? symbol_ref(*a) : SymbolRef{};
        const SymbolRef ref_b = b ? symbol_ref(*b) : SymbolRef{};
        if (a && b && !(ref_a == ref_b)) {
            // The old side's body is read to its end before the new side's begins, each with the
            // other side missing.
            body(a, nullptr, ref_a.name);
            body(nullptr, b, ref_b.name);
            return;
        }
        body(a, b, a ? ref_a.name : ref_b.name);
    }

    void object(Cursor* a, Cursor* b) {
        // Taken before the name and the body are read, since objects inside raise the count.
        const std::size_t index_a = a ? a->objects - 1 : 0;
        const std::size_t index_b = b ? b->objects - 1 : 0;
        by_name(a, b, [&](Cursor* x, Cursor* y, std::string_view cls) {
            object_body(x, y, cls, x ? index_a : index_b);
        });
    }

    void object_body(Cursor* a, Cursor* b, std::string_view cls, std::size_t index) {
        Cursor& naming = a ? *a : *b;
        const auto seen = naming.unnamed.find(cls);
        // The number this object will go by if no id turns up; the old side's count is used when
        // there is one.
        const std::uint32_t n = (seen == naming.unnamed.end() ? 0 : seen->second) + 1;
        // Pushed before the variables are read, as they look for this frame to store the id in and
        // to build their paths.
        frames_.push_back({Frame::Kind::object, cls, n});
        ivars(a, b);
        const std::string id = std::move(frames_.back().label);
        frames_.pop_back();
        // Objects with an id are left out of the count, so "#n" numbers only those without one.
        // The count goes up on each side that has the object.
        if (id.empty()) {
            for (Cursor* side : {a, b}) {
                if (side)
                    ++side->unnamed[cls];
            }
        }
        // Checked only after the variables, because the id that makes up the name is among them.
        if (wanted_ && index == *wanted_) {
            found_ = object_name(cls, id, n);
            throw Stop{};
        }
    }

    void wrapped(Cursor* a, Cursor* b, std::uint8_t type) {
        by_name(a, b, [&](Cursor* x, Cursor* y, std::string_view name) {
            wrapped_value(x, y, type, name);
        });
    }

    void wrapped_value(Cursor* a, Cursor* b, std::uint8_t type, std::string_view name) {
        if (type == 'e')
            return value(a, b);  // an extended object keeps its path
        // The wrapped value is shown one step further down, under the class or module name in
        // brackets.
        nested({Frame::Kind::text, {}, 0, {}, nullptr, 0, "(" + std::string(name) + ")"}, a, b);
    }

    // Not owned; it must outlive the comparer.
    const Report* report_;
    std::vector<Frame> frames_;
    // Suppresses reports only: the walk still moves the cursors and counts symbols and objects.
    bool silent_ = false;
    int stream_ = 1;
    // Counts over the whole comparison and is not set back for a new stream.
    std::size_t named_links_ = 0;
    std::optional<std::size_t> wanted_;  // naming a link: the object looked for
    std::string found_;
};

}  // namespace

// Gives a line such as "Game_Actor(id 3) @level: 4 -> 5".
std::string describe(const ValueChange& change) {
    return change.path + ": " + change.before + " -> " + change.after;
}

void compare_images(ByteView before, ByteView after,
                    const std::function<bool(const ValueChange&)>& on_change) {
    Cursor a{before};
    Cursor b{after};
    Comparer comparer(&on_change);
    try {
        // Streams are paired by their order. When one image has more of them, the other side is
        // null and the extra values are reported as new or gone. Two empty images report nothing.
        for (int stream = 1; a.starts_stream() || b.starts_stream(); ++stream) {
            Cursor* sa = a.starts_stream() ? &a : nullptr;
            Cursor* sb = b.starts_stream() ? &b : nullptr;
            for (Cursor* side : {sa, sb}) {
                if (side)
                    side->start_stream();
            }
            comparer.set_stream(stream);
            comparer.value(sa, sb);
        }
    } catch (const Stop&) {
    }
}

}  // namespace velgarin
