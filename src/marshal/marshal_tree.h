#pragma once
// Every value of a save as Ruby reads it, built by the one walk: the tree the document finds
// each value in by meaning.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "marshal/codecs.h"
#include "marshal/marshal_check.h"
#include "marshal/marshal_messages.h"
#include "marshal/splice.h"

namespace velgarin {

using NodeId = std::uint32_t;

// One value of a save as Ruby reads it: where its bytes lie, where the values inside it
// end, and what it holds. Offsets fit 32 bits: a save is far smaller than 4 GiB.
struct MarshalNode {
    // 'i': the integer; '@': the linked object's number in its stream; a value that makes
    // an object: its number among all the tree's objects; ':': where its name lies, or for
    // a symbol past the named ones, -1 - its number in its stream.
    std::int64_t value;
    std::uint32_t start;  // offset of its type byte
    std::uint32_t end;    // one past its last byte
    std::uint32_t next;   // the node after it and every value inside it
    std::uint8_t type;    // the Marshal type byte; a symbol link (';') reads as ':'
    bool packed;          // an array of integers only: its elements have no nodes
};

// An integer element of a packed array, as stored.
struct PackedInteger {
    std::size_t at;      // offset of its code, right after its "i"
    std::size_t length;  // bytes of the code
    std::int64_t value;
};

struct EarlierImage;

// Every value of one or more streams, in the order Ruby reads them, with object links
// resolved. Integer arrays, most of a large save, stay bytes until asked for.
class MarshalTree {
  public:
    // Hostile files of millions of tiny values must not take gigabytes; no save comes close.
    static constexpr std::size_t kMaxNodes = std::size_t{1} << 23;

    class Children {
      public:
        class iterator {
          public:
            iterator(const MarshalTree* tree, NodeId at) : tree_(tree), at_(at) {}
            NodeId operator*() const { return at_; }
            iterator& operator++() {
                at_ = (*tree_)[at_].next;
                return *this;
            }
            bool operator!=(const iterator& other) const { return at_ != other.at_; }

          private:
            const MarshalTree* tree_;
            NodeId at_;
        };
        iterator begin() const { return {tree_, first_}; }
        iterator end() const { return {tree_, end_}; }

      private:
        friend class MarshalTree;
        Children(const MarshalTree* tree, NodeId first, NodeId end)
            : tree_(tree), first_(first), end_(end) {}
        const MarshalTree* tree_;
        NodeId first_;
        NodeId end_;
    };

    ByteView bytes() const { return bytes_; }
    // What check_marshal says of the bytes: a tree of an image that is not well-formed holds
    // the values before the fault only.
    const MarshalVerdict& verdict() const { return verdict_; }
    std::size_t size() const { return nodes_.size(); }
    const MarshalNode& operator[](NodeId id) const { return nodes_[id]; }

    // In the order the stream holds them: an object's class, then each instance variable's
    // name and value; an array's elements; a hash's keys and values; a wrapped value, then
    // its instance variables' names and values.
    Children children(NodeId id) const { return {this, id + 1, nodes_[id].next}; }
    std::vector<NodeId> child_list(NodeId id) const;

    // The streams, in file order, each one value: its root node and its objects' numbers.
    std::size_t stream_count() const { return streams_.size(); }
    NodeId stream_root(std::size_t stream) const { return streams_[stream].first_node; }
    std::size_t stream_of(NodeId id) const;
    std::size_t first_object(std::size_t stream) const { return streams_[stream].first_object; }
    std::size_t object_end(std::size_t stream) const;
    // The node that makes the object of this number, counted over all streams.
    NodeId object_node(std::size_t number) const { return object_nodes_[number]; }

    // "?" for a symbol counted but not named.
    std::string_view symbol_name(NodeId id) const;
    // Two symbols are one when their names are, or, past the named ones, their numbers.
    bool same_symbol(NodeId id, const MarshalTree& other, NodeId other_id) const;
    // The bytes of a run (a string, a float's digits, user data) whose length code is at `at`.
    ByteView run_at(std::size_t at) const;
    // The value a link stands for; any other value is itself.
    NodeId target(NodeId id) const;
    // The value an 'I' carries instance variables for, links followed.
    NodeId unwrapped(NodeId id) const;
    // How many places hold the object: where it is written and each link to it.
    std::size_t holders(NodeId object) const;
    // The elements of a packed array.
    std::vector<PackedInteger> integers(NodeId array) const;
    // The length of an array, or the entry count of a hash.
    std::size_t length(NodeId container) const;
    // Offset of an array's or hash's length code and of its first element.
    std::size_t length_code_at(NodeId container) const { return nodes_[container].start + 1U; }
    std::size_t first_element_at(NodeId container) const;
    // The value whose type byte is at this offset, if one is.
    std::optional<NodeId> node_at(std::size_t start) const;

  private:
    friend class TreeSink;
    friend MarshalVerdict read_marshal_tree(ByteView bytes, MarshalTree& tree,
                                            const EarlierImage* earlier);

    ByteView bytes_;
    // A tree read from nothing stands for no image.
    MarshalVerdict verdict_{0, MarshalFault{0, Message(marshal_text("marshal.empty"))}};
    std::vector<MarshalNode> nodes_;
    std::vector<NodeId> object_nodes_;        // by object number, over all streams
    std::vector<std::uint32_t> link_counts_;  // by object number
    struct Stream {
        NodeId first_node;
        std::uint32_t first_object;
    };
    std::vector<Stream> streams_;
};

// An image the one being read was made from by splices: the integer arrays of its tree that
// the splices left alone hold the same bytes in the new image, and are taken as that walk
// found them instead of being scanned again (a large save is mostly such arrays).
struct EarlierImage {
    const MarshalTree& tree;
    const KeptBytes& kept;  // where the new image holds its bytes
};

// Reads every stream of the image into `tree`; the verdict, which the tree keeps, is
// check_marshal's, and a file of more values than a tree holds is refused at the value past
// the limit.
MarshalVerdict read_marshal_tree(ByteView bytes, MarshalTree& tree,
                                 const EarlierImage* earlier = nullptr);

// The tree of a well-formed image, kept beside the buffer it was read from so that what
// compares with that image later need not walk it again. It stands for that one buffer: a
// copy (beside a copy of the bytes, a buffer of its own) starts empty, and asked for other
// bytes it has no tree.
class KeptTree {
  public:
    KeptTree() = default;
    KeptTree(const KeptTree&) {}
    KeptTree& operator=(const KeptTree&) {
        tree_ = MarshalTree{};
        return *this;
    }
    KeptTree(KeptTree&&) = default;
    KeptTree& operator=(KeptTree&&) = default;
    ~KeptTree() = default;

    // Reads the image's tree, and keeps it when the image is well-formed.
    MarshalVerdict read(ByteView image, const EarlierImage* earlier = nullptr);
    // The tree, when it was read from these very bytes.
    const MarshalTree* of(ByteView image) const;

  private:
    MarshalTree tree_;
};

}  // namespace velgarin
