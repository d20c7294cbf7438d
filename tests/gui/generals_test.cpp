// The 武将 page: the general pointed at is the one shown and edited, and the generals list's
// menu carries a build between generals and onto all of them.
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <nlohmann/json.hpp>

#include "window_fixture.h"

using namespace velgarin;

namespace {

const QString kExport = "导出此武将…";
const QString kToEveryGeneral = "属性应用到全部武将";

}  // namespace

class GeneralsTest : public QObject, private gui::WindowFixture {
    Q_OBJECT

    QListWidget* generals() const { return find<QListWidget>("武将属性_列表框"); }

  private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QVERIFY(start_window()); }
    void cleanup() { window.reset(); }

    // A right click on 关羽 imports what 导出此武将… wrote of 刘备; 保存 writes it as `apply` of
    // the same build onto 关羽 does.
    void theGeneralsMenuCarriesABuildFromOneGeneralToAnother() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        QVERIFY(open(save));
        QTRY_VERIFY(settled());
        const auto build = dir.path() / "build.json";
        const QList<QAction*> entries = window->general_menu().actions();
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0]->text(), QString("导出此武将…"));
        window->general_file_dialog().answer_with(QString::fromStdString(build.string()));
        QVERIFY(choose_for_general(0, entries[0]->text()));
        QVERIFY(std::filesystem::exists(build));

        QVERIFY(gui::right_click_entry(generals(), 1));
        QVERIFY(window->general_menu().isVisible());
        QCOMPARE(generals()->currentRow(), 1);
        window->general_file_dialog().answer_with(QString::fromStdString(build.string()));
        QVERIFY(gui::choose(&window->general_menu(), entries[1]->text()));
        QCOMPARE(find<QListWidget>("武将技能_列表框")->count(), 4);
        QVERIFY(press("武将属性保存_按钮"));
        QTRY_VERIFY(settled());

        auto onto_guan_yu = nlohmann::json::parse(test::read_file(build));
        onto_guan_yu["generals"][0]["name"] = "关羽";
        onto_guan_yu["generals"][0]["actor_id"] = 3;
        const std::string text = onto_guan_yu.dump();
        dir.write("onto.json",
                  ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        const Bytes expected = gui::cli_result(
            dir, "standard.sav", "apply SAVE " + test::quote(dir.path() / "onto.json"));
        QVERIFY(expected != test::read_file(test::fixture_path("standard.sav")));
        QVERIFY(test::read_file(save) == expected);
    }

    void bonusesGoToEveryGeneralAfterTheQuestion() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        QVERIFY(open(save));
        QTRY_VERIFY(settled());
        for (const char* box : {"武属性_编辑框", "技属性_编辑框", "智属性_编辑框", "防属性_编辑框",
                                "速属性_编辑框", "攻属性_编辑框"}) {
            QVERIFY2(type(box, "100"), box);
        }
        window->answer_questions_with(true);
        QVERIFY(choose_for_shown_general(kToEveryGeneral));
        QVERIFY2(status()->text().contains("3 位武将"), qPrintable(status()->text()));
        QVERIFY(press("武将属性保存_按钮"));
        QTRY_VERIFY(settled());
        QVERIFY(test::read_file(save) ==
                gui::cli_result(dir, "standard.sav",
                                "general SAVE --all --bonus 武=100 --bonus 技=100 --bonus 智=100 "
                                "--bonus 防=100 --bonus 速=100 --bonus 攻=100"));
    }

    // What the user points at is what is shown and edited: the third general by a click on
    // its entry, by the arrow keys or by a right click (which selects it first), then typed
    // into and saved; Ruby reads the change on that general and nothing else.
    void theGeneralPointedAtIsTheOneShownAndEdited() {
        struct Way {
            const char* what;
            std::function<bool(GeneralsTest&, QListWidget*)> point;
        };
        const Way ways[] = {
            {"a click", [](GeneralsTest&, QListWidget* list) { return gui::click_entry(list, 2); }},
            {"the arrow keys",
             [](GeneralsTest&, QListWidget* list) {
                 // Into the list on the general shown, then down to the third.
                 if (!gui::click_entry(list, list->currentRow()))
                     return false;
                 QTest::keyClick(list, Qt::Key_Down);
                 QTest::keyClick(list, Qt::Key_Down);
                 return true;
             }},
            {"a right click",
             [](GeneralsTest& t, QListWidget* list) {
                 if (!gui::right_click_entry(list, 2))
                     return false;
                 QMenu& menu = t.window->general_menu();
                 const bool shown = menu.isVisible();
                 QTest::keyClick(&menu, Qt::Key_Escape);
                 return shown && !menu.isVisible();
             }},
        };
        for (const Way& way : ways) {
            test::TempDir dir;
            const auto save = dir.copy_fixture("standard.sav");
            QVERIFY(open(save));
            QTRY_VERIFY(settled());
            const auto before = test::describe_save(save);
            QVERIFY2(way.point(*this, generals()), way.what);
            QVERIFY2(find<QLineEdit>("等级属性_编辑框")->text() == "1", way.what);  // 李进
            QVERIFY2(type("攻属性_编辑框", "99"), way.what);
            QVERIFY2(press("武将属性保存_按钮"), way.what);
            QTRY_VERIFY(settled());
            const auto changes = test::differences(before, test::describe_save(save));
            QVERIFY2((changes ==
                      std::map<std::string, std::string>{{"Game_Actor(10).@params[7]", "0 -> 99"}}),
                     way.what);
        }
    }

    // A general the save does not lay out as the game does is listed, and says why it
    // cannot be changed when it is shown.
    void aReadOnlyGeneralSaysWhyWhenShown() {
        test::TempDir dir;
        QVERIFY(open(dir.copy_fixture("odd_generals.sav")));
        QTRY_VERIFY(settled());
        QCOMPARE(generals()->count(), 4);
        QVERIFY(gui::click_entry(generals(), 1));
        const QString line = status()->toolTip();
        QVERIFY2(line.contains("关羽 无法修改：它的属性数组有 7 个值"), qPrintable(line));
        QCOMPARE(find<QLineEdit>("武属性_编辑框")->text(), QString());
    }

    // The context-menu key and Shift+F10 open the menu on the selected general.
    void theGeneralsMenuOpensFromTheKeyboard() {
        test::TempDir dir;
        QVERIFY(open(dir.copy_fixture("standard.sav")));
        QTRY_VERIFY(settled());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(gui::click_entry(generals(), 2));
        QTest::keyClick(generals(), Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(window->general_menu().isVisible());
        QTest::keyClick(&window->general_menu(), Qt::Key_Escape);
        QVERIFY(!window->general_menu().isVisible());
        // X11 and Windows turn the context-menu key into this event for the focused widget;
        // the offscreen platform has no such key.
        QContextMenuEvent menu_key(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                   generals()->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(QApplication::focusWidget(), &menu_key);
        QVERIFY(window->general_menu().isVisible());
        QCOMPARE(generals()->currentRow(), 2);
        QTest::keyClick(&window->general_menu(), Qt::Key_Escape);
        QVERIFY(!window->general_menu().isVisible());
    }

    // The generals list's export and import start in the open save's folder, wherever the
    // last general's file went.
    void aGeneralsFileStartsBesideTheSave() {
        test::TempDir dir;
        const auto saves = dir.path() / "存档";
        std::filesystem::create_directory(saves);
        const auto save = saves / "namesakes.sav";
        std::filesystem::copy_file(test::fixture_path("namesakes.sav"), save);
        QVERIFY(open(save));
        QTRY_VERIFY(settled());
        window->general_file_dialog().answer_with(
            QString::fromStdString((dir.path() / "build.json").string()));
        QVERIFY(choose_for_shown_general(kExport));
        QVERIFY(std::filesystem::exists(dir.path() / "build.json"));
        QCOMPARE(window->general_file_dialog().start_folder(),
                 QString::fromStdString(saves.string()));
    }
};

QTEST_MAIN(GeneralsTest)
#include "generals_test.moc"
