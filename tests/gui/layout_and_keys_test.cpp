// The window's fixed layout, its tabs whole at every scale, and the keys that go round a page
// and from page to page.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>

#include "window/window_actions.h"
#include "window/window_layout.h"
#include "window_fixture.h"

using namespace velgarin;

namespace {

QString name_of(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<int>(name.size()));
}

// The scale the run was started at (QT_SCALE_FACTOR), 1 without one.
qreal started_scale() {
    bool given = false;
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    return given ? scale : 1.0;
}

}  // namespace

class LayoutAndKeysTest : public QObject, private gui::WindowFixture {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QVERIFY(start_window()); }
    void cleanup() { window.reset(); }

    void everyControlHasItsPlaceTextAndState() {
        QCOMPARE(window->windowTitle(), name_of(layout::kTitle));
        QCOMPARE(window->size(), QSize(layout::kClientWidth, layout::kClientHeight));
        for (const layout::Control& control : layout::controls()) {
            auto* widget = window->findChild<QWidget*>(name_of(control.name));
            QVERIFY2(widget, control.name.data());
            const auto [left, top, width, height] = control.geometry;
            QCOMPARE(widget->geometry(), QRect(left, top, width, height));
            QCOMPARE(widget->isEnabled(), !control.starts_disabled);
            if (auto* button = qobject_cast<QPushButton*>(widget))
                QCOMPARE(button->text(), name_of(control.text));
            if (auto* label = qobject_cast<QLabel*>(widget))
                QCOMPARE(label->text(), name_of(control.text));
        }
        // A command or rule bound to a control of another kind would never run.
        for (const actions::Command& command : actions::commands()) {
            const layout::Control& row = layout::control(command.control);
            QVERIFY2(row.kind == (command.double_click ? layout::Kind::list : layout::Kind::button),
                     row.name.data());
        }
        for (const actions::EditRule& rule : actions::edit_rules())
            QVERIFY(layout::control(rule.control).kind == layout::Kind::edit);
        QCOMPARE(tabs()->count(), 5);
        QCOMPARE(tabs()->tabText(2), QString("编成所"));
        QCOMPARE(tabs()->currentIndex(), 0);
        QVERIFY(find<QGroupBox>("分组框5")->isVisible());
        QVERIFY(!find<QGroupBox>("分组框6")->isVisible());
        QVERIFY(find<QGroupBox>("分组框4")->geometry().top() >= layout::kClientHeight);
        QCOMPARE(find<QTreeWidget>("武器栏_列表框")->headerItem()->text(1), QString("数量"));
        QCOMPARE(find<QListWidget>("武器池_列表框")->count(), 98);
        QVERIFY(!find<QLineEdit>("武属性_编辑框")->isEnabled());
    }

    // Each tab, caption and frame, shows whole inside the window; run at 100, 150 and 200 %.
    void everyTabShowsWhole() {
        for (int i = 0; i < tabs()->count(); ++i) {
            const QRect tab = tabs()->tabRect(i).translated(tabs()->mapTo(window.get(), QPoint()));
            QVERIFY2(window->rect().contains(tab), qPrintable(tabs()->tabText(i)));
            const int caption =
                tabs()->fontMetrics().horizontalAdvance(tabs()->tabText(i)) +
                tabs()->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs());
            QVERIFY2(caption <= tab.width(), qPrintable(tabs()->tabText(i)));
        }
    }

    // The scale changes the pixels the window is drawn with, not its layout: the window and
    // each control shown are drawn on the scale's share of device pixels. At 150 % and 200 %
    // this is what tells that the run is scaled at all.
    void everyControlIsDrawnAtTheScale() {
        const qreal scale = started_scale();
        QCOMPARE(window->devicePixelRatio(), scale);
        const auto drawn = [scale](QSize size) { return (QSizeF(size) * scale).toSize(); };
        QCOMPARE(window->grab().size(), drawn(QSize(layout::kClientWidth, layout::kClientHeight)));
        for (const layout::Control& control : layout::controls()) {
            auto* widget = window->findChild<QWidget*>(name_of(control.name));
            QVERIFY2(widget, control.name.data());
            if (!widget->isVisible())
                continue;
            const auto [left, top, width, height] = control.geometry;
            QVERIFY2(widget->grab().size() == drawn(QSize(width, height)), control.name.data());
        }
    }

    // Tab goes round each page as it reads, column by column from the left and each column
    // from the top, then to the bottom bar and up to the tab bar; Shift+Tab goes back. Boxes
    // that are shown but disabled (the counts, the level) are passed over.
    void tabGoesRoundEachPageInReadingOrder() {
        struct Page {
            int index;
            std::vector<const char*> round;  // from the page's first control round to it again
        };
        const Page pages[] = {
            {0,
             {"武将属性_列表框", "攻属性_编辑框", "防属性_编辑框", "武属性_编辑框", "技属性_编辑框",
              "智属性_编辑框", "速属性_编辑框", "武将属性保存_按钮", "兵器_组合框", "盾牌_组合框",
              "头盔_组合框", "盔甲_组合框", "饰品_组合框", "武将技能_列表框", "武将技能替换_按钮",
              "武将技能增加_按钮", "技能池_列表框", "打开存档_按钮", "选择夹1_标签栏"}},
            {1,
             {"队伍武将_列表框", "队伍武将替换_按钮", "队伍武将增加_按钮", "队伍保存_按钮",
              "队伍武将池_列表框", "打开存档_按钮", "选择夹1_标签栏"}},
            {2,
             {"编成所武将_列表框", "编成所武将替换_按钮", "编成所武将增加_按钮",
              "编成所武将保存_按钮", "编成所武将池_列表框", "打开存档_按钮", "选择夹1_标签栏"}},
            {3,
             {"解除武将锁定_按钮", "GOLD_编辑框", "练兵值_编辑框", "天赋_编辑框", "其他保存_按钮",
              "打开存档_按钮", "选择夹1_标签栏"}},
            {4, {"说明_文本框", "打开存档_按钮", "选择夹1_标签栏"}},
        };
        test::TempDir dir;
        QVERIFY(open(dir.copy_fixture("standard.sav")));
        QTRY_VERIFY(settled());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto focused = [] {
            QWidget* widget = QApplication::focusWidget();
            return widget ? widget->objectName() : QString("(nothing)");
        };
        for (const Page& page : pages) {
            QVERIFY(gui::click_tab(tabs(), page.index));
            QTRY_VERIFY(settled());
            QCOMPARE(tabs()->currentIndex(), page.index);
            // The tab clicked holds the focus, and the page's first control is one Tab away.
            QCOMPARE(focused(), tabs()->objectName());
            QTest::keyClick(tabs(), Qt::Key_Tab);
            QCOMPARE(focused(), QString::fromUtf8(page.round.front()));
            const std::size_t n = page.round.size();
            for (std::size_t i = 1; i <= n; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QVERIFY2(focused() == QString::fromUtf8(page.round[i % n]),
                         qPrintable("Tab from " + QString::fromUtf8(page.round[i - 1]) +
                                    " reached " + focused()));
            }
            for (std::size_t i = n; i-- > 0;) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                QVERIFY2(focused() == QString::fromUtf8(page.round[i]),
                         qPrintable("Shift+Tab from " + QString::fromUtf8(page.round[(i + 1) % n]) +
                                    " reached " + focused()));
            }
        }
    }

    // Ctrl+Tab and Ctrl+PageDown go through the pages and wrap, the Shift and PageUp forms
    // back; each change reads the save again, as a click on the tab does, and keeps what was
    // typed.
    void theKeyboardSwitchesPagesAsAClickOnTheTabDoes() {
        test::TempDir dir;
        QVERIFY(open(dir.copy_fixture("standard.sav")));
        QTRY_VERIFY(settled());
        QVERIFY(show_page(3));
        QVERIFY(type("GOLD_编辑框", "777"));
        QVERIFY(show_page(0));
        auto* generals = find<QListWidget>("武将属性_列表框");
        QVERIFY(gui::click_entry(generals, generals->currentRow()));
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            std::vector<int> pages;
        } rows[] = {
            {Qt::Key_Tab, Qt::ControlModifier, {1, 2, 3, 4, 0}},
            {Qt::Key_PageDown, Qt::ControlModifier, {1, 2, 3, 4, 0}},
            {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, {4, 3, 2, 1, 0}},
            {Qt::Key_PageUp, Qt::ControlModifier, {4, 3, 2, 1, 0}},
        };
        for (const auto& row : rows) {
            for (int page : row.pages) {
                QTest::keyClick(QApplication::focusWidget(), row.key, row.modifiers);
                QCOMPARE(tabs()->currentIndex(), page);
                QVERIFY(window->load_pending());
                QTRY_VERIFY(settled());
                QCOMPARE(find<QLineEdit>("GOLD_编辑框")->text(), QString("777"));
            }
        }
    }
};

QTEST_MAIN(LayoutAndKeysTest)
#include "layout_and_keys_test.moc"
