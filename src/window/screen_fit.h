#pragma once
// Where the window opens: on the screen nearest the place it had, inside what that screen
// leaves free for windows, and shrunk to it when even the layout's size does not fit.

#include <cstddef>
#include <span>

#include "window/window_layout.h"

namespace velgarin::layout {

struct Extent {
    int width, height;
};

// Of the screens' free areas, the one `window` overlaps most, else the one nearest to it.
// `areas` holds at least one.
std::size_t nearest_area(const Geometry& window, std::span<const Geometry> areas);

// The window's frame `wanted` (where it was last, at the size it had), moved and cut down so
// that it lies inside `area`: no smaller than `minimum` where the area has room for it, no
// larger than the area.
Geometry fit_in_area(const Geometry& wanted, Extent minimum, const Geometry& area);

}  // namespace velgarin::layout
