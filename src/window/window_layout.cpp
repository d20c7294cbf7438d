// The layout table compiled into rows, and the Tab order read from where the controls sit.
#include "window/window_layout.h"

#include <algorithm>
#include <tuple>

namespace velgarin::layout {

namespace {

constexpr Control kControls[] = {
#define VELGARIN_CONTROL(id, name, kind, parent, page, left, top, width, height, text, disabled) \
    {ControlId::id, name,    Kind::kind, ControlId::parent, page, {left, top, width, height},    \
     text,          disabled},
#include "window/window_layout.def"
#undef VELGARIN_CONTROL
};

bool takes_focus(Kind kind) {
    switch (kind) {
        case Kind::tab:
        case Kind::button:
        case Kind::edit:
        case Kind::list:
        case Kind::combo:
        case Kind::report:
        case Kind::text_view:
            return true;
        case Kind::group:
        case Kind::label:
        case Kind::transparent_label:
        case Kind::file_dialog:
            return false;
    }
    return false;
}

// Where a control lies in the window, and what holds it there.
struct Placed {
    ControlId id;
    int band;  // the top of the window's own child it lies in, or is
    int page;  // -1 off the pages, and for the tab control itself
    int left, top;
};

Placed placed(const Control& row) {
    Placed place{row.id, row.geometry.top, row.page, row.geometry.left, row.geometry.top};
    for (ControlId parent = row.parent; parent != ControlId::none;) {
        const Control& holder = control(parent);
        place.left += holder.geometry.left;
        place.top += holder.geometry.top;
        place.band = holder.geometry.top;
        if (place.page < 0)
            place.page = holder.page;
        parent = holder.parent;
    }
    return place;
}

}  // namespace

static_assert(std::size(kControls) == static_cast<std::size_t>(ControlId::none));

std::span<const Control> controls() {
    return kControls;
}

const Control& control(ControlId id) {
    return kControls[static_cast<std::size_t>(id)];
}

std::vector<ControlId> tab_order() {
    std::vector<Placed> visited;
    for (const Control& row : kControls) {
        const Placed place = placed(row);
        if (takes_focus(row.kind) && place.left < kClientWidth && place.top < kClientHeight)
            visited.push_back(place);
    }
    // A column's controls share their left edge, so left then top reads column by column.
    std::stable_sort(visited.begin(), visited.end(), [](const Placed& a, const Placed& b) {
        return std::tie(a.band, a.page, a.left, a.top) < std::tie(b.band, b.page, b.left, b.top);
    });
    std::vector<ControlId> order;
    for (const Placed& place : visited)
        order.push_back(place.id);
    return order;
}

}  // namespace velgarin::layout
