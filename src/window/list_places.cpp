// Keeps the user's place in the lists across a reload that fills them again.
#include "window/list_places.h"

#include "window/window_roles.h"

namespace velgarin {

namespace {

int place_of(const ListBox& list, int selected, int value) {
    if (selected < list.count() && list.value(selected) == value)
        return selected;
    for (int index = 0; index < list.count(); ++index) {
        if (list.value(index) == value)
            return index;
    }
    return -1;
}

}  // namespace

std::vector<ListPlace> list_places(const WindowControls& controls) {
    std::vector<ListPlace> places;
    for (const roles::ListRole& role : roles::kLists) {
        ListBox* list = controls.*role.role;
        const int selected = list->selected();
        places.push_back(
            {list, selected, selected >= 0 ? list->value(selected) : 0, list->top_entry()});
    }
    return places;
}

void restore_list_places(const std::vector<ListPlace>& places, const WindowControls& controls) {
    for (const ListPlace& place : places) {
        // The generals list selects the shown general, whom the load found again by his id;
        // where he is another, the list stays scrolled to him.
        if (place.list == controls.generals) {
            const int shown = place.list->selected();
            if (shown >= 0 && place.list->value(shown) == place.value)
                place.list->scroll_to_top(place.top);
            continue;
        }
        place.list->scroll_to_top(place.top);
        if (place.selected >= 0)
            place.list->select(place_of(*place.list, place.selected, place.value));
    }
}

}  // namespace velgarin
