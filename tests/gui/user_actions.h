// What a user does to the Qt window, with the mouse and the keys, for the window tests.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QtTest>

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

// The list scrolled to the entry, as the wheel would, and a click on its rectangle.
inline bool click_entry(QListWidget* list, int row, Qt::MouseButton button = Qt::LeftButton) {
    if (!can_act_on(list, "list") || !list->item(row) || list->isRowHidden(row))
        return false;
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), button, {}, list->visualItemRect(list->item(row)).center());
    return true;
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
