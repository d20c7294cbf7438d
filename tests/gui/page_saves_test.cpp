// What each page's 保存 writes, clicked or pressed from the keyboard: what the command line's
// same edit writes, and nothing the user did not change.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

#include "window_fixture.h"

using namespace velgarin;

// Drives a real window with Qt Test input and checks the file a save leaves on disk against one of
// two references: the bytes the command line's edit gives, or the values describe_save lists
// before and after. The case tables hold each edit as a function taking the test object, since a
// captureless lambda needs it to reach the fixture's find, type and press. Loading and saving
// finish in the event loop, so a test waits for settled() before it reads their result.
class PageSavesTest : public QObject, private gui::WindowFixture {
    Q_OBJECT

  private Q_SLOTS:
    // Runs once before the first window exists, so that standard paths already point to Qt's test
    // locations and not to the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QVERIFY(start_window()); }
    // Qt Test calls this after a failed check too, so the next test never inherits a window.
    void cleanup() { window.reset(); }

    // No tab is clicked here: one open has to fill the widgets of pages that have not been shown
    // yet.
    void openingFillsEveryPage() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        QVERIFY(open(save));
        QTRY_VERIFY(settled());
        QCOMPARE(find<QLineEdit>("存档路径编辑框")->text(), QString::fromStdString(save.string()));
        QCOMPARE(find<QListWidget>("武将属性_列表框")->count(), 4);
        QCOMPARE(find<QLineEdit>("等级属性_编辑框")->text(), QString("50"));
        QCOMPARE(find<QComboBox>("兵器_组合框")->currentText(), QString("短剑·锻"));
        QCOMPARE(find<QListWidget>("武将技能_列表框")->count(), 4);
        QCOMPARE(find<QListWidget>("队伍武将_列表框")->count(), 3);
        QCOMPARE(find<QListWidget>("编成所武将_列表框")->count(), 4);
        QCOMPARE(find<QLineEdit>("GOLD_编辑框")->text(), QString("300"));
        QCOMPARE(find<QTreeWidget>("武器栏_列表框")->topLevelItemCount(), 2);
        QVERIFY(find<QLineEdit>("武属性_编辑框")->isEnabled());
        // The level is filled in but cannot be typed, unlike 武 above.
        QVERIFY(!find<QLineEdit>("等级属性_编辑框")->isEnabled());
    }

    // Each page shown by its tab, edited and saved: the file is the one the command line's
    // same edit makes.
    void eachPageSavesAsTheCommandLineDoes() {
        struct Case {
            const char* what;
            int page;
            // Returns false when one of its steps fails, so that the case stops before its save
            // button is pressed.
            std::function<bool(PageSavesTest&)> edit;
            const char* save_button;
            std::string cli;
        };
        // The unlock case has nothing to edit: its button alone makes the change.
        const Case cases[] = {
            {"general", 0,
             [](PageSavesTest& t) {
                 return gui::click_entry(t.find<QListWidget>("武将属性_列表框"), 1) &&
                        t.type("武属性_编辑框", "60");
             },
             "武将属性保存_按钮", "general SAVE 关羽 --bonus 武=60"},
            {"team", 1,
             [](PageSavesTest& t) {
                 // The pool's entry must be selected before the add button is pressed.
                 return gui::click_entry(t.find<QListWidget>("队伍武将池_列表框"), "孔明") &&
                        t.press("队伍武将增加_按钮");
             },
             "队伍保存_按钮", "team SAVE --add 孔明"},
            {"office", 2,
             [](PageSavesTest& t) {
                 return gui::click_entry(t.find<QListWidget>("编成所武将池_列表框"), "邓艾") &&
                        t.press("编成所武将增加_按钮");
             },
             "编成所武将保存_按钮", "office SAVE --add 邓艾"},
            {"party", 3, [](PageSavesTest& t) { return t.type("GOLD_编辑框", "12345"); },
             "其他保存_按钮", "party SAVE --gold 12345"},
            {"unlock", 3, [](PageSavesTest&) { return true; }, "解除武将锁定_按钮", "unlock SAVE"},
        };
        // The window is shared by the cases but the save is not: a fresh copy in its own folder
        // keeps one case's edit out of the next comparison.
        for (const Case& c : cases) {
            test::TempDir dir;
            const auto save = dir.copy_fixture("standard.sav");
            QVERIFY(open(save));
            QTRY_VERIFY(settled());
            QVERIFY2(show_page(c.page), c.what);
            QVERIFY2(c.edit(*this), c.what);
            QVERIFY2(press(c.save_button), c.what);
            QTRY_VERIFY(settled());
            // Checked before the bytes, so that a refused save reports its own message and not
            // just a mismatch.
            QVERIFY2(status()->text().startsWith("已保存"), qPrintable(status()->text()));
            QVERIFY2(test::read_file(save) == gui::cli_result(dir, "standard.sav", c.cli), c.what);
        }
    }

    // On a save holding values no box lets a user type, a page's save changes only what was
    // typed on it: Ruby reads back that and everything else as it was.
    void aSaveWritesOnlyWhatTheUserChanged() {
        struct Case {
            int page;
            std::function<bool(PageSavesTest&)> edit;
            const char* save_button;
            std::map<std::string, std::string> expected;
            const char* line;
        };
        // The file's 200 and 16777300 lie above the 90 and 16777215 that typing is held to. The
        // cases for 攻 click no general, so the edit lands on the one shown first, 刘备 (actor 2);
        // row 1 is 关羽 (actor 3).
        const Case cases[] = {
            {0,
             [](PageSavesTest& t) {
                 return gui::click_entry(t.find<QListWidget>("武将属性_列表框"), 1) &&
                        t.type("武属性_编辑框", "5");
             },
             "武将属性保存_按钮",
             {{"Game_Actor(3).@params[2]", "-3 -> 5"}},
             "关羽 武: -3 -> 5"},
            {0,
             [](PageSavesTest& t) { return t.type("攻属性_编辑框", "7"); },
             "武将属性保存_按钮",
             {{"Game_Actor(2).@params[7]", "0 -> 7"}},
             "刘备 攻: 0 -> 7"},
            {3,
             [](PageSavesTest& t) { return t.type("天赋_编辑框", "50"); },
             "其他保存_按钮",
             {{"stream0[4].@jm_size_max", "200 -> 50"}},
             "天赋上限: 200 -> 50"},
            {3,
             [](PageSavesTest& t) { return t.type("练兵值_编辑框", "5"); },
             "其他保存_按钮",
             {{"stream0[4].@expbook", "16777300 -> 5"}},
             "练兵值: 16777300 -> 5"},
        };
        for (const Case& c : cases) {
            test::TempDir dir;
            const auto save = dir.copy_fixture("out_of_range.sav");
            // Taken before the window opens the file, so a change made by merely opening it would
            // show up as well.
            const auto before = test::describe_save(save);
            QVERIFY(open(save));
            QTRY_VERIFY(settled());
            // Typed gold is held to 999999, yet a loaded 1500000 must show as it is: loading
            // corrects nothing.
            QCOMPARE(find<QLineEdit>("GOLD_编辑框")->text(), QString("1500000"));
            QCOMPARE(find<QLineEdit>("智属性_编辑框")->text(), QString("120"));
            QVERIFY2(show_page(c.page), c.save_button);
            QVERIFY2(c.edit(*this), c.save_button);
            QVERIFY2(press(c.save_button), c.save_button);
            QTRY_VERIFY(settled());
            const QString line = status()->text();
            QVERIFY2(line == QString("已保存，修改 1 处：") + QString::fromUtf8(c.line),
                     qPrintable(line));
            // The maps must be equal, so one extra changed value fails the case just as a missing
            // one does.
            QVERIFY2(test::differences(before, test::describe_save(save)) == c.expected,
                     c.save_button);
        }
    }

    // A page edited and saved with the keyboard alone: from the tab bar Tab on to the box,
    // the typing, Tab on to the save button, Space.
    void aPageSavesFromTheKeyboard() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        QVERIFY(open(save));
        QTRY_VERIFY(settled());
        QVERIFY(show_page(3));
        // Tab moves the focus only within an active window; without the wait focusWidget() could
        // be null.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* gold = find<QLineEdit>("GOLD_编辑框");
        QVERIFY(gui::tab_to(gold));
        // Selects the 300 already there, so that the digits replace it and are not added to it.
        QTest::keyClick(gold, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(gold, "12345");
        auto* save_button = find<QPushButton>("其他保存_按钮");
        // The key goes to whichever widget has the focus at that moment. The limit of 20 ends the
        // loop if the button cannot be reached, and the comparison below then fails.
        for (int presses = 0; presses < 20 && QApplication::focusWidget() != save_button;
             ++presses) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), save_button);
        QTest::keyClick(save_button, Qt::Key_Space);
        QTRY_VERIFY(settled());
        QVERIFY(test::read_file(save) ==
                gui::cli_result(dir, "standard.sav", "party SAVE --gold 12345"));
    }

    // The line after a save counts the values it changed: the team's new member and the
    // battle members' count are two.
    void theSavedLineCountsTheChanges() {
        const struct {
            const char* what;
            int page;
            std::function<bool(PageSavesTest&)> edit;
            const char* save_button;
            const char* line;
        } cases[] = {
            {"gold", 3, [](PageSavesTest& t) { return t.type("GOLD_编辑框", "12345"); },
             "其他保存_按钮", "已保存，修改 1 处：金钱: 300 -> 12345"},
            {"team", 1,
             [](PageSavesTest& t) {
                 return gui::click_entry(t.find<QListWidget>("队伍武将池_列表框"), "孔明") &&
                        t.press("队伍武将增加_按钮");
             },
             "队伍保存_按钮", "已保存，修改 2 处："},
        };
        for (const auto& c : cases) {
            test::TempDir dir;
            QVERIFY(open(dir.copy_fixture("standard.sav")));
            QTRY_VERIFY(settled());
            QVERIFY2(show_page(c.page), c.what);
            QVERIFY2(c.edit(*this), c.what);
            QVERIFY2(press(c.save_button), c.what);
            QTRY_VERIFY(settled());
            const QString line = status()->text();
            // Only the start is compared: the team's case fixes the count of 2 and leaves open how
            // the changes are worded.
            QVERIFY2(line.startsWith(QString::fromUtf8(c.line)),
                     qPrintable(QString(c.what) + ": " + line));
        }
    }

    // What is typed while the save is read again stays in the box and is saved.
    void typingDuringAReloadIsKept() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        QVERIFY(open(save));
        QTRY_VERIFY(settled());
        QVERIFY(gui::click_tab(tabs(), 3));
        // Proves that the tab click's reload is still running; had it finished, the typing below
        // would test nothing.
        QVERIFY(window->load_pending());
        QVERIFY(type("GOLD_编辑框", "4321"));
        QTRY_VERIFY(settled());
        // The reload has just read 300 from the file and must not put it over the typed value.
        QCOMPARE(find<QLineEdit>("GOLD_编辑框")->text(), QString("4321"));
        const auto before = test::describe_save(save);
        QVERIFY(press("其他保存_按钮"));
        QTRY_VERIFY(settled());
        // The old value of 300 also shows that the typing stayed out of the file until the button
        // was pressed.
        QCOMPARE(test::differences(before, test::describe_save(save)),
                 (std::map<std::string, std::string>{{"stream0[4].@gold", "300 -> 4321"}}));
    }
};

// Supplies main() with a QApplication. The moc file is included after the class because Q_OBJECT
// is used in a source file, not a header.
QTEST_MAIN(PageSavesTest)
#include "page_saves_test.moc"
