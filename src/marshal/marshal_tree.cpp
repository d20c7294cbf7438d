// The sink that records a node per value as the walk reads, and the tree's lookups over them.
#include "marshal/marshal_tree.h"

#include <algorithm>

#include "marshal/marshal_walk.h"

namespace velgarin {

class TreeSink {
  public:
    static constexpr bool kRecords = true;

    TreeSink(MarshalTree& tree, const EarlierImage* earlier) : tree_(tree), earlier_(earlier) {}

    std::size_t open(std::uint8_t type, std::size_t start) {
        if (tree_.nodes_.size() >= MarshalTree::kMaxNodes) [[unlikely]] {
            throw MarshalFault{start, Message(marshal_text("marshal.too-many-values"),
                                              {{"limit", MarshalTree::kMaxNodes}})};
        }
        tree_.nodes_.push_back({0, static_cast<std::uint32_t>(start), 0, 0,
                                type == ';' ? std::uint8_t{':'} : type, false});
        return tree_.nodes_.size() - 1;
    }
    void object(std::size_t node, std::size_t) {
        tree_.nodes_[node].value = static_cast<std::int64_t>(tree_.object_nodes_.size());
        tree_.object_nodes_.push_back(static_cast<NodeId>(node));
        tree_.link_counts_.push_back(0);
    }
    void link(std::size_t node, std::size_t index) {
        tree_.nodes_[node].value = static_cast<std::int64_t>(index);
        ++tree_.link_counts_[tree_.streams_.back().first_object + index];
    }
    void integer(std::size_t node, std::int64_t value) { tree_.nodes_[node].value = value; }
    void symbol(std::size_t node, std::size_t index, std::string_view name) {
        const ByteView bytes = tree_.bytes_;
        const auto* first = reinterpret_cast<const std::uint8_t*>(name.data());
        const bool inside = first >= bytes.data() && first <= bytes.data() + bytes.size();
        // Offset and length packed in one value: a name lies within the first 4 GiB.
        tree_.nodes_[node].value =
            inside ? static_cast<std::int64_t>((std::uint64_t(first - bytes.data()) << 32) |
                                               name.size())
                   : -1 - static_cast<std::int64_t>(index);
    }
    void packed(std::size_t node) { tree_.nodes_[node].packed = true; }
    // An array that lies whole in a run the splices left alone, where the earlier tree has
    // an array of integers of the same length: the same bytes, so the same elements.
    std::optional<std::size_t> known_integers(std::size_t node, std::size_t n) const {
        if (earlier_ == nullptr)
            return std::nullopt;
        const std::size_t start = tree_.nodes_[node].start;
        const auto was_at = earlier_->kept.earlier_at(start, start + 1);
        const auto was = was_at ? earlier_->tree.node_at(*was_at) : std::nullopt;
        if (!was)
            return std::nullopt;
        const MarshalNode& array = earlier_->tree[*was];
        if (array.type != '[' || !array.packed || earlier_->tree.length(*was) != n)
            return std::nullopt;
        const std::size_t end = start + (array.end - array.start);
        return earlier_->kept.earlier_at(start, end) == was_at ? std::optional(end) : std::nullopt;
    }
    void close(std::size_t node, std::size_t end) {
        tree_.nodes_[node].end = static_cast<std::uint32_t>(end);
        tree_.nodes_[node].next = static_cast<std::uint32_t>(tree_.nodes_.size());
    }
    void stream(std::size_t) {
        tree_.streams_.push_back({static_cast<NodeId>(tree_.nodes_.size()),
                                  static_cast<std::uint32_t>(tree_.object_nodes_.size())});
    }

  private:
    MarshalTree& tree_;
    const EarlierImage* earlier_;
};

MarshalVerdict read_marshal_tree(ByteView bytes, MarshalTree& tree, const EarlierImage* earlier) {
    tree = MarshalTree{};
    tree.bytes_ = bytes;
    // Most values take a few bytes: room for them all at once spares the copies of a growing
    // vector, and pages never written are never touched.
    tree.nodes_.reserve(std::min(bytes.size() / 2 + 16, MarshalTree::kMaxNodes));
    TreeSink sink(tree, earlier);
    tree.verdict_ = walk_streams(bytes, sink);
    // A save of large strings and integer arrays has few values for its size. The room left
    // was never touched, but Windows commits it, and a tree may be kept beside its document
    // as long as the window is open: a large room goes back, a small one is not worth a copy
    // of every node.
    constexpr std::size_t kRoomNotWorthACopy = std::size_t{16} << 20;
    const std::size_t room = (tree.nodes_.capacity() - tree.nodes_.size()) * sizeof(MarshalNode);
    if (room > kRoomNotWorthACopy)
        tree.nodes_.shrink_to_fit();
    return tree.verdict_;
}

MarshalVerdict KeptTree::read(ByteView image, const EarlierImage* earlier) {
    const MarshalVerdict verdict = read_marshal_tree(image, tree_, earlier);
    if (!verdict.well_formed())
        tree_ = MarshalTree{};
    return verdict;
}

const MarshalTree* KeptTree::of(ByteView image) const {
    const ByteView bytes = tree_.bytes();
    const bool same =
        !image.empty() && bytes.data() == image.data() && bytes.size() == image.size();
    return same ? &tree_ : nullptr;
}

std::vector<NodeId> MarshalTree::child_list(NodeId id) const {
    std::vector<NodeId> list;
    for (NodeId child : children(id))
        list.push_back(child);
    return list;
}

std::size_t MarshalTree::stream_of(NodeId id) const {
    const auto stream =
        std::upper_bound(streams_.begin(), streams_.end(), id,
                         [](NodeId n, const Stream& s) { return n < s.first_node; });
    return static_cast<std::size_t>(stream - streams_.begin()) - 1;
}

std::size_t MarshalTree::object_end(std::size_t stream) const {
    return stream + 1 < streams_.size() ? streams_[stream + 1].first_object : object_nodes_.size();
}

std::string_view MarshalTree::symbol_name(NodeId id) const {
    const std::int64_t value = nodes_[id].value;
    if (value < 0)
        return "?";
    const auto where = static_cast<std::uint64_t>(value);
    return {reinterpret_cast<const char*>(bytes_.data() + (where >> 32)), where & 0xFFFFFFFFU};
}

bool MarshalTree::same_symbol(NodeId id, const MarshalTree& other, NodeId other_id) const {
    const std::int64_t value = nodes_[id].value;
    const std::int64_t other_value = other.nodes_[other_id].value;
    if (value < 0 || other_value < 0)
        return value == other_value;
    return symbol_name(id) == other.symbol_name(other_id);
}

ByteView MarshalTree::run_at(std::size_t at) const {
    // The walk checked the code and the run.
    const auto code = decode_small_int(bytes_.subspan(at));
    return bytes_.subspan(at + code->length, static_cast<std::size_t>(code->value));
}

NodeId MarshalTree::target(NodeId id) const {
    if (nodes_[id].type != '@')
        return id;
    return object_nodes_[streams_[stream_of(id)].first_object +
                         static_cast<std::size_t>(nodes_[id].value)];
}

NodeId MarshalTree::unwrapped(NodeId id) const {
    id = target(id);
    return nodes_[id].type == 'I' ? target(id + 1) : id;
}

std::size_t MarshalTree::holders(NodeId object) const {
    const MarshalNode& node = nodes_[object];
    if (!makes_object(node.type))
        return 1;
    return 1 + link_counts_[static_cast<std::size_t>(node.value)];
}

std::size_t MarshalTree::length(NodeId container) const {
    // The walk checked the code.
    return static_cast<std::size_t>(
        decode_small_int(bytes_.subspan(length_code_at(container)))->value);
}

std::optional<NodeId> MarshalTree::node_at(std::size_t start) const {
    // Each value begins after the one before it begins: the nodes are in order of their starts.
    const auto node =
        std::lower_bound(nodes_.begin(), nodes_.end(), start,
                         [](const MarshalNode& n, std::size_t at) { return n.start < at; });
    if (node == nodes_.end() || node->start != start)
        return std::nullopt;
    return static_cast<NodeId>(node - nodes_.begin());
}

std::size_t MarshalTree::first_element_at(NodeId container) const {
    return length_code_at(container) +
           decode_small_int(bytes_.subspan(length_code_at(container)))->length;
}

std::vector<PackedInteger> MarshalTree::integers(NodeId array) const {
    std::vector<PackedInteger> elements;
    const std::size_t n = length(array);
    elements.reserve(n);
    std::size_t at = first_element_at(array);
    for (std::size_t i = 0; i < n; ++i) {
        const auto code = decode_small_int(bytes_.subspan(at + 1));
        elements.push_back({at + 1, code->length, code->value});
        at += 1 + code->length;
    }
    return elements;
}

}  // namespace velgarin
