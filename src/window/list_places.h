// Where the user was in each list: the selected entry and how far it was scrolled.
#pragma once

#include <vector>

#include "window/window_controls.h"

namespace velgarin {

// One list's selected entry (its place and value) and its top entry, before a refill.
struct ListPlace {
    ListBox* list;
    int selected;
    int value;
    int top;
};

// Every list of the roles table except the generals list, whose selection is the shown
// general's; its scroll position is kept too.
std::vector<ListPlace> list_places(const WindowControls& controls);

// After a refill: each list scrolled back, and its entry selected again where it remains
// (at its place, else the first entry of the same value); none where it is gone.
void restore_list_places(const std::vector<ListPlace>& places, const WindowControls& controls);

}  // namespace velgarin
