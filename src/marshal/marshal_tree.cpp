// The sink that records a node per value as the walk reads, and the tree's lookups over them.
#include "marshal/marshal_tree.h"

#include <algorithm>

#include "marshal/marshal_walk.h"

namespace velgarin {

namespace {

constexpr std::int64_t kUnnamed = -1;

}  // namespace

class TreeSink {
  public:
    static constexpr bool kRecords = true;

    explicit TreeSink(MarshalTree& tree) : tree_(tree) {}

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
    void symbol(std::size_t node, std::string_view name) {
        const ByteView bytes = tree_.bytes_;
        const auto* first = reinterpret_cast<const std::uint8_t*>(name.data());
        const bool inside = first >= bytes.data() && first <= bytes.data() + bytes.size();
        // Offset and length packed in one value: a name lies within the first 4 GiB.
        tree_.nodes_[node].value =
            inside ? static_cast<std::int64_t>((std::uint64_t(first - bytes.data()) << 32) |
                                               name.size())
                   : kUnnamed;
    }
    void packed(std::size_t node) { tree_.nodes_[node].packed = true; }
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
};

MarshalVerdict read_marshal_tree(ByteView bytes, MarshalTree& tree) {
    tree = MarshalTree{};
    tree.bytes_ = bytes;
    // Most values take a few bytes: room for them all at once spares the copies of a growing
    // vector, and pages never written are never touched.
    tree.nodes_.reserve(std::min(bytes.size() / 2 + 16, MarshalTree::kMaxNodes));
    TreeSink sink(tree);
    return walk_streams(bytes, sink);
}

std::vector<NodeId> MarshalTree::child_list(NodeId id) const {
    std::vector<NodeId> list;
    for (NodeId child : children(id))
        list.push_back(child);
    return list;
}

std::string_view MarshalTree::symbol_name(NodeId id) const {
    const std::int64_t value = nodes_[id].value;
    if (value == kUnnamed)
        return "?";
    const auto where = static_cast<std::uint64_t>(value);
    return {reinterpret_cast<const char*>(bytes_.data() + (where >> 32)), where & 0xFFFFFFFFU};
}

NodeId MarshalTree::target(NodeId id) const {
    if (nodes_[id].type != '@')
        return id;
    const auto stream =
        std::upper_bound(streams_.begin(), streams_.end(), id,
                         [](NodeId n, const Stream& s) { return n < s.first_node; });
    const auto object =
        std::prev(stream)->first_object + static_cast<std::size_t>(nodes_[id].value);
    return object_nodes_[object];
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
