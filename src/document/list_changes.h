// How one list of ids became another, in the fewest steps a player would name.
#pragma once

#include <cstddef>
#include <vector>

namespace velgarin {

// One step from the old list to the new. Places count from 0.
struct ListChange {
    enum class Kind { removed, added, replaced, moved };
    Kind kind;
    long long was = 0;     // what left its place: removed, replaced, moved
    long long now = 0;     // what took a place: added, replaced, moved (then the same as `was`)
    std::size_t from = 0;  // its place in the old list: removed, replaced, moved
    std::size_t to = 0;    // its place in the new list: added, replaced, moved

    bool operator==(const ListChange&) const = default;
};

// The steps from `was` to `now`: the elements both keep in order (the longest common
// subsequence; an id may be in a list twice) stay unnamed, an element that is only in the
// old list is removed and one only in the new is added, a removal and an addition between
// the same kept elements are one replacement, and an element both hold that the kept order
// leaves out is moved. In the order of the places they touch.
std::vector<ListChange> list_changes(const std::vector<long long>& was,
                                     const std::vector<long long>& now);

}  // namespace velgarin
