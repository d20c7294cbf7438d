// Opening a save (the dialog, a drop, the command line), the unsaved typing asked about first,
// and the file followed on disk while the game saves.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

#include "window_fixture.h"

using namespace velgarin;

class OpeningTest : public QObject, private gui::WindowFixture {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QVERIFY(start_window()); }
    void cleanup() { window.reset(); }

    void theOpenDialogStartsInTheFolderOfTheLastSave() {
        test::TempDir dir;
        QVERIFY(open(dir.copy_fixture("standard.sav")));
        QTRY_VERIFY(settled());
        MainWindow later(CatalogueSource::builtin());
        QCOMPARE(later.file_dialog().start_folder(), QString::fromStdString(dir.path().string()));
    }

    void aLaterOpenWinsOverAnEarlierOne() {
        test::TempDir dir;
        QVERIFY(open(dir.copy_fixture("standard.sav")));
        const auto second = dir.copy_fixture("empty_team.sav");
        QVERIFY(open(second));
        QTRY_VERIFY(settled());
        QCOMPARE(find<QLineEdit>("存档路径编辑框")->text(),
                 QString::fromStdString(second.string()));
        QCOMPARE(find<QListWidget>("队伍武将_列表框")->count(), 0);
    }

    void closingDuringALoadNeitherCrashesNorHangs() {
        test::TempDir dir;
        for (int i = 0; i < 5; ++i)
            QVERIFY(open(dir.copy_fixture("standard.sav")));
        window->close();
        window.reset();
    }

    // A save dropped onto the window opens as if it were picked in the open dialog.
    void aDroppedSaveOpens() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("empty_team.sav");
        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(QString::fromStdString(save.string()))});
        const QPoint middle = window->rect().center();
        QDragEnterEvent enter(middle, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(middle, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
        QTRY_VERIFY(settled());
        QCOMPARE(find<QLineEdit>("存档路径编辑框")->text(), QString::fromStdString(save.string()));
        QCOMPARE(find<QLineEdit>("GOLD_编辑框")->text(), QString("300"));
        QCOMPARE(find<QListWidget>("队伍武将_列表框")->count(), 0);
    }

    // `velgarin SAVE` opens SAVE at start; the program's name alone opens nothing.
    void theSaveNamedOnTheCommandLineOpens() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        const QString path = QString::fromStdString(save.string());
        open_named_on_command_line(*window, {"velgarin"});
        QVERIFY(settled());
        QCOMPARE(find<QLineEdit>("存档路径编辑框")->text(), QString());
        open_named_on_command_line(*window, {"velgarin", path});
        QTRY_VERIFY(settled());
        QCOMPARE(find<QLineEdit>("存档路径编辑框")->text(), path);
        QCOMPARE(find<QListWidget>("武将属性_列表框")->count(), 4);
    }

    // Unsaved typing shows on the page's 保存 and is asked about before the window closes or
    // another save opens: 取消 keeps it, 放弃 drops it, 保存 writes it first.
    void unsavedChangesAreMarkedAndAskedAbout() {
        test::TempDir dir;
        const auto first = dir.copy_fixture("standard.sav");
        const auto second = dir.write("second.sav", test::fixture_bytes("standard.sav"));
        QVERIFY(open(first));
        QTRY_VERIFY(settled());
        QVERIFY(show_page(3));
        auto* save_button = find<QPushButton>("其他保存_按钮");
        QVERIFY(!save_button->text().endsWith("*"));
        QVERIFY(type("GOLD_编辑框", "4321"));
        QVERIFY2(save_button->text().endsWith("*"), qPrintable(save_button->text()));

        window->answer_unsaved_with(UnsavedChoice::cancel);
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QVERIFY(open(second));
        QTRY_VERIFY(settled());
        auto* path = find<QLineEdit>("存档路径编辑框");
        QCOMPARE(path->text(), QString::fromStdString(first.string()));
        QCOMPARE(find<QLineEdit>("GOLD_编辑框")->text(), QString("4321"));

        window->answer_unsaved_with(UnsavedChoice::discard);
        QVERIFY(open(second));
        QTRY_VERIFY(settled());
        QCOMPARE(path->text(), QString::fromStdString(second.string()));
        QVERIFY(test::read_file(first) == test::fixture_bytes("standard.sav"));
        QVERIFY(!save_button->text().endsWith("*"));

        const auto before = test::describe_save(second);
        QVERIFY(type("GOLD_编辑框", "999"));
        window->answer_unsaved_with(UnsavedChoice::save);
        QVERIFY(window->close());
        QCOMPARE(test::differences(before, test::describe_save(second)),
                 (std::map<std::string, std::string>{{"stream0[4].@gold", "300 -> 999"}}));
    }

    // The game saves while the window is open: a file renamed over the save is read again,
    // and what was typed and not saved stays for 保存 to write onto the game's save.
    void aSaveReplacedOnDiskIsReadAgainKeepingWhatWasTyped() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        const auto replace_by_rename = [&](const char* fixture) {
            const auto written = dir.write("game-wrote.tmp", test::fixture_bytes(fixture));
            std::filesystem::rename(written, save);
        };
        QVERIFY(open(save));
        QTRY_VERIFY(settled());
        auto* gold = find<QLineEdit>("GOLD_编辑框");

        replace_by_rename("gold_zero.sav");
        QTRY_COMPARE(gold->text(), QString("0"));
        QTRY_VERIFY(settled());
        QVERIFY2(status()->text().contains("游戏保存了存档"), qPrintable(status()->text()));

        QVERIFY(show_page(3));
        QVERIFY(type("GOLD_编辑框", "777"));
        replace_by_rename("gold_one_byte.sav");
        QTRY_VERIFY2(status()->text().contains("未保存的修改仍在"), qPrintable(status()->text()));
        QTRY_VERIFY(settled());
        QCOMPARE(gold->text(), QString("777"));
        const auto games = test::describe_save(save);
        QVERIFY(press("其他保存_按钮"));
        QTRY_VERIFY(settled());
        QCOMPARE(test::differences(games, test::describe_save(save)),
                 (std::map<std::string, std::string>{{"stream0[4].@gold", "100 -> 777"}}));
    }

    // Each save of the window leaves the replaced file as a version of the history (a second
    // name of it): the game's next save must still be seen, on the file the save is now.
    void theGamesSaveAfterTheWindowsIsReadAgain() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        QVERIFY(open(save));
        QTRY_VERIFY(settled());
        QVERIFY(show_page(3));
        QVERIFY(type("GOLD_编辑框", "1001"));
        QVERIFY(press("其他保存_按钮"));
        QTRY_VERIFY(settled());
        QTest::qWait(200);  // the save's own change on disk is seen and passed over first
        const auto written = dir.write("game-wrote.tmp", test::fixture_bytes("gold_zero.sav"));
        std::filesystem::rename(written, save);
        QTRY_COMPARE(find<QLineEdit>("GOLD_编辑框")->text(), QString("0"));
    }
};

QTEST_MAIN(OpeningTest)
#include "opening_test.moc"
