// The nearest screen and the fit of the window's frame inside what it leaves free.
#include "window/screen_fit.h"

#include <algorithm>
#include <utility>

namespace velgarin::layout {

namespace {

// Along one axis: how much two spans share, and how far apart they lie (0 when they meet).
long long shared(int start, int length, int other_start, int other_length) {
    return std::max(0LL,
                    static_cast<long long>(std::min(start + length, other_start + other_length)) -
                        std::max(start, other_start));
}
long long apart(int start, int length, int other_start, int other_length) {
    return std::max({0LL, static_cast<long long>(other_start) - (start + length),
                     static_cast<long long>(start) - (other_start + other_length)});
}

// Inside [low, high] where the span fits, else at `low`: a window larger than the screen
// shows its top-left corner, where its title and first controls are.
int kept_inside(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

}  // namespace

std::size_t nearest_area(const Geometry& window, std::span<const Geometry> areas) {
    // The most overlap first; among areas the window does not touch, the shortest way to one.
    const auto farness = [&window](const Geometry& area) {
        const long long overlap = shared(window.left, window.width, area.left, area.width) *
                                  shared(window.top, window.height, area.top, area.height);
        const long long across = apart(window.left, window.width, area.left, area.width);
        const long long down = apart(window.top, window.height, area.top, area.height);
        return std::pair(-overlap, across * across + down * down);
    };
    return static_cast<std::size_t>(std::ranges::min_element(areas, {}, farness) - areas.begin());
}

Geometry fit_in_area(const Geometry& wanted, Extent minimum, const Geometry& area) {
    const int width = std::min(std::max(wanted.width, minimum.width), area.width);
    const int height = std::min(std::max(wanted.height, minimum.height), area.height);
    return {kept_inside(wanted.left, width, area.left, area.left + area.width),
            kept_inside(wanted.top, height, area.top, area.top + area.height), width, height};
}

}  // namespace velgarin::layout
