#pragma once
// How the window's controls follow the window when it is larger than the layout: the lists,
// the skill columns and the message line grow, the boxes keep their size and move along.

#include "window/window_layout.h"

namespace velgarin::layout {

// How far each edge of a control moves when the window is larger than the layout, in
// hundredths of the extra width (left, right) and height (top, bottom): {0, 100, 0, 100}
// grows right and down with the window, {100, 100, 0, 0} keeps its size and follows the
// window's right edge, and all zero stays where the layout puts it.
struct Growth {
    int left, right, top, bottom;
};

// The message line under the bottom bar, where a refused or failed action says why: not a
// control of the layout, but laid out as one.
inline constexpr Geometry kMessageLine{8, 424, 765, 20};
inline constexpr Growth kMessageLineGrowth{0, 100, 100, 100};

Growth growth_of(ControlId id);

// `at_layout` with each edge moved by its share of the extra width and height.
Geometry grown(const Geometry& at_layout, const Growth& growth, int extra_width, int extra_height);

// A control's place relative to its parent, and in the window, when the window is
// `extra_width` wider and `extra_height` taller than the layout.
Geometry place_in_parent(ControlId id, int extra_width, int extra_height);
Geometry place_in_window(ControlId id, int extra_width, int extra_height);

}  // namespace velgarin::layout
