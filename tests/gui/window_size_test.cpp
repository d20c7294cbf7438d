// The window on a screen of any size and scale: it opens inside the screen's free area, every
// control can be scrolled into sight, a resize grows the lists and keeps the boxes, its size
// and place outlive it, and the catalogue's longest names show whole.
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest>

#include "qt/window_builder.h"
#include "window/window_growth.h"
#include "window/window_layout.h"
#include "window/window_roles.h"
#include "window_fixture.h"

using namespace velgarin;

namespace {

constexpr QSize kLayoutSize{layout::kClientWidth, layout::kClientHeight};

QString name_of(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<int>(name.size()));
}

// The margins an entry's text is drawn inside, on either side.
int text_margins(const QWidget* view) {
    return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
}

// The room a list gives an entry's text at the list's width: inside its frame, beside the
// scroll bar a list longer than its height shows, inside the entry's margins.
int text_room(const QListWidget* list) {
    const int scroll_bar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    return list->width() - 2 * list->frameWidth() - scroll_bar - text_margins(list);
}

int widest_entry(const QListWidget* list) {
    int widest = 0;
    for (int row = 0; row < list->count(); ++row)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(row)->text()));
    return widest;
}

int widest_entry(const QComboBox* box, const QFontMetrics& font) {
    int widest = 0;
    for (int row = 0; row < box->count(); ++row)
        widest = std::max(widest, font.horizontalAdvance(box->itemText(row)));
    return widest;
}

const layout::Control& row_named(const char* name) {
    const auto rows = layout::controls();
    return *std::find_if(rows.begin(), rows.end(), [name](const layout::Control& row) {
        return name_of(row.name) == QString::fromUtf8(name);
    });
}

}  // namespace

class WindowSizeTest : public QObject, private gui::WindowFixture {
    Q_OBJECT

    test::TempDir settings_;  // the window's own settings file, its remembered place in it

    QScrollArea* scroll_area() const { return find<QScrollArea>("窗口_滚动区"); }
    QWidget* canvas() const { return scroll_area()->widget(); }
    QRect free_area() const { return window->screen()->availableGeometry(); }
    QMargins frame() const { return window->windowHandle()->frameMargins(); }
    // The most the screen's free area holds inside the window's frame.
    QSize room() const { return free_area().marginsRemoved(frame()).size(); }
    bool open_settled(const std::filesystem::path& save) { return open(save) && settle(); }

    // The window's contents turned with the wheel over a free spot of it (where no list takes
    // the wheel) until `control` is in sight: whole, or as much of it as the window can show.
    // A whole notch at a time, and finer turns, as a touchpad's, where a notch goes past the
    // place. False where no turning brings the control there.
    bool scroll_into_sight(QWidget* control) const {
        QWidget* viewport = scroll_area()->viewport();
        // How much of a span the sight shows, along one axis.
        const auto seen = [](int start, int length, int sight) {
            return std::max(0, std::min(start + length, sight) - std::max(start, 0));
        };
        int turn[2] = {120, 120};  // across, down: a notch, in eighths of a degree
        int last_delta[2] = {0, 0};
        for (int turns = 0; turns < 200; ++turns) {
            const QSize sight = viewport->size();
            const QRect place(control->mapTo(viewport, QPoint()), control->size());
            const QSize wanted = control->size().boundedTo(sight);
            const bool down = seen(place.top(), place.height(), sight.height()) < wanted.height();
            const bool across = seen(place.left(), place.width(), sight.width()) < wanted.width();
            if (!down && !across)
                return true;
            const int axis = down ? 1 : 0;
            // A turn away from the user shows what lies above, or to the left.
            const bool back = down ? place.top() < 0 : place.left() < 0;
            int delta = back ? turn[axis] : -turn[axis];
            if (last_delta[axis] != 0 && (delta > 0) != (last_delta[axis] > 0)) {
                turn[axis] = std::max(turn[axis] / 2, 8);
                delta = back ? turn[axis] : -turn[axis];
            }
            last_delta[axis] = delta;
            QScrollBar* bar =
                down ? scroll_area()->verticalScrollBar() : scroll_area()->horizontalScrollBar();
            const QPoint at = viewport->rect().center();
            const int before = bar->value();
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(),
                              down ? QPoint(0, delta) : QPoint(delta, 0), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
            if (bar->value() == before && turn[axis] == 120) {
                qWarning("%s: out of sight, the window scrolls no further",
                         qPrintable(control->objectName()));
                return false;
            }
        }
        return false;
    }

    // The window closed as a user closes it, and opened again as the next start opens it.
    bool start_again() {
        if (!window->close())
            return false;
        window.reset();
        return start_window();
    }

  private Q_SLOTS:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(settings_.path().string()));
        QApplication::setFont(window_font());
    }
    void init() {
        QSettings().clear();
        QVERIFY(start_window());
    }
    void cleanup() { window.reset(); }

    // At the layout's size where the screen has room for it, else cut down to the screen's
    // free area with the controls at the layout's size inside, to be scrolled to.
    void theWindowOpensInsideTheScreensFreeArea() {
        QVERIFY2(free_area().contains(window->frameGeometry()),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())));
        QCOMPARE(window->size(), kLayoutSize.boundedTo(room()));
        QCOMPARE(window->minimumSize(), kLayoutSize.boundedTo(room()));
        QCOMPARE(canvas()->size(), kLayoutSize);
        const bool scrolls = room().width() < kLayoutSize.width();
        QCOMPARE(scroll_area()->horizontalScrollBar()->isVisible(), scrolls);
    }

    // On every page, every control Tab visits is brought into sight by the wheel; 打开存档 is
    // clicked there, and the line its refusal writes is read there too.
    void everyControlCanBeScrolledIntoSight() {
        test::TempDir dir;
        QVERIFY(open_settled(dir.copy_fixture("standard.sav")));
        for (int page = 0; page < tabs()->count(); ++page) {
            QVERIFY(scroll_into_sight(tabs()));
            QVERIFY(gui::click_tab(tabs(), page));
            QVERIFY(settle());
            for (const layout::ControlId id : layout::tab_order()) {
                const layout::Control& row = layout::control(id);
                auto* control = window->findChild<QWidget*>(name_of(row.name));
                if (row.kind != layout::Kind::tab && control->isVisible())
                    QVERIFY2(scroll_into_sight(control), row.name.data());
            }
        }
        const auto not_a_save = dir.write("not-a-save.sav", Bytes{1, 2, 3});
        QVERIFY(scroll_into_sight(find<QPushButton>("打开存档_按钮")));
        QVERIFY(open_settled(not_a_save));
        QVERIFY(scroll_into_sight(status()));
        QVERIFY(!status()->text().isEmpty());
    }

    // A larger window: every control where the growth table puts it, the lists larger, the
    // boxes and buttons as they were, the message line as wide as the window; no scroll bar.
    void aResizeGrowsTheListsAndKeepsTheBoxes() {
        const QSize larger = kLayoutSize + QSize(300, 160);
        window->resize(larger);
        QTRY_COMPARE(window->size(), larger);
        QTRY_COMPARE(canvas()->size(), larger);
        const int extra_width = larger.width() - kLayoutSize.width();
        const int extra_height = larger.height() - kLayoutSize.height();
        for (const layout::Control& row : layout::controls()) {
            const auto [left, top, width, height] =
                layout::place_in_parent(row.id, extra_width, extra_height);
            QCOMPARE(window->findChild<QWidget*>(name_of(row.name))->geometry(),
                     QRect(left, top, width, height));
        }
        const struct {
            const char* name;
            bool grows;
        } controls[] = {
            {"武将属性_列表框", true},   {"武将技能_列表框", true}, {"技能池_列表框", true},
            {"队伍武将池_列表框", true}, {"说明_文本框", true},     {"攻属性_编辑框", false},
            {"兵器_组合框", false},      {"饰品_组合框", false},    {"武将属性保存_按钮", false},
            {"打开存档_按钮", false},
        };
        for (const auto& control : controls) {
            const QSize size = find<QWidget>(control.name)->size();
            const layout::Geometry at_layout = row_named(control.name).geometry;
            if (control.grows)
                QVERIFY2(size.width() > at_layout.width && size.height() > at_layout.height,
                         control.name);
            else
                QVERIFY2(size == QSize(at_layout.width, at_layout.height), control.name);
        }
        QCOMPARE(status()->width(), layout::kMessageLine.width + extra_width);
        QTRY_VERIFY(!scroll_area()->horizontalScrollBar()->isVisible());
        QTRY_VERIFY(!scroll_area()->verticalScrollBar()->isVisible());
    }

    // Moved and resized inside the screen, closed and started again: the same place and size.
    void theSizeAndPlaceOutliveTheWindow() {
        const QSize size = (kLayoutSize + QSize(60, 40)).boundedTo(room());
        const QPoint place = free_area().topLeft() + QPoint((room().width() - size.width()) / 2,
                                                            (room().height() - size.height()) / 3);
        window->resize(size);
        window->move(place);
        QTRY_COMPARE(window->size(), size);
        QTRY_COMPARE(window->frameGeometry().topLeft(), place);
        const QRect was = window->geometry();
        QVERIFY(start_again());
        QCOMPARE(window->geometry(), was);
    }

    // A place off every screen (a screen since unplugged, a window dragged away) is brought
    // back inside the free area of the nearest, at the size the window had.
    void aPlaceOffEveryScreenComesBack() {
        const QPoint away[] = {{4000, 3000}, {-4000, -3000}, {5000, 0}};
        for (const QPoint& offset : away) {
            const QSize size = window->size();
            window->move(free_area().topLeft() + offset);
            QTRY_COMPARE(window->frameGeometry().topLeft(), free_area().topLeft() + offset);
            QVERIFY(start_again());
            QVERIFY(free_area().contains(window->frameGeometry()));
            QCOMPARE(window->size(), size);
        }
    }

    // Every catalogue general, skill and piece of equipment shows whole: in its lists, in a
    // general's skills and a roster, and in the equipment drop-downs, open and closed.
    void theLongestNamesShowWhole() {
        test::TempDir dir;
        QVERIFY(open_settled(dir.copy_fixture("every_general.sav")));
        const struct {
            const char* entries;
            const char* shown_in;
        } lists[] = {
            {"武将属性_列表框", "武将属性_列表框"},
            {"技能池_列表框", "技能池_列表框"},
            {"技能池_列表框", "武将技能_列表框"},
            {"队伍武将池_列表框", "队伍武将池_列表框"},
            {"队伍武将池_列表框", "队伍武将_列表框"},
            {"编成所武将池_列表框", "编成所武将池_列表框"},
            {"编成所武将池_列表框", "编成所武将_列表框"},
        };
        for (const auto& list : lists) {
            const auto* entries = find<QListWidget>(list.entries);
            QVERIFY(entries->count() > 0);
            QVERIFY2(widest_entry(entries) <= text_room(find<QListWidget>(list.shown_in)),
                     qPrintable(QString("%1 in %2: %3 > %4")
                                    .arg(list.entries, list.shown_in)
                                    .arg(widest_entry(entries))
                                    .arg(text_room(find<QListWidget>(list.shown_in)))));
        }
        for (const layout::ControlId id : roles::kEquipmentBoxes) {
            auto* box = window->findChild<QComboBox*>(name_of(layout::control(id).name));
            QVERIFY(gui::click(box));
            QAbstractItemView* open_list = box->view();
            QTRY_VERIFY(open_list->isVisible());
            QVERIFY2(widest_entry(box, open_list->fontMetrics()) <=
                         open_list->viewport()->width() - text_margins(open_list),
                     qPrintable(box->objectName()));
            QTest::keyClick(open_list, Qt::Key_Escape);
            QTRY_VERIFY(!open_list->isVisible());
            QStyleOptionComboBox shown;
            shown.initFrom(box);
            const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &shown,
                                                             QStyle::SC_ComboBoxEditField, box);
            QVERIFY2(widest_entry(box, box->fontMetrics()) <= field.width(),
                     qPrintable(box->objectName()));
        }
    }
};

QTEST_MAIN(WindowSizeTest)
#include "window_size_test.moc"
