#pragma once
// The Qt window's controls made from the layout table, each named by its control name.

#include <QFont>
#include <QWidget>
#include <vector>

#include "window/window_layout.h"

class QTabBar;

namespace velgarin {

// The window's controls made from the layout table, by id; each is named (objectName) by
// its control name.
struct BuiltWindow {
    std::vector<QWidget*> controls;
    QTabBar* tab_bar = nullptr;

    QWidget* operator[](layout::ControlId id) const {
        return controls[static_cast<std::size_t>(id)];
    }
};

// The font every control of the window is drawn in, the one the layout is measured for.
QFont window_font();

// Creates every control of the layout inside `canvas`. The tab control is a plain widget
// with a tab bar on top, so the pages' groups sit at the positions the table gives relative
// to the whole tab control; switching tabs shows one page's group.
BuiltWindow build_window(QWidget* canvas);

// Every control at its place on a canvas of `size`, which is at least the layout's: the
// lists grow with it and the boxes move along, as the growth table says.
void place_controls(const BuiltWindow& built, QSize size);

}  // namespace velgarin
