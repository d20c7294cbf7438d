// Object names for paths and links: classes, actor ids, and the numbers that part objects of
// one class, counted as Ruby makes the objects of a stream.
#include "marshal/object_names.h"

#include <algorithm>
#include <unordered_map>

namespace velgarin {

namespace {

// The built-in values that are objects of their own, by type byte, and the names they go by.
struct BuiltinClass {
    std::uint8_t type;
    std::string_view name;
};
constexpr BuiltinClass kBuiltinClasses[] = {
    {'"', "String"}, {'f', "Float"}, {'[', "Array"}, {'{', "Hash"}, {'}', "Hash"},
    {'l', "l"},      {'/', "/"},     {'c', "c"},     {'m', "m"},    {'M', "M"},
};

// Objects named by a class symbol, their first value.
bool has_class(std::uint8_t type) {
    return std::string_view("oSuUd").find(static_cast<char>(type)) != std::string_view::npos;
}

// Objects whose instance variables may hold an actor id.
bool has_ivars(std::uint8_t type) {
    return type == 'o' || type == 'S';
}

// The object's own @actor_id, the last one when it holds several, as Ruby keeps it.
std::string actor_id_of(const MarshalTree& tree, NodeId object) {
    if (!has_ivars(tree[object].type))
        return {};
    std::string id;
    // After the class's symbol, each instance variable's name and then its value.
    for (NodeId name = tree[object + 1].next; name < tree[object].next;) {
        const NodeId value = tree[name].next;
        if (tree.symbol_name(name) == "@actor_id")
            id = actor_id_text(tree, value);
        name = tree[value].next;
    }
    return id;
}

// The class an object is named by: its class's symbol, or for a built-in value its type's
// own name ("String", "Hash").
std::string_view class_of(const MarshalTree& tree, NodeId object) {
    const std::uint8_t type = tree[object].type;
    if (has_class(type))
        return tree.symbol_name(object + 1);
    for (const BuiltinClass& builtin : kBuiltinClasses) {
        if (builtin.type == type)
            return builtin.name;
    }
    return "M";
}

}  // namespace

std::string object_name(std::string_view cls, std::string_view actor_id, std::uint32_t n) {
    if (!actor_id.empty())
        return std::string(cls) + "(id " + std::string(actor_id) + ")";
    return std::string(cls) + (n > 1 ? "#" + std::to_string(n) : "");
}

std::string actor_id_text(const MarshalTree& tree, NodeId value) {
    if (tree[value].type == 'I' && tree[value + 1].type == '"')
        ++value;
    const MarshalNode& node = tree[value];
    if (node.type == 'i')
        return std::to_string(node.value);
    if (node.type != '"')
        return {};
    const ByteView text = tree.run_at(tree.length_code_at(value));
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

std::uint32_t ObjectNames::ordinal(NodeId object) {
    const std::size_t stream = tree_.stream_of(object);
    if (stream >= streams_done_.size() || !streams_done_[stream])
        work_out(stream);
    return ordinals_[static_cast<std::size_t>(tree_[object].value)];
}

std::string ObjectNames::name(NodeId object) {
    return object_name(class_of(tree_, object), actor_id_of(tree_, object), ordinal(object));
}

// In the order the stream holds the objects (a user-dumped object with instance variables
// is made after them, but begins before them): an object of a class counts once it is
// finished, a built-in value as it begins.
void ObjectNames::work_out(std::size_t stream) {
    streams_done_.resize(tree_.stream_count(), false);
    streams_done_[stream] = true;
    ordinals_.resize(tree_.object_end(tree_.stream_count() - 1), 0);
    std::vector<NodeId> objects;
    for (std::size_t n = tree_.first_object(stream); n < tree_.object_end(stream); ++n)
        objects.push_back(tree_.object_node(n));
    std::sort(objects.begin(), objects.end());

    struct Open {
        NodeId object;
        std::string_view cls;
        bool counted;  // without an actor id: later objects of its class count it
    };
    std::vector<Open> open;  // objects of a class begun and not yet finished, innermost last
    std::unordered_map<std::string_view, std::uint32_t> finished;
    std::unordered_map<std::string_view, std::uint32_t> begun;
    for (NodeId object : objects) {
        while (!open.empty() && tree_[open.back().object].next <= object) {
            if (open.back().counted)
                ++finished[open.back().cls];
            open.pop_back();
        }
        const std::string_view cls = class_of(tree_, object);
        std::uint32_t& ordinal = ordinals_[static_cast<std::size_t>(tree_[object].value)];
        if (has_class(tree_[object].type)) {
            ordinal = finished[cls] + 1;
            open.push_back({object, cls, actor_id_of(tree_, object).empty()});
        } else {
            ordinal = ++begun[cls];
        }
    }
}

}  // namespace velgarin
