// The window's saves undone: Ctrl+Z for the last one while the file still holds it, a box's
// own typing first, and the history window bringing back a chosen version.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include "window_fixture.h"

using namespace velgarin;

class HistoryTest : public QObject, private gui::WindowFixture {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QVERIFY(start_window()); }
    void cleanup() { window.reset(); }

    // Ctrl+Z after a save brings back the file as it was and reads every page again.
    void ctrlZBringsBackTheVersionBeforeTheLastSave() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        const Bytes before = test::read_file(save);
        QVERIFY(open(save));
        QTRY_VERIFY(settled());
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY2(status()->text().contains("没有可撤销的保存"), qPrintable(status()->text()));

        QVERIFY(show_page(3));
        QVERIFY(type("GOLD_编辑框", "4321"));
        QVERIFY(press("其他保存_按钮"));
        QTRY_VERIFY(settled());
        QVERIFY(test::read_file(save) != before);

        window->answer_questions_with(false);
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(test::read_file(save) != before);
        window->answer_questions_with(true);
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(settled());
        QVERIFY(test::read_file(save) == before);
        QCOMPARE(find<QLineEdit>("GOLD_编辑框")->text(), QString("300"));
        QVERIFY2(status()->text().startsWith("已恢复"), qPrintable(status()->text()));
    }

    // Ctrl+Z in an edit box undoes the typing there; the save on disk stays as it is.
    void ctrlZInAnEditBoxUndoesTheTypingNotTheSave() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        QVERIFY(open(save));
        QTRY_VERIFY(settled());
        QVERIFY(show_page(3));
        QVERIFY(type("GOLD_编辑框", "4321"));
        QVERIFY(press("其他保存_按钮"));
        QTRY_VERIFY(settled());
        const Bytes saved = test::read_file(save);
        QVERIFY(saved != test::fixture_bytes("standard.sav"));

        window->answer_questions_with(true);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* gold = find<QLineEdit>("GOLD_编辑框");
        QVERIFY(gui::click(gold));
        QTest::keyClick(gold, Qt::Key_End);
        QTest::keyClicks(gold, "9");
        QCOMPARE(gold->text(), QString("43219"));
        QTest::keyClick(gold, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(gold->text(), QString("4321"));
        QTRY_VERIFY(settled());
        QVERIFY(test::read_file(save) == saved);
        QVERIFY2(!status()->text().startsWith("已恢复"), qPrintable(status()->text()));
    }

    // Ctrl+Z undoes the window's own save only while the file still holds it: after the game
    // saved, it says so and the game's file stays.
    void ctrlZAfterTheGameSavedLeavesTheGamesFile() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        QVERIFY(open(save));
        QTRY_VERIFY(settled());
        QVERIFY(show_page(3));
        QVERIFY(type("GOLD_编辑框", "4321"));
        QVERIFY(press("其他保存_按钮"));
        QTRY_VERIFY(settled());
        const Bytes games = test::fixture_bytes("gold_zero.sav");
        dir.write("standard.sav", games);
        window->answer_questions_with(true);
        // The page's tab clicked again takes the focus from the boxes, whose own typing
        // Ctrl+Z would undo first.
        QVERIFY(gui::click_tab(tabs(), 3));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tabs()));
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(settled());
        QVERIFY2(status()->text().startsWith("未撤销"), qPrintable(status()->text()));
        QVERIFY(test::read_file(save) == games);
    }

    // A tab clicked with the mouse takes the focus: Ctrl+Z then asks about the last save, as
    // it does in a box with nothing of its own to undo; a box with typing undoes that.
    void aTabClickedLeavesCtrlZToTheSave() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        QVERIFY(open(save));
        QTRY_VERIFY(settled());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(show_page(3));
        auto* gold = find<QLineEdit>("GOLD_编辑框");
        QVERIFY(gui::click(gold));
        QVERIFY(type("GOLD_编辑框", "4321"));
        QVERIFY(press("其他保存_按钮"));
        QTRY_VERIFY(settled());
        const Bytes saved = test::read_file(save);
        QVERIFY(saved != test::fixture_bytes("standard.sav"));

        QStringList asked;
        const auto press_ctrl_z = [&](QWidget* focused) {
            QTimer::singleShot(0, this, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    asked << box->text();
                    QTest::keyClick(box, Qt::Key_Escape);
                }
            });
            QTest::keyClick(focused, Qt::Key_Z, Qt::ControlModifier);
        };
        QVERIFY(gui::click(gold));  // the caret in a box of the page left
        QVERIFY(show_page(0));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tabs()));
        press_ctrl_z(tabs());
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].startsWith("撤销本窗口最后一次保存"), qPrintable(asked[0]));
        QVERIFY2(asked[0].contains("当前的文件也会先保留为一个版本"), qPrintable(asked[0]));
        QVERIFY2(asked[0].contains(QRegularExpression("（(今天|昨天) \\d\\d:\\d\\d 保留）")),
                 qPrintable(asked[0]));

        window->activateWindow();  // back from the question, as the desktop brings it
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* might = find<QLineEdit>("武属性_编辑框");
        QVERIFY(gui::click(might));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(might));
        press_ctrl_z(might);  // nothing typed there: the save's undo
        QCOMPARE(asked.size(), 2);
        const QString before = might->text();
        QTest::keyClicks(might, "7");
        QCOMPARE(might->text(), before + "7");
        press_ctrl_z(might);  // the box's own typing
        QCOMPARE(asked.size(), 2);
        QCOMPARE(might->text(), before);
        QVERIFY(test::read_file(save) == saved);
    }

    // Three saves make three versions; the second newest comes back after the question.
    void theHistoryWindowRestoresAChosenVersion() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        QVERIFY(open(save));
        QTRY_VERIFY(settled());
        QVERIFY(show_page(3));
        for (const char* gold : {"1001", "1002", "1003"}) {
            QVERIFY2(type("GOLD_编辑框", gold), gold);
            QVERIFY2(press("其他保存_按钮"), gold);
            QTRY_VERIFY(settled());
        }
        QTest::keyClick(window.get(), Qt::Key_H, Qt::ControlModifier);
        HistoryDialog* history = window->history();
        QVERIFY(history && history->isVisible());
        QListWidget* versions = history->versions();
        QCOMPARE(versions->count(), 3);
        QVERIFY2(versions->item(0)->text().endsWith("之后保存：金钱: 1002 -> 1003"),
                 qPrintable(versions->item(0)->text()));
        QVERIFY(gui::click_entry(versions, 1));
        window->answer_questions_with(false);
        QVERIFY(gui::click(history->restore_button()));
        QCOMPARE(find<QLineEdit>("GOLD_编辑框")->text(), QString("1003"));
        window->answer_questions_with(true);
        QVERIFY(gui::click(history->restore_button()));
        QTRY_VERIFY(settled());
        QVERIFY(!history->isVisible());
        QCOMPARE(find<QLineEdit>("GOLD_编辑框")->text(), QString("1001"));
        QVERIFY(test::read_file(save) ==
                gui::cli_result(dir, "standard.sav", "party SAVE --gold 1001"));

        // The save path box's menu opens it too, the restore now a version of its own.
        auto* path = find<QLineEdit>("存档路径编辑框");
        QStringList entries;
        QVERIFY(gui::right_click_and_choose(path, path->rect().center(), "历史版本…", &entries));
        QVERIFY(!entries.isEmpty());
        QCOMPARE(entries.back(), QString("历史版本…"));
        QTRY_VERIFY(window->history() && window->history()->isVisible());
        QCOMPARE(window->history()->versions()->count(), 4);

        // The list opened just after the game saved says so, and follows the pages once they
        // are read again.
        QTest::keyClick(window->history(), Qt::Key_Escape);
        QVERIFY(!window->history()->isVisible());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const auto written = dir.write("game-wrote.tmp", test::fixture_bytes("gold_zero.sav"));
        std::filesystem::rename(written, save);
        QTest::keyClick(window.get(), Qt::Key_H, Qt::ControlModifier);
        auto* heading = window->history()->findChild<QLabel*>();
        QVERIFY2(heading->text().contains("游戏保存了吗"), qPrintable(heading->text()));
        QTRY_COMPARE(find<QLineEdit>("GOLD_编辑框")->text(), QString("0"));
        QTRY_VERIFY(settled());
        QVERIFY2(!heading->text().contains("游戏保存了吗"), qPrintable(heading->text()));
        QCOMPARE(window->history()->versions()->count(), 4);
    }
};

QTEST_MAIN(HistoryTest)
#include "history_test.moc"
