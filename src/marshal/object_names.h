#pragma once
// How the comparison names an object of a tree: by its class and, for a general, his actor id,
// else by its place among its stream's objects of that class.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "marshal/marshal_tree.h"

namespace velgarin {

// "Game_Actor(id 3)" for an object with an actor id, else "Game_Filler#8", or "Game_Party"
// for the first of its class.
std::string object_name(std::string_view cls, std::string_view actor_id, std::uint32_t n);

// The text of an @actor_id value, as a general is named by it: an integer's digits or a
// string's bytes; empty for any other value.
std::string actor_id_text(const MarshalTree& tree, NodeId value);

// The names a tree's links give the objects they stand for, the numbers that tell objects
// of one class apart worked out a stream at a time when first asked for, so that a comparison
// that finds no change works none out.
class ObjectNames {
  public:
    explicit ObjectNames(const MarshalTree& tree) : tree_(tree) {}

    // As a link to it reads: "Game_Actor(id 3)", "Game_Filler#8", "String#4".
    std::string name(NodeId object);

  private:
    // An object of a class: 1 + the objects of its class without an actor id that its stream
    // finished before it began. A built-in value: its place among its stream's values of
    // that type, from 1.
    std::uint32_t ordinal(NodeId object);
    void work_out(std::size_t stream);

    const MarshalTree& tree_;
    std::vector<std::uint32_t> ordinals_;  // by object number; 0 until its stream is worked out
    std::vector<bool> streams_done_;
};

}  // namespace velgarin
