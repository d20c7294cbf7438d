// The window past its layout's size, and on screens of every size: what grows, what stays,
// and where the window opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/screen_fit.h"
#include "window/window_growth.h"
#include "window/window_layout.h"

namespace velgarin::layout {

void PrintTo(const Geometry& g, std::ostream* out) {
    *out << g.left << "," << g.top << " " << g.width << "x" << g.height;
}

namespace {

bool overlap(const Geometry& a, const Geometry& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

bool inside(const Geometry& inner, const Geometry& outer) {
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

// The page a control shows on, -1 for those every page shows (the bottom bar's).
int page_of(const Control& row) {
    for (const Control* at = &row;; at = &control(at->parent)) {
        if (at->page >= 0 || at->parent == ControlId::none)
            return at->page;
    }
}

bool in_weapon_group(const Control& row) {
    for (ControlId at = row.id; at != ControlId::none; at = control(at).parent) {
        if (at == ControlId::weapons_group)
            return true;
    }
    return false;
}

constexpr int kExtraWidth = 310;
constexpr int kExtraHeight = 170;

TEST(WindowGrowth, AtTheLayoutsSizeEveryControlIsWhereTheLayoutPutsIt) {
    for (const Control& row : controls())
        EXPECT_EQ(place_in_parent(row.id, 0, 0), row.geometry) << row.name;
    EXPECT_EQ(grown(kMessageLine, kMessageLineGrowth, 0, 0), kMessageLine);
}

// A resized window keeps every control inside what holds it, and two controls one page
// shows side by side never grow over each other.
TEST(WindowGrowth, GrownControlsStayInsideTheirParentsAndApart) {
    const Geometry at_layout{0, 0, kClientWidth, kClientHeight};
    const Geometry window{0, 0, kClientWidth + kExtraWidth, kClientHeight + kExtraHeight};
    for (const Control& row : controls()) {
        if (in_weapon_group(row))
            continue;
        const auto holder = [&row](const Geometry& window, int extra_width, int extra_height) {
            return row.parent == ControlId::none
                       ? window
                       : place_in_window(row.parent, extra_width, extra_height);
        };
        const Geometry place = place_in_window(row.id, kExtraWidth, kExtraHeight);
        // The tab control and the bottom bar run past the window's right edge, at every size.
        if (inside(place_in_window(row.id, 0, 0), holder(at_layout, 0, 0))) {
            EXPECT_TRUE(inside(place, holder(window, kExtraWidth, kExtraHeight))) << row.name;
        }
        for (const Control& other : controls()) {
            if (other.id <= row.id || other.parent != row.parent || in_weapon_group(other) ||
                page_of(other) != page_of(row) || overlap(row.geometry, other.geometry))
                continue;
            EXPECT_FALSE(overlap(place, place_in_window(other.id, kExtraWidth, kExtraHeight)))
                << row.name << " grows over " << other.name;
        }
    }
    const Geometry line = grown(kMessageLine, kMessageLineGrowth, kExtraWidth, kExtraHeight);
    const Geometry bar = place_in_window(ControlId::bottom_bar, kExtraWidth, kExtraHeight);
    EXPECT_TRUE(inside(line, window));
    EXPECT_GE(line.top, bar.top + bar.height);
    EXPECT_EQ(line.width, kMessageLine.width + kExtraWidth);
}

// The lists take the room a larger window gives, the boxes and buttons keep their size (the
// save path box alone grows, with the bar that holds it), and the hidden weapon page stays
// below the window's lower edge.
TEST(WindowGrowth, ListsGrowAndBoxesKeepTheirSize) {
    for (const Control& row : controls()) {
        if (in_weapon_group(row))
            continue;
        const Geometry place = place_in_parent(row.id, kExtraWidth, kExtraHeight);
        const Geometry& at_layout = row.geometry;
        if (row.kind == Kind::list) {
            EXPECT_GT(place.width, at_layout.width) << row.name;
            EXPECT_EQ(place.height, at_layout.height + kExtraHeight) << row.name;
        }
        const bool box =
            row.kind == Kind::edit || row.kind == Kind::combo || row.kind == Kind::button;
        if (box && row.id != ControlId::save_path_edit) {
            EXPECT_EQ(place.width, at_layout.width) << row.name;
            EXPECT_EQ(place.height, at_layout.height) << row.name;
        }
    }
    EXPECT_GT(place_in_parent(ControlId::save_path_edit, kExtraWidth, kExtraHeight).width,
              control(ControlId::save_path_edit).geometry.width);
    EXPECT_GE(place_in_window(ControlId::weapons_group, kExtraWidth, kExtraHeight).top,
              kClientHeight + kExtraHeight);
}

// Where the window opens, from where it was and the free area of its screen.
TEST(ScreenFit, TheWindowLiesInsideTheFreeArea) {
    const Extent least{785, 450};
    const Geometry screen{0, 0, 1280, 720};
    const Geometry right_screen_below_a_bar{1280, 40, 1920, 1040};
    const struct {
        const char* what;
        Geometry wanted;
        Geometry area;
        Geometry fitted;
    } cases[] = {
        {"inside, as it was", {50, 50, 785, 450}, screen, {50, 50, 785, 450}},
        {"larger than the layout, as it was", {10, 20, 1000, 600}, screen, {10, 20, 1000, 600}},
        {"smaller than the layout, made the layout's size",
         {50, 50, 400, 300},
         screen,
         {50, 50, 785, 450}},
        {"past the right and lower edges, moved in",
         {1200, 700, 785, 450},
         screen,
         {495, 270, 785, 450}},
        {"past the left and upper edges, moved in",
         {-3000, -500, 785, 450},
         screen,
         {0, 0, 785, 450}},
        {"larger than the screen, cut to it", {50, 50, 1500, 900}, screen, {0, 0, 1280, 720}},
        {"the layout larger than the screen, cut to it",
         {50, 50, 785, 450},
         {0, 0, 640, 360},
         {0, 0, 640, 360}},
        {"under a bar at the top of another screen",
         {1300, 10, 800, 500},
         right_screen_below_a_bar,
         {1300, 40, 800, 500}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fit_in_area(c.wanted, least, c.area), c.fitted) << c.what;
}

// The screen a window goes back to: the one it overlaps most, else the nearest.
TEST(ScreenFit, TheNearestScreenIsTheOneMostOverlappedElseTheClosest) {
    const std::vector<Geometry> screens{{0, 0, 1280, 720}, {1280, 0, 1920, 1080}};
    const struct {
        const char* what;
        Geometry window;
        std::size_t screen;
    } cases[] = {
        {"on the first", {50, 50, 785, 450}, 0},
        {"on the second", {1500, 300, 785, 450}, 1},
        {"across both, mostly the first", {800, 100, 785, 450}, 0},
        {"across both, mostly the second", {1000, 100, 785, 450}, 1},
        {"far to the right", {6000, 100, 785, 450}, 1},
        {"far to the left", {-4000, 100, 785, 450}, 0},
        {"below the first, which ends higher", {100, 900, 785, 450}, 0},
        {"below the second", {2000, 1500, 785, 450}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nearest_area(c.window, screens), c.screen) << c.what;
}

}  // namespace
}  // namespace velgarin::layout
