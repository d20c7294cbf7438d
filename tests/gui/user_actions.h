// What a user does to the Qt window, with the mouse and the keys, for the window tests.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>
#include <optional>

namespace velgarin::gui {

// A user can act only on what is shown and enabled; the reason, where a control is not.
inline bool can_act_on(const QWidget* widget, const char* what) {
    if (!widget)
        qWarning("%s: no such control", what);
    else if (!widget->isVisible())
        qWarning("%s: not visible", what);
    else if (!widget->isEnabled())
        qWarning("%s: disabled", what);
    return widget && widget->isVisible() && widget->isEnabled();
}

// A left click in the middle of a button, a box or any other control.
inline bool click(QWidget* widget) {
    if (!can_act_on(widget, widget ? qPrintable(widget->objectName()) : "control"))
        return false;
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    return true;
}

// The view turned with the mouse wheel, a notch at a time, until the entry is whole in sight.
inline bool scroll_to(QAbstractItemView* view, const QModelIndex& entry) {
    QWidget* viewport = view->viewport();
    for (;;) {
        const QRect rect = view->visualRect(entry);
        const QRect sight = viewport->rect();
        if (rect.isEmpty())
            return false;
        if (rect.top() >= sight.top() && rect.bottom() <= sight.bottom())
            return true;
        // A notch away from the user shows what lies above.
        const QPoint notch(0, rect.top() < sight.top() ? 120 : -120);
        const QPoint at = sight.center();
        const int before = view->verticalScrollBar()->value();
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), notch, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        if (view->verticalScrollBar()->value() == before)
            return false;  // at the end of the list and the entry still out of sight
    }
}

// Where a user points at a list's entry: the list scrolled to it, the middle of its rectangle.
inline std::optional<QPoint> entry_spot(QListWidget* list, int row) {
    if (!can_act_on(list, qPrintable(list ? list->objectName() : "list")) || !list->item(row) ||
        list->isRowHidden(row) || !scroll_to(list, list->model()->index(row, 0)))
        return std::nullopt;
    return list->visualItemRect(list->item(row)).center();
}

// A click on an entry's rectangle, the list scrolled to it as the wheel would.
inline bool click_entry(QListWidget* list, int row) {
    const std::optional<QPoint> at = entry_spot(list, row);
    if (at)
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, *at);
    return at.has_value();
}

// A click on the entry that reads `text`.
inline bool click_entry(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found =
        list ? list->findItems(text, Qt::MatchExactly) : QList<QListWidgetItem*>();
    if (found.isEmpty()) {
        qWarning("%s: no entry %s", list ? qPrintable(list->objectName()) : "list",
                 qPrintable(text));
        return false;
    }
    return click_entry(list, list->row(found.front()));
}

inline bool click_tab(QTabBar* tabs, int page) {
    if (!can_act_on(tabs, "tab bar"))
        return false;
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    return tabs->currentIndex() == page;
}

// A click into the box, everything in it selected, and the text typed over it.
inline bool type_into(QLineEdit* box, const QString& text) {
    if (!click(box))
        return false;
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    return true;
}

// Tab pressed on whatever holds the focus until `target` does, as a keyboard user gets there.
inline bool tab_to(QWidget* target) {
    for (int presses = 0; presses < 40; ++presses) {
        if (QApplication::focusWidget() == target)
            return true;
        if (!QApplication::focusWidget())
            break;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    qWarning("%s: not reached with Tab", target ? qPrintable(target->objectName()) : "control");
    return QApplication::focusWidget() == target;
}

// A right click at `at` in `widget`, given to the window as the mouse gives it: the window
// makes the context-menu event of it for the control under the pointer. A disabled control
// is right-clicked all the same; the control that holds it answers, as for a user.
inline bool right_click(QWidget* widget, QPoint at) {
    if (!widget || !widget->isVisible()) {
        qWarning("%s: not visible", widget ? qPrintable(widget->objectName()) : "control");
        return false;
    }
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, widget->mapTo(window, at));
    return true;
}

// A right click on an entry's rectangle, the list scrolled to it first.
inline bool right_click_entry(QListWidget* list, int row) {
    const std::optional<QPoint> at = entry_spot(list, row);
    return at && right_click(list->viewport(), *at);
}

// The menu a right click or a key opened.
inline QMenu* open_menu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The entry of an open menu that reads `entry`, clicked in the middle of its rectangle.
inline bool choose(QMenu* menu, const QString& entry) {
    if (!can_act_on(menu, "menu"))
        return false;
    for (QAction* action : menu->actions()) {
        if (action->text() == entry && action->isVisible() && action->isEnabled()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return true;
        }
    }
    qWarning("menu: no entry %s", qPrintable(entry));
    return false;
}

// A right click at `at` and `entry` chosen in the menu it opens; `entries` gets the menu's
// entries in their order. The choice is made from within the menu's own wait, for a menu
// that holds the right click until it closes (a list's own menu does).
inline bool right_click_and_choose(QWidget* widget, QPoint at, const QString& entry,
                                   QStringList* entries = nullptr) {
    bool chosen = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QMenu* menu = open_menu();
        if (!menu || !menu->isVisible())
            return;
        watch.stop();
        if (entries) {
            for (const QAction* action : menu->actions())
                entries->append(action->text());
        }
        chosen = choose(menu, entry);
        if (!chosen)
            menu->close();
    });
    watch.start();
    if (!right_click(widget, at))
        return false;
    if (!QTest::qWaitFor([&] { return !watch.isActive(); }, 5000))
        qWarning("no menu opened on %s", qPrintable(widget->objectName()));
    return chosen;
}

inline bool right_click_entry_and_choose(QListWidget* list, int row, const QString& entry,
                                         QStringList* entries = nullptr) {
    const std::optional<QPoint> at = entry_spot(list, row);
    return at && right_click_and_choose(list->viewport(), *at, entry, entries);
}

// The tooltip a pointer resting at `at` of `widget` shows.
inline QString tip_at(QWidget* widget, QPoint at) {
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    return QToolTip::text();
}

// The texts of the entries a list shows, in its order.
inline QStringList shown_entries(const QListView* list) {
    QStringList shown;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (!list->isRowHidden(row))
            shown << list->model()->index(row, 0).data().toString();
    }
    return shown;
}

}  // namespace velgarin::gui
