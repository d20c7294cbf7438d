// The side-by-side walk of the trees of two images, naming a changed value by its owner's
// class or actor id so that its path holds when bytes before it shift.
#include "marshal/value_compare.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "marshal/codecs.h"
#include "marshal/object_names.h"
#include "marshal/scalar_text.h"

namespace velgarin {

namespace {

constexpr NodeId kNoNode = UINT32_MAX;

// One value of an image: a node, or an element of a packed array, which has none.
struct Item {
    NodeId node = kNoNode;   // kNoNode: a packed array's integer element
    std::size_t start = 0;   // its type byte
    std::int64_t value = 0;  // the packed element's integer
};

// One image: its tree, the names its links give objects, and the objects without an actor
// id of its stream seen so far, by class: "Game_Filler#3" is the third.
struct Side {
    const MarshalTree& tree;
    ObjectNames names;
    std::unordered_map<std::string_view, std::uint32_t> unnamed{};

    Item item(NodeId node) const { return {node, tree[node].start, 0}; }
    std::uint8_t type(const Item& item) const {
        return item.node == kNoNode ? 'i' : tree[item.node].type;
    }
    Scalar scalar(const Item& item) const {
        return item.node == kNoNode ? packed_integer(item.value) : scalar_at(tree, item.node);
    }
    std::string text(const Item& item) {
        const Scalar value = scalar(item);
        return scalar_text(value, value.type == '@' ? names.name(tree.target(item.node)) : "");
    }
};

using At = std::optional<Item>;

// The values of a run of siblings, in turn: an object's instance variables after its class,
// a wrapped value's after it, a hash's keys and values.
class Values {
  public:
    Values() = default;
    Values(const Side& side, NodeId first, NodeId end) : side_(&side), at_(first), end_(end) {}

    // The next value, or none once there are no more (or on a side that is not there).
    At next() {
        if (side_ == nullptr || at_ >= end_)
            return std::nullopt;
        const Item item = side_->item(at_);
        at_ = side_->tree[at_].next;
        return item;
    }

  private:
    const Side* side_ = nullptr;
    NodeId at_ = 0;
    NodeId end_ = 0;
};

// An array's elements in turn, nodes or the integers of a packed array.
class Elements {
  public:
    Elements() = default;
    Elements(const Side& side, NodeId array)
        : side_(&side),
          packed_(side.tree[array].packed),
          at_(packed_ ? side.tree.first_element_at(array) : array + 1),
          left_(side.tree.length(array)) {}

    // The next element, or none once there are no more (or on a side that is not there).
    At next() {
        if (left_ == 0)
            return std::nullopt;
        --left_;
        const MarshalTree& tree = side_->tree;
        if (!packed_) {
            const Item item = side_->item(static_cast<NodeId>(at_));
            at_ = tree[static_cast<NodeId>(at_)].next;
            return item;
        }
        // The walk checked each element: an "i" and its code.
        const auto code = decode_small_int(tree.bytes().subspan(at_ + 1));
        const Item item{kNoNode, at_, code->value};
        at_ += 1 + code->length;
        return item;
    }

    // Passes over the next element of two packed arrays when both store it in the same
    // bytes, which hold the same integer: most elements of a large array, no decode needed.
    bool skip_same(Elements& other) {
        if (!packed_ || !other.packed_ || left_ == 0 || other.left_ == 0)
            return false;
        const ByteView element = packed_element();
        const ByteView other_element = other.packed_element();
        if (!std::equal(element.begin(), element.end(), other_element.begin(), other_element.end()))
            return false;
        for (Elements* side : {this, &other}) {
            side->at_ += element.size();
            --side->left_;
        }
        return true;
    }

  private:
    ByteView packed_element() const {
        const ByteView bytes = side_->tree.bytes();
        return bytes.subspan(at_, 1 + small_int_length(bytes[at_ + 1]));
    }

    const Side* side_ = nullptr;
    bool packed_ = false;
    std::size_t at_ = 0;  // a node, or the offset of a packed array's next element
    std::size_t left_ = 0;
};

// The bytes of a packed array's elements: equal on both sides, they hold equal integers.
ByteView packed_body(const MarshalTree& tree, NodeId array) {
    const std::size_t first = tree.first_element_at(array);
    return tree.bytes().subspan(first, tree[array].end - first);
}

struct Frame {
    enum class Kind : std::uint8_t { object, element, hash_key, hash_value, ivar, text };
    Kind kind;
    std::string_view text;                   // object: its class; ivar: its name
    std::size_t index = 0;                   // element and entry number; object: its "#n"
    std::optional<std::size_t> container{};  // the array or hash in the old image, if there
    Side* keyed = nullptr;                   // hash values: the side their key was read from
    NodeId key = 0;
    std::string label{};  // object: its actor id, once read; text: "(Class)", ".default"
};

class Comparer {
  public:
    using Report = std::function<bool(const ValueChange&)>;

    Comparer(Side& a, Side& b, const Report& report, const KeptBytes* kept)
        : a_(a), b_(b), report_(report), kept_(kept) {}

    bool stopped() const { return stopped_; }

    void stream(std::size_t number) {
        stream_ = number;
        a_.unnamed.clear();
        b_.unnamed.clear();
        const auto root = [number](const Side& side) -> At {
            if (number >= side.tree.stream_count())
                return std::nullopt;
            return side.item(side.tree.stream_root(number));
        };
        value(root(a_), root(b_));
    }

  private:
    // Reads one value from each side present; a side missing means the value is new or gone.
    void value(At a, At b) {
        if (stopped_)
            return;
        if (a && b && a_.type(*a) != b_.type(*b)) {
            value(a, std::nullopt);
            value(std::nullopt, b);
            return;
        }
        const std::uint8_t type = a ? a_.type(*a) : b_.type(*b);
        if (is_scalar(type))
            return scalar(a, b);
        const std::optional<std::size_t> old_at = a ? std::optional(a->start) : std::nullopt;
        switch (type) {
            case 'I':
                value(first(a_, a), first(b_, b));
                return ivars(wrapped_ivars(a_, a), wrapped_ivars(b_, b));
            case '[':
                return array(a, b, old_at);
            case '{':
                return hash(a, b, old_at, false);
            case '}':
                return hash(a, b, old_at, true);
            case 'o':
            case 'S':
                return object(a, b);
            default:  // 'e', 'C', 'U', 'd': a module or class, then the value it wraps
                return wrapped(a, b, type);
        }
    }

    // A node's first value; none on a side that is not there.
    static At first(const Side& side, At at) {
        return at ? At(side.item(at->node + 1)) : std::nullopt;
    }
    // The value after the class or module a node begins with.
    static At after_name(const Side& side, At at) {
        return at ? At(side.item(side.tree[at->node + 1].next)) : std::nullopt;
    }

    // The instance variables of a value an 'I' wraps: after it, or for a user-dumped
    // object, inside it after its class.
    static Values wrapped_ivars(const Side& side, At at) {
        if (!at)
            return {};
        const MarshalTree& tree = side.tree;
        const NodeId wrapped = at->node + 1;
        const NodeId first =
            tree[wrapped].type == 'u' ? tree[wrapped + 1].next : tree[wrapped].next;
        return {side, first, tree[at->node].next};
    }
    static Values object_ivars(const Side& side, At at) {
        if (!at)
            return {};
        return {side, side.tree[at->node + 1].next, side.tree[at->node].next};
    }

    // Whether the new image holds the very bytes of the old value where it holds the new one,
    // by how it was made: a value that depends on nothing read before it is then the same.
    bool kept_alike(const Item& a, const Item& b) const {
        if (kept_ == nullptr || a.node == kNoNode || b.node == kNoNode)
            return false;
        const MarshalNode& was = a_.tree[a.node];
        const MarshalNode& now = b_.tree[b.node];
        return was.end - was.start == now.end - now.start &&
               kept_->earlier_at(now.start, now.end) == was.start;
    }

    static std::int64_t integer(const Side& side, const Item& item) {
        return item.node == kNoNode ? item.value : side.tree[item.node].value;
    }

    // Whether both are there and are the same value with no values inside: most of a save,
    // which then passes without a frame.
    bool same_leaves(const At& a, const At& b) const {
        if (!a || !b)
            return false;
        const std::uint8_t type = a_.type(*a);
        if (type != b_.type(*b) || !is_scalar(type))
            return false;
        if (type == 'i')
            return integer(a_, *a) == integer(b_, *b);
        // A symbol's name or a user class's may be a link to one read before.
        const bool alone = type != ':' && type != 'u';
        return (alone && kept_alike(*a, *b)) || a_.scalar(*a) == b_.scalar(*b);
    }

    void scalar(At a, At b) {
        if (same_leaves(a, b))
            return;
        report(a ? std::optional(a->start) : std::nullopt, a ? a_.text(*a) : "(none)",
               b ? b_.text(*b) : "(none)", b ? b_.scalar(*b).leaf : Leaf{});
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
        if (!report_(change))
            stopped_ = true;
    }

    std::string path(std::string_view last) {
        std::size_t from = 0;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            if (frames_[i].kind == Frame::Kind::object)
                from = i;
        }
        std::string text = stream_ > 0 ? "stream " + std::to_string(stream_ + 1) + " / " : "";
        for (std::size_t i = from; i < frames_.size(); ++i) {
            const Frame& frame = frames_[i];
            switch (frame.kind) {
                case Frame::Kind::object:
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
                    text += "{" + key_text(*frame.keyed, frame.key) + "}";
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

    // A hash key as its entry's path shows it: a leaf as a change shows it, a container by
    // its size, an object by its class.
    static std::string key_text(Side& side, NodeId key) {
        const MarshalTree& tree = side.tree;
        if (tree[key].type == 'I')
            ++key;
        const std::uint8_t type = tree[key].type;
        if (is_scalar(type))
            return side.text(side.item(key));
        if (type == '[')
            return "[" + std::to_string(tree.length(key)) + "]";
        if (type == '{' || type == '}')
            return "{" + std::to_string(tree.length(key)) + "}";
        return std::string(tree.symbol_name(key + 1));
    }

    void nested(Frame frame, At a, At b) {
        frames_.push_back(std::move(frame));
        value(a, b);
        frames_.pop_back();
    }

    // An array's length or a hash's entry count; a change is reported as its ".size".
    void length(std::optional<std::size_t> na, std::optional<std::size_t> nb,
                std::optional<std::size_t> old_at) {
        if (na && nb && *na == *nb)
            return;
        report(old_at, na ? std::to_string(*na) : "(none)", nb ? std::to_string(*nb) : "(none)",
               nb ? Leaf{LeafKind::integer, static_cast<std::int64_t>(*nb)} : Leaf{}, kLength);
    }

    static std::optional<std::size_t> length_of(const Side& side, At at) {
        return at ? std::optional(side.tree.length(at->node)) : std::nullopt;
    }

    void array(At a, At b, std::optional<std::size_t> old_at) {
        const std::optional<std::size_t> na = length_of(a_, a);
        const std::optional<std::size_t> nb = length_of(b_, b);
        length(na, nb, old_at);
        // The large integer arrays of a save: stored alike, they hold alike.
        if (a && b && a_.tree[a->node].packed && b_.tree[b->node].packed) {
            if (kept_alike(*a, *b))
                return;
            const ByteView body_a = packed_body(a_.tree, a->node);
            const ByteView body_b = packed_body(b_.tree, b->node);
            if (std::equal(body_a.begin(), body_a.end(), body_b.begin(), body_b.end()))
                return;
        }
        Elements ea = a ? Elements(a_, a->node) : Elements();
        Elements eb = b ? Elements(b_, b->node) : Elements();
        for (std::size_t i = 0; i < std::max(na.value_or(0), nb.value_or(0)) && !stopped_; ++i) {
            if (ea.skip_same(eb))
                continue;
            const At xa = ea.next();
            const At xb = eb.next();
            if (!same_leaves(xa, xb))
                nested({Frame::Kind::element, {}, i, old_at}, xa, xb);
        }
    }

    void hash(At a, At b, std::optional<std::size_t> old_at, bool with_default) {
        const std::optional<std::size_t> na = length_of(a_, a);
        const std::optional<std::size_t> nb = length_of(b_, b);
        length(na, nb, old_at);
        Values va = a ? Values(a_, a->node + 1, a_.tree[a->node].next) : Values();
        Values vb = b ? Values(b_, b->node + 1, b_.tree[b->node].next) : Values();
        for (std::size_t i = 0; i < std::max(na.value_or(0), nb.value_or(0)) && !stopped_; ++i) {
            const At ka = i < na.value_or(0) ? va.next() : std::nullopt;
            const At kb = i < nb.value_or(0) ? vb.next() : std::nullopt;
            Side& keyed = ka ? a_ : b_;
            const NodeId key = ka ? ka->node : kb->node;
            if (!same_leaves(ka, kb))
                nested({Frame::Kind::hash_key, {}, i, old_at}, ka, kb);
            const At entry_a = ka ? va.next() : std::nullopt;
            const At entry_b = kb ? vb.next() : std::nullopt;
            if (!same_leaves(entry_a, entry_b))
                nested({Frame::Kind::hash_value, {}, i, old_at, &keyed, key}, entry_a, entry_b);
        }
        if (with_default)
            nested({Frame::Kind::text, {}, 0, {}, nullptr, 0, ".default"}, va.next(), vb.next());
    }

    void ivars(Values a, Values b) {
        for (;;) {
            const At name_a = a.next();
            const At value_a = name_a ? a.next() : std::nullopt;
            const At name_b = b.next();
            const At value_b = name_b ? b.next() : std::nullopt;
            if ((!name_a && !name_b) || stopped_)
                return;
            const std::string_view text_a = name_a ? a_.tree.symbol_name(name_a->node) : "";
            const std::string_view text_b = name_b ? b_.tree.symbol_name(name_b->node) : "";
            if (name_a && name_b && !a_.tree.same_symbol(name_a->node, b_.tree, name_b->node)) {
                nested({Frame::Kind::ivar, text_a}, value_a, std::nullopt);
                nested({Frame::Kind::ivar, text_b}, std::nullopt, value_b);
                continue;
            }
            const std::string_view text = name_a ? text_a : text_b;
            if (text == "@actor_id")
                read_actor_id(name_a ? a_ : b_, name_a ? *value_a : *value_b);
            if (!same_leaves(value_a, value_b))
                nested({Frame::Kind::ivar, text}, value_a, value_b);
        }
    }

    // The general's id names his object, once the walk has come to it.
    void read_actor_id(const Side& side, const Item& value) {
        if (!frames_.empty() && frames_.back().kind == Frame::Kind::object)
            frames_.back().label = actor_id_text(side.tree, value.node);
    }

    // Reads a class or module name from each side: under two names, what follows is two
    // values, one gone and one new.
    template <class Body>
    void by_name(At a, At b, Body&& body) {
        const std::string_view name_a = a ? a_.tree.symbol_name(a->node + 1) : "";
        const std::string_view name_b = b ? b_.tree.symbol_name(b->node + 1) : "";
        if (a && b && !a_.tree.same_symbol(a->node + 1, b_.tree, b->node + 1)) {
            body(a, std::nullopt, name_a);
            body(std::nullopt, b, name_b);
            return;
        }
        body(a, b, a ? name_a : name_b);
    }

    // An object's path counts the objects of its class before it that no actor id named, on
    // the side it is read from; it counts on each side it is on once it is read.
    void object(At a, At b) {
        by_name(a, b, [this](At x, At y, std::string_view cls) {
            Side& naming = x ? a_ : b_;
            const auto seen = naming.unnamed.find(cls);
            const std::uint32_t n = (seen == naming.unnamed.end() ? 0 : seen->second) + 1;
            frames_.push_back({Frame::Kind::object, cls, n});
            ivars(object_ivars(a_, x), object_ivars(b_, y));
            const bool named = !frames_.back().label.empty();
            frames_.pop_back();
            if (named)
                return;
            if (x)
                ++a_.unnamed[cls];
            if (y)
                ++b_.unnamed[cls];
        });
    }

    void wrapped(At a, At b, std::uint8_t type) {
        by_name(a, b, [this, type](At x, At y, std::string_view name) {
            if (type == 'e')
                return value(after_name(a_, x), after_name(b_, y));  // an extension keeps its path
            nested({Frame::Kind::text, {}, 0, {}, nullptr, 0, "(" + std::string(name) + ")"},
                   after_name(a_, x), after_name(b_, y));
        });
    }

    Side& a_;
    Side& b_;
    const Report& report_;
    const KeptBytes* kept_;
    std::vector<Frame> frames_;
    std::size_t stream_ = 0;
    bool stopped_ = false;
};

}  // namespace

std::string describe(const ValueChange& change) {
    return change.path + ": " + change.before + " -> " + change.after;
}

void compare_images(const MarshalTree& before, const MarshalTree& after,
                    const std::function<bool(const ValueChange&)>& on_change,
                    const KeptBytes* kept) {
    Side a{before, ObjectNames(before)};
    Side b{after, ObjectNames(after)};
    Comparer comparer(a, b, on_change, kept);
    const std::size_t streams = std::max(before.stream_count(), after.stream_count());
    for (std::size_t stream = 0; stream < streams && !comparer.stopped(); ++stream)
        comparer.stream(stream);
}

}  // namespace velgarin
