#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class QTabBar;

namespace velgarin {

// The window's controls made from the layout table, each named by its control name.
struct BuiltWindow {
    QHash<QString, QWidget*> controls;
    QTabBar* tab_bar = nullptr;
};

// Creates every control of the layout inside `window`. The tab control is a plain widget
// with a tab bar on top, so the pages' groups sit at the positions the table gives relative
// to the whole tab control; switching tabs shows one page's group.
BuiltWindow build_window(QWidget* window);

}  // namespace velgarin
