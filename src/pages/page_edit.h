#pragma once

#include <string>
#include <vector>

#include "save/splice.h"
#include "save/value_compare.h"

namespace velgarin {

// One value a page's edit means to change, named by where it stood in the image as read.
struct IntendedChange {
    ValueKey key;
    Leaf value;        // what it must read as afterwards; absent for an element removed
    std::string what;  // names it when the edit does not reach the save: "@gold", "刘备 @params[2]"
};

// A page's save: the bytes it replaces, and apart from them the values its edit means.
struct PageEdit {
    std::vector<Splice> splices;
    std::vector<IntendedChange> intent;
};

inline Leaf integer_leaf(long long value) {
    return {LeafKind::integer, value};
}

}  // namespace velgarin
