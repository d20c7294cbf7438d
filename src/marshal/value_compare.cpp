// The side-by-side walk of two images, naming a changed value by its owner's class or actor
// id so that its path holds when bytes before it shift.
#include "marshal/value_compare.h"

#include <unordered_map>
#include <vector>

#include "marshal/codecs.h"
#include "marshal/marshal_cursor.h"

namespace velgarin {

namespace {

// Naming a link's target walks its stream again; past this many, a link names its number.
constexpr std::size_t kNamedLinks = 64;

// A symbol as read: its name, and its number in the stream. Symbols the cursor only counts
// compare by their number and show as "?".
struct SymbolRef {
    std::string_view name;
    std::size_t index;
    bool named;
    friend bool operator==(const SymbolRef& a, const SymbolRef& b) {
        return a.named && b.named ? a.name == b.name : a.index == b.index;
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

bool is_utf8(ByteView bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8_character_at(bytes, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string_view as_text(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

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

bool is_scalar(std::uint8_t type) {
    return std::string_view("0TFi:;@\"fl/cmMu").find(static_cast<char>(type)) !=
           std::string_view::npos;
}

// One image as far as it has been read, and the objects of its stream named so far.
struct Side {
    MarshalCursor in;
    // Objects without an actor id seen so far, by class: "Game_Filler#3" is the third.
    std::unordered_map<std::string_view, std::uint32_t> unnamed{};

    void start_stream() {
        in.start_stream();
        unnamed.clear();
    }
};

// One scalar as read: enough to compare it with another and to show it.
struct Scalar {
    std::uint8_t type;  // ';' reads as ':'
    Leaf leaf;
    ByteView payload;       // a string's bytes, a float's digits, a bignum's digits ...
    std::string_view name;  // a symbol's or a user class's name
    friend bool operator==(const Scalar& a, const Scalar& b) {
        return a.type == b.type && a.leaf == b.leaf && a.name == b.name &&
               std::equal(a.payload.begin(), a.payload.end(), b.payload.begin(), b.payload.end());
    }
};

struct Frame {
    enum class Kind : std::uint8_t { object, element, hash_key, hash_value, ivar, text };
    Kind kind;
    std::string_view text;                   // object: its class; ivar: its name
    std::size_t index = 0;                   // element and entry number; object: its "#n"
    std::optional<std::size_t> container{};  // the array or hash in the old image, if there
    Side* side = nullptr;                    // hash entries: where their key was read
    std::size_t key_at = 0;
    std::string label{};  // object: its actor id, once read; text: "(Class)", ".default"
};

// Stops a walk once the caller has seen enough, or once a looked-for object is named.
struct Stop {};

class Comparer {
  public:
    using Report = std::function<bool(const ValueChange&)>;

    Comparer(const Report* report) : report_(report) {}

    // Reads one value from each side present; a side missing means the value is new or gone.
    void value(Side* a, Side* b) {
        if (a && b && kind_of(a->in.peek()) != kind_of(b->in.peek())) {
            value(a, nullptr);
            value(nullptr, b);
            return;
        }
        const std::uint8_t type = (a ? a : b)->in.peek();
        if (is_scalar(type))
            return scalar(a, b);
        const std::optional<std::size_t> old_at = a ? std::optional(a->in.at()) : std::nullopt;
        for (Side* side : {a, b}) {
            if (side) {
                side->in.type();
                if (makes_object(type))
                    created(*side, type);
            }
        }
        switch (type) {
            case 'I':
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
    std::string name_object(const Side& side, std::size_t index) {
        if (named_links_++ >= kNamedLinks)
            return "object #" + std::to_string(index);
        Side fresh{MarshalCursor(side.in.bytes(), side.in.stream_start())};
        fresh.start_stream();
        Comparer finder(nullptr);
        finder.silent_ = true;
        finder.wanted_ = index;
        finder.found_ = "object #" + std::to_string(index);
        try {
            finder.value(&fresh, nullptr);
        } catch (const Stop&) {
        }
        return finder.found_;
    }

    void set_stream(int stream) { stream_ = stream; }

  private:
    static std::uint8_t kind_of(std::uint8_t type) { return type == ';' ? ':' : type; }

    // A new object of this type: counted, and when it is the one looked for, named.
    void created(Side& side, std::uint8_t type) {
        const std::size_t index = side.in.new_object();
        if (!wanted_ || type == 'o' || type == 'S' || type == 'u' || type == 'U' || type == 'd')
            return;
        const std::string_view cls = builtin_class(type);
        const std::uint32_t n = ++side.unnamed[cls];
        if (index == *wanted_) {
            found_ = object_name(cls, "", n);
            throw Stop{};
        }
    }

    static std::string object_name(std::string_view cls, const std::string& id, std::uint32_t n) {
        if (!id.empty())
            return std::string(cls) + "(id " + id + ")";
        return std::string(cls) + (n > 1 ? "#" + std::to_string(n) : "");
    }

    SymbolRef symbol_ref(Side& side) {
        const MarshalCursor::Symbol symbol = side.in.symbol();
        if (symbol.encoded)
            silently([&] { ivars(&side, nullptr); });
        return {side.in.name(symbol.index), symbol.index, side.in.named(symbol.index)};
    }

    std::string_view symbol(Side& side) { return symbol_ref(side).name; }

    template <class F>
    void silently(F&& walk) {
        const bool was = silent_;
        silent_ = true;
        walk();
        silent_ = was;
    }

    Scalar read_scalar(Side& side) {
        MarshalCursor& in = side.in;
        const std::uint8_t type = in.peek();
        if (type == ':' || type == ';') {
            const SymbolRef symbol = symbol_ref(side);
            return {':',
                    {LeafKind::other, symbol.named ? 0 : static_cast<std::int64_t>(symbol.index)},
                    {},
                    symbol.name};
        }
        if (type == '@') {
            const auto index = static_cast<std::int64_t>(in.object_link());
            return {type, {LeafKind::object_link, index}, {}, {}};
        }
        in.type();
        if (makes_object(type))
            created(side, type);
        switch (type) {
            case 'i':
                return {type, {LeafKind::integer, in.integer(marshal_part("integer"))}, {}, {}};
            case 'l': {
                const MarshalCursor::Bignum bignum = in.bignum();
                return {type, {LeafKind::other, bignum.sign}, bignum.digits, {}};
            }
            case '/': {
                const ByteView source = in.run(marshal_part("regexp"));
                return {
                    type, {LeafKind::other, in.byte(marshal_part("regexp-options"))}, source, {}};
            }
            case 'u': {
                const std::string_view cls = symbol(side);
                return {type, {LeafKind::other, 0}, in.run(marshal_part("user-data")), cls};
            }
            case '"':
            case 'f':
            case 'c':
            case 'm':
            case 'M':
                // The part names a fault, and a checked image has none.
                return {type, {LeafKind::other, 0}, in.run(marshal_part("string")), {}};
            default:  // nil, true, false
                return {type, {LeafKind::other, 0}, {}, {}};
        }
    }

    std::string text_of(const Scalar& value, const Side& side) {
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

    void scalar(Side* a, Side* b) {
        const std::size_t old_at = a ? a->in.at() : 0;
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
        if (element) {
            if (top->container) {
                const std::size_t n = top->kind == Frame::Kind::element    ? top->index
                                      : top->kind == Frame::Kind::hash_key ? 2 * top->index
                                                                           : 2 * top->index + 1;
                key = ValueKey{*top->container, n};
            }
        } else if (old_at) {
            key = ValueKey{*old_at, part};
        }
        const ValueChange change{path(part == kLength ? ".size" : ""), std::move(before),
                                 std::move(after), key, now};
        if (!(*report_)(change))
            throw Stop{};
    }

    std::string path(std::string_view last) {
        std::size_t from = 0;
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

    // A hash key as its entry's path shows it, read again where it stands with the symbols
    // and objects known by now.
    std::string key_text(Side& side, std::size_t at) {
        MarshalCursor& in = side.in;
        const MarshalCursor::Mark was = in.mark();
        in.rewind({at, was.symbols, was.objects});
        std::uint8_t type = in.peek();
        if (type == 'I') {
            in.type();
            type = in.peek();
        }
        std::string text;
        if (is_scalar(type)) {
            const bool was = silent_;
            silent_ = true;
            text = text_of(read_scalar(side), side);
            silent_ = was;
        } else if (type == '[') {
            in.type();
            text = "[" + std::to_string(in.count(marshal_part("array-length"))) + "]";
        } else if (type == '{' || type == '}') {
            in.type();
            text = "{" + std::to_string(in.count(marshal_part("hash-size"))) + "}";
        } else {
            in.type();
            text = std::string(symbol(side));
        }
        in.rewind(was);
        return text;
    }

    void nested(Frame frame, Side* a, Side* b) {
        frames_.push_back(std::move(frame));
        value(a, b);
        frames_.pop_back();
    }

    // A length; its change is reported as the ".size" of the array or hash.
    std::size_t length(Side* a, Side* b, std::optional<std::size_t> old_at, std::size_t& nb,
                       MarshalPart what) {
        const std::size_t na = a ? a->in.count(what) : 0;
        nb = b ? b->in.count(what) : 0;
        if (!silent_ && !(a && b && na == nb)) {
            report(old_at, a ? std::to_string(na) : "(none)", b ? std::to_string(nb) : "(none)",
                   b ? Leaf{LeafKind::integer, static_cast<std::int64_t>(nb)} : Leaf{}, kLength);
        }
        return na;
    }

    void array(Side* a, Side* b, std::optional<std::size_t> old_at) {
        std::size_t nb = 0;
        const std::size_t na = length(a, b, old_at, nb, marshal_part("array-length"));
        for (std::size_t i = 0; i < std::max(na, nb); ++i) {
            if (i < na && i < nb && same_integer_skipped(a->in, b->in))
                continue;
            nested({Frame::Kind::element, {}, i, old_at}, i < na ? a : nullptr,
                   i < nb ? b : nullptr);
        }
    }

    // Large integer arrays are most of a big save: an element stored in the same bytes on
    // both sides passes without a frame or a decode.
    static bool same_integer_skipped(MarshalCursor& a, MarshalCursor& b) {
        const ByteView integer = a.integer_element();
        if (integer.empty() || !b.starts_with(integer))
            return false;
        a.skip(integer);
        b.skip(integer);
        return true;
    }

    void hash(Side* a, Side* b, std::optional<std::size_t> old_at) {
        std::size_t nb = 0;
        const std::size_t na = length(a, b, old_at, nb, marshal_part("hash-size"));
        for (std::size_t i = 0; i < std::max(na, nb); ++i) {
            Side* ea = i < na ? a : nullptr;
            Side* eb = i < nb ? b : nullptr;
            Side* keyed = ea ? ea : eb;
            const std::size_t key_at = keyed->in.at();
            nested({Frame::Kind::hash_key, {}, i, old_at}, ea, eb);
            nested({Frame::Kind::hash_value, {}, i, old_at, keyed, key_at}, ea, eb);
        }
    }

    void ivars(Side* a, Side* b) {
        const std::size_t na = a ? a->in.count(marshal_part("ivar-count")) : 0;
        const std::size_t nb = b ? b->in.count(marshal_part("ivar-count")) : 0;
        for (std::size_t i = 0; i < std::max(na, nb); ++i) {
            Side* ia = i < na ? a : nullptr;
            Side* ib = i < nb ? b : nullptr;
            const SymbolRef ref_a = ia ? symbol_ref(*ia) : SymbolRef{};
            const SymbolRef ref_b = ib ? symbol_ref(*ib) : SymbolRef{};
            const std::string_view name_a = ref_a.name;
            const std::string_view name_b = ref_b.name;
            if (ia && ib && !(ref_a == ref_b)) {
                nested({Frame::Kind::ivar, name_a}, ia, nullptr);
                nested({Frame::Kind::ivar, name_b}, nullptr, ib);
                continue;
            }
            const std::string_view name = ia ? name_a : name_b;
            if (name == "@actor_id")
                read_actor_id((ia ? ia : ib)->in);
            nested({Frame::Kind::ivar, name}, ia, ib);
        }
    }

    // The general's id names its object: a string of digits, as the game writes it, or an
    // integer. Read ahead, before the value itself is compared.
    void read_actor_id(MarshalCursor& in) {
        Frame* object = frames_.empty() ? nullptr : &frames_.back();
        if (!object || object->kind != Frame::Kind::object)
            return;
        const MarshalCursor::Mark was = in.mark();
        std::uint8_t type = in.type();
        if (type == 'I' && in.peek() == '"')
            type = in.type();
        if (type == 'i')
            object->label = std::to_string(in.integer(marshal_part("integer")));
        else if (type == '"')
            object->label = std::string(as_text(in.run(marshal_part("string"))));
        in.rewind(was);
    }

    // Reads a class or module name from each side: under two names, what follows is two
    // values, one gone and one new.
    template <class Body>
    void by_name(Side* a, Side* b, Body&& body) {
        const SymbolRef ref_a = a ? symbol_ref(*a) : SymbolRef{};
        const SymbolRef ref_b = b ? symbol_ref(*b) : SymbolRef{};
        if (a && b && !(ref_a == ref_b)) {
            body(a, nullptr, ref_a.name);
            body(nullptr, b, ref_b.name);
            return;
        }
        body(a, b, a ? ref_a.name : ref_b.name);
    }

    void object(Side* a, Side* b) {
        const std::size_t index_a = a ? a->in.objects() - 1 : 0;
        const std::size_t index_b = b ? b->in.objects() - 1 : 0;
        by_name(a, b, [&](Side* x, Side* y, std::string_view cls) {
            object_body(x, y, cls, x ? index_a : index_b);
        });
    }

    void object_body(Side* a, Side* b, std::string_view cls, std::size_t index) {
        Side& naming = a ? *a : *b;
        const auto seen = naming.unnamed.find(cls);
        const std::uint32_t n = (seen == naming.unnamed.end() ? 0 : seen->second) + 1;
        frames_.push_back({Frame::Kind::object, cls, n});
        ivars(a, b);
        const std::string id = std::move(frames_.back().label);
        frames_.pop_back();
        if (id.empty()) {
            for (Side* side : {a, b}) {
                if (side)
                    ++side->unnamed[cls];
            }
        }
        if (wanted_ && index == *wanted_) {
            found_ = object_name(cls, id, n);
            throw Stop{};
        }
    }

    void wrapped(Side* a, Side* b, std::uint8_t type) {
        by_name(a, b,
                [&](Side* x, Side* y, std::string_view name) { wrapped_value(x, y, type, name); });
    }

    void wrapped_value(Side* a, Side* b, std::uint8_t type, std::string_view name) {
        if (type == 'e')
            return value(a, b);  // an extended object keeps its path
        nested({Frame::Kind::text, {}, 0, {}, nullptr, 0, "(" + std::string(name) + ")"}, a, b);
    }

    const Report* report_;
    std::vector<Frame> frames_;
    bool silent_ = false;
    int stream_ = 1;
    std::size_t named_links_ = 0;
    std::optional<std::size_t> wanted_;  // naming a link: the object looked for
    std::string found_;
};

}  // namespace

std::string describe(const ValueChange& change) {
    return change.path + ": " + change.before + " -> " + change.after;
}

void compare_images(ByteView before, ByteView after,
                    const std::function<bool(const ValueChange&)>& on_change) {
    Side a{MarshalCursor(before)};
    Side b{MarshalCursor(after)};
    Comparer comparer(&on_change);
    try {
        for (int stream = 1; !a.in.at_end() || !b.in.at_end(); ++stream) {
            Side* sa = a.in.at_end() ? nullptr : &a;
            Side* sb = b.in.at_end() ? nullptr : &b;
            for (Side* side : {sa, sb}) {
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
