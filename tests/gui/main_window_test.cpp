#include "qt/main_window.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/test_files.h"
#include "window/window_actions.h"
#include "window/window_layout.h"

using namespace velgarin;

namespace {

QString name_of(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<int>(name.size()));
}

// The same edit made through the command line on a copy of the same fixture.
Bytes cli_result(const test::TempDir& dir, const std::string& fixture,
                 const std::string& arguments) {
    const std::filesystem::path copy = dir.path() / ("cli-" + fixture);
    std::filesystem::copy_file(test::fixture_path(fixture), copy);
    std::string command = arguments;
    command.replace(command.find("SAVE"), 4, test::quote(copy));
    const auto result = test::run_command(test::cli() + " " + command);
    if (result.exit_code != 0) {
        // No file: a window that wrote nothing must not compare equal to an unchanged copy.
        qWarning("%s", result.errors.c_str());
        return {};
    }
    return test::read_file(copy);
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<MainWindow> window;

    template <class Widget>
    Widget* find(const char* name) const {
        return window->findChild<Widget*>(QString::fromUtf8(name));
    }
    void open(const std::filesystem::path& path) {
        window->file_dialog().answer_with(QString::fromStdString(path.string()));
        find<QPushButton>("打开存档_按钮")->click();
    }
    bool settled() const { return !window->load_pending(); }
    // The page chosen on the tab bar, and the save read again.
    void show_page(int page) {
        window->findChild<QTabBar*>()->setCurrentIndex(page);
        QTRY_VERIFY(settled());
    }
    void type(const char* box, const QString& text) {
        auto* edit = find<QLineEdit>(box);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // The texts of the entries a list shows, in its order.
    static QStringList shown_entries(QListView* list) {
        QStringList shown;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            if (!list->isRowHidden(row))
                shown << list->model()->index(row, 0).data().toString();
        }
        return shown;
    }
    static void click_entry(QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // The tooltip a pointer resting at `at` of `widget` shows.
    static QString tip_at(QWidget* widget, QPoint at) {
        QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &help);
        return QToolTip::text();
    }
    void pick(const char* list, const QString& text) {
        auto* widget = find<QListWidget>(list);
        const auto items = widget->findItems(text, Qt::MatchExactly);
        QVERIFY(!items.isEmpty());
        widget->setCurrentItem(items.front());
    }

  private Q_SLOTS:
    // The last folders the dialogs keep go to a settings file of the tests' own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        window = std::make_unique<MainWindow>(CatalogueSource::builtin());
        window->show();
    }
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
        auto* tabs = window->findChild<QTabBar*>();
        QCOMPARE(tabs->count(), 5);
        QCOMPARE(tabs->tabText(2), QString("编成所"));
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(find<QGroupBox>("分组框5")->isVisible());
        QVERIFY(!find<QGroupBox>("分组框6")->isVisible());
        QVERIFY(find<QGroupBox>("分组框4")->geometry().top() >= layout::kClientHeight);
        QCOMPARE(find<QTreeWidget>("武器栏_列表框")->headerItem()->text(1), QString("数量"));
        QCOMPARE(find<QListWidget>("武器池_列表框")->count(), 98);
        QVERIFY(!find<QLineEdit>("武属性_编辑框")->isEnabled());
    }

    // Each tab, caption and frame, shows whole inside the window; run at 100, 150 and 200 %.
    void everyTabShowsWhole() {
        auto* tabs = window->findChild<QTabBar*>();
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect tab = tabs->tabRect(i).translated(tabs->mapTo(window.get(), QPoint()));
            QVERIFY2(window->rect().contains(tab), qPrintable(tabs->tabText(i)));
            const int caption =
                tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)) +
                tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
            QVERIFY2(caption <= tab.width(), qPrintable(tabs->tabText(i)));
        }
    }

    void openingFillsEveryPage() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        open(save);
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
        QVERIFY(!find<QLineEdit>("等级属性_编辑框")->isEnabled());
    }

    void eachPageSavesAsTheCommandLineDoes() {
        struct Case {
            const char* what;
            std::function<void(MainWindowTest&)> edit;
            const char* save_button;
            std::string cli;
        };
        const Case cases[] = {
            {"general",
             [](MainWindowTest& t) {
                 t.find<QListWidget>("武将属性_列表框")->setCurrentRow(1);
                 t.type("武属性_编辑框", "60");
             },
             "武将属性保存_按钮", "general SAVE 关羽 --bonus 武=60"},
            {"team",
             [](MainWindowTest& t) {
                 t.pick("队伍武将池_列表框", "孔明");
                 t.find<QPushButton>("队伍武将增加_按钮")->click();
             },
             "队伍保存_按钮", "team SAVE --add 孔明"},
            {"office",
             [](MainWindowTest& t) {
                 t.pick("编成所武将池_列表框", "邓艾");
                 t.find<QPushButton>("编成所武将增加_按钮")->click();
             },
             "编成所武将保存_按钮", "office SAVE --add 邓艾"},
            {"party", [](MainWindowTest& t) { t.type("GOLD_编辑框", "12345"); }, "其他保存_按钮",
             "party SAVE --gold 12345"},
            {"unlock", [](MainWindowTest&) {}, "解除武将锁定_按钮", "unlock SAVE"},
        };
        for (const Case& c : cases) {
            test::TempDir dir;
            const auto save = dir.copy_fixture("standard.sav");
            open(save);
            QTRY_VERIFY(settled());
            c.edit(*this);
            find<QPushButton>(c.save_button)->click();
            QTRY_VERIFY(settled());
            QVERIFY2(find<QLabel>("状态_标签")->text().startsWith("已保存"),
                     qPrintable(find<QLabel>("状态_标签")->text()));
            QVERIFY2(test::read_file(save) == cli_result(dir, "standard.sav", c.cli), c.what);
        }
    }

    // On a save holding values no box lets a user type, a page's save changes only what was
    // typed on it: Ruby reads back that and everything else as it was.
    void aSaveWritesOnlyWhatTheUserChanged() {
        struct Case {
            std::function<void(MainWindowTest&)> edit;
            const char* save_button;
            std::map<std::string, std::string> expected;
            const char* line;
        };
        const Case cases[] = {
            {[](MainWindowTest& t) {
                 t.find<QListWidget>("武将属性_列表框")->setCurrentRow(1);
                 t.type("武属性_编辑框", "5");
             },
             "武将属性保存_按钮",
             {{"Game_Actor(3).@params[2]", "-3 -> 5"}},
             "关羽 武: -3 -> 5"},
            {[](MainWindowTest& t) { t.type("攻属性_编辑框", "7"); },
             "武将属性保存_按钮",
             {{"Game_Actor(2).@params[7]", "0 -> 7"}},
             "刘备 攻: 0 -> 7"},
            {[](MainWindowTest& t) { t.type("天赋_编辑框", "50"); },
             "其他保存_按钮",
             {{"stream0[4].@jm_size_max", "200 -> 50"}},
             "天赋上限: 200 -> 50"},
            {[](MainWindowTest& t) { t.type("练兵值_编辑框", "5"); },
             "其他保存_按钮",
             {{"stream0[4].@expbook", "16777300 -> 5"}},
             "练兵值: 16777300 -> 5"},
        };
        for (const Case& c : cases) {
            test::TempDir dir;
            const auto save = dir.copy_fixture("out_of_range.sav");
            const auto before = test::describe_save(save);
            open(save);
            QTRY_VERIFY(settled());
            QCOMPARE(find<QLineEdit>("GOLD_编辑框")->text(), QString("1500000"));
            QCOMPARE(find<QLineEdit>("智属性_编辑框")->text(), QString("120"));
            c.edit(*this);
            find<QPushButton>(c.save_button)->click();
            QTRY_VERIFY(settled());
            const QString line = find<QLabel>("状态_标签")->text();
            QVERIFY2(line == QString("已保存，修改 1 处：") + QString::fromUtf8(c.line),
                     qPrintable(line));
            QVERIFY2(test::differences(before, test::describe_save(save)) == c.expected,
                     c.save_button);
        }
    }

    // A page edited and saved with the keyboard alone: Tab on to the save button, Space.
    void aPageSavesFromTheKeyboard() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        open(save);
        QTRY_VERIFY(settled());
        show_page(3);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* gold = find<QLineEdit>("GOLD_编辑框");
        gold->setFocus();
        QTest::keyClick(gold, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(gold, "12345");
        auto* save_button = find<QPushButton>("其他保存_按钮");
        for (int presses = 0; presses < 20 && QApplication::focusWidget() != save_button;
             ++presses) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), save_button);
        QTest::keyClick(save_button, Qt::Key_Space);
        QTRY_VERIFY(settled());
        QVERIFY(test::read_file(save) ==
                cli_result(dir, "standard.sav", "party SAVE --gold 12345"));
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
        open(dir.copy_fixture("standard.sav"));
        QTRY_VERIFY(settled());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto focused = [] {
            QWidget* widget = QApplication::focusWidget();
            return widget ? widget->objectName() : QString("(nothing)");
        };
        auto* tabs = window->findChild<QTabBar*>();
        for (const Page& page : pages) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page.index).center());
            QTRY_VERIFY(settled());
            QCOMPARE(tabs->currentIndex(), page.index);
            const std::size_t n = page.round.size();
            find<QWidget>(page.round.front())->setFocus();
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

    // A right click on 关羽 imports what 导出此武将… wrote of 刘备; 保存 writes it as `apply` of
    // the same build onto 关羽 does.
    void theGeneralsMenuCarriesABuildFromOneGeneralToAnother() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        open(save);
        QTRY_VERIFY(settled());
        const auto build = dir.path() / "build.json";
        const QList<QAction*> entries = window->general_menu().actions();
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0]->text(), QString("导出此武将…"));
        window->general_file_dialog().answer_with(QString::fromStdString(build.string()));
        entries[0]->trigger();
        QVERIFY(std::filesystem::exists(build));

        auto* generals = find<QListWidget>("武将属性_列表框");
        const QPoint on_guan_yu = generals->visualItemRect(generals->item(1)).center();
        QContextMenuEvent right_click(QContextMenuEvent::Mouse, on_guan_yu,
                                      generals->viewport()->mapToGlobal(on_guan_yu));
        QApplication::sendEvent(generals->viewport(), &right_click);
        QVERIFY(window->general_menu().isVisible());
        QCOMPARE(generals->currentRow(), 1);
        window->general_menu().hide();
        window->general_file_dialog().answer_with(QString::fromStdString(build.string()));
        entries[1]->trigger();
        QCOMPARE(find<QListWidget>("武将技能_列表框")->count(), 4);
        find<QPushButton>("武将属性保存_按钮")->click();
        QTRY_VERIFY(settled());

        auto onto_guan_yu = nlohmann::json::parse(test::read_file(build));
        onto_guan_yu["generals"][0]["name"] = "关羽";
        onto_guan_yu["generals"][0]["actor_id"] = 3;
        const std::string text = onto_guan_yu.dump();
        dir.write("onto.json",
                  ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        const Bytes expected =
            cli_result(dir, "standard.sav", "apply SAVE " + test::quote(dir.path() / "onto.json"));
        QVERIFY(expected != test::read_file(test::fixture_path("standard.sav")));
        QVERIFY(test::read_file(save) == expected);
    }

    void bonusesGoToEveryGeneralAfterTheQuestion() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        open(save);
        QTRY_VERIFY(settled());
        for (const char* box : {"武属性_编辑框", "技属性_编辑框", "智属性_编辑框", "防属性_编辑框",
                                "速属性_编辑框", "攻属性_编辑框"}) {
            type(box, "100");
        }
        window->answer_questions_with(true);
        window->general_menu().actions()[2]->trigger();
        auto* status = find<QLabel>("状态_标签");
        QVERIFY2(status->text().contains("3 位武将"), qPrintable(status->text()));
        find<QPushButton>("武将属性保存_按钮")->click();
        QTRY_VERIFY(settled());
        QVERIFY(test::read_file(save) ==
                cli_result(dir, "standard.sav",
                           "general SAVE --all --bonus 武=100 --bonus 技=100 --bonus 智=100 "
                           "--bonus 防=100 --bonus 速=100 --bonus 攻=100"));
    }

    // What the user points at is what is shown and edited: the third general by a click on
    // its entry, by the arrow keys or by a right click (which selects it first), then typed
    // into and saved; Ruby reads the change on that general and nothing else.
    void theGeneralPointedAtIsTheOneShownAndEdited() {
        struct Way {
            const char* what;
            std::function<void(MainWindowTest&, QListWidget*)> point;
        };
        const Way ways[] = {
            {"a click",
             [](MainWindowTest&, QListWidget* list) {
                 QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                   list->visualItemRect(list->item(2)).center());
             }},
            {"the arrow keys",
             [](MainWindowTest&, QListWidget* list) {
                 list->setFocus();
                 QTest::keyClick(list, Qt::Key_Down);
                 QTest::keyClick(list, Qt::Key_Down);
             }},
            {"a right click",
             [](MainWindowTest& t, QListWidget* list) {
                 const QPoint at = list->visualItemRect(list->item(2)).center();
                 QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
                 QContextMenuEvent menu(QContextMenuEvent::Mouse, at,
                                        list->viewport()->mapToGlobal(at));
                 QApplication::sendEvent(list->viewport(), &menu);
                 QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
                 QVERIFY(t.window->general_menu().isVisible());
                 t.window->general_menu().hide();
             }},
        };
        for (const Way& way : ways) {
            test::TempDir dir;
            const auto save = dir.copy_fixture("standard.sav");
            open(save);
            QTRY_VERIFY(settled());
            const auto before = test::describe_save(save);
            way.point(*this, find<QListWidget>("武将属性_列表框"));
            QVERIFY2(find<QLineEdit>("等级属性_编辑框")->text() == "1", way.what);  // 李进
            type("攻属性_编辑框", "99");
            find<QPushButton>("武将属性保存_按钮")->click();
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
        open(dir.copy_fixture("odd_generals.sav"));
        QTRY_VERIFY(settled());
        auto* generals = find<QListWidget>("武将属性_列表框");
        QCOMPARE(generals->count(), 4);
        QTest::mouseClick(generals->viewport(), Qt::LeftButton, {},
                          generals->visualItemRect(generals->item(1)).center());
        const QString line = find<QLabel>("状态_标签")->toolTip();
        QVERIFY2(line.contains("关羽 无法修改：它的属性数组有 7 个值"), qPrintable(line));
        QCOMPARE(find<QLineEdit>("武属性_编辑框")->text(), QString());
    }

    // The context-menu key and Shift+F10 open the menu on the selected general.
    void theGeneralsMenuOpensFromTheKeyboard() {
        test::TempDir dir;
        open(dir.copy_fixture("standard.sav"));
        QTRY_VERIFY(settled());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* generals = find<QListWidget>("武将属性_列表框");
        generals->setFocus();
        generals->setCurrentRow(2);
        QTest::keyClick(generals, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(window->general_menu().isVisible());
        window->general_menu().hide();
        // X11 and Windows turn the context-menu key into this event for the focused widget;
        // the offscreen platform has no such key.
        QContextMenuEvent menu_key(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                   generals->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(QApplication::focusWidget(), &menu_key);
        QVERIFY(window->general_menu().isVisible());
        QCOMPARE(generals->currentRow(), 2);
        window->general_menu().hide();
    }

    // The window's own questions answer in Chinese, with Alt+Y and Alt+N; Escape says no.
    void questionsAreAskedInChinese() {
        test::TempDir dir;
        open(dir.copy_fixture("standard.sav"));
        QTRY_VERIFY(settled());
        type("武属性_编辑框", "99");
        QStringList buttons;
        QList<QKeySequence> keys;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
                keys << QKeySequence::mnemonic(button->text());
            }
            QTest::keyClick(box, Qt::Key_Escape);
        });
        window->general_menu().actions()[2]->trigger();
        QCOMPARE(buttons, QStringList({"是(&Y)", "否(&N)"}));
        QCOMPARE(keys, QList<QKeySequence>(
                           {QKeySequence(Qt::ALT | Qt::Key_Y), QKeySequence(Qt::ALT | Qt::Key_N)}));
        QCOMPARE(find<QLabel>("状态_标签")->text(), QString());  // declined: nothing applied
    }

    void theOpenDialogStartsInTheFolderOfTheLastSave() {
        test::TempDir dir;
        open(dir.copy_fixture("standard.sav"));
        QTRY_VERIFY(settled());
        MainWindow later(CatalogueSource::builtin());
        QCOMPARE(later.file_dialog().start_folder(), QString::fromStdString(dir.path().string()));
    }

    // The strip names the file alone so that the reason stays whole; the tooltip has it all,
    // and a '&' or a tag in a name is shown as typed.
    void theStatusStripKeepsTheWholeReason() {
        test::TempDir dir;
        const auto folder = dir.path() / std::string(40, 'x');
        std::filesystem::create_directory(folder);
        const auto odd = folder / "A&B <b>.sav";
        std::ofstream(odd, std::ios::binary) << "not a save";
        open(odd);
        QTRY_VERIFY(settled());
        auto* status = find<QLabel>("状态_标签");
        QVERIFY2(status->text().startsWith("A&B <b>.sav：不是存档文件（"),
                 qPrintable(status->text()));
        QVERIFY(status->toolTip().startsWith(QString::fromStdString(odd.string())));
        QCOMPARE(status->textFormat(), Qt::PlainText);
    }

    // Ctrl+Tab and Ctrl+PageDown go through the pages and wrap, the Shift and PageUp forms
    // back; each change reads the save again, as a click on the tab does, and keeps what was
    // typed.
    void theKeyboardSwitchesPagesAsAClickOnTheTabDoes() {
        test::TempDir dir;
        open(dir.copy_fixture("standard.sav"));
        QTRY_VERIFY(settled());
        auto* tabs = window->findChild<QTabBar*>();
        find<QListWidget>("武将属性_列表框")->setFocus();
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
                type("GOLD_编辑框", "777");
                QTest::keyClick(QApplication::focusWidget(), row.key, row.modifiers);
                QCOMPARE(tabs->currentIndex(), page);
                QVERIFY(window->load_pending());
                QTRY_VERIFY(settled());
                QCOMPARE(find<QLineEdit>("GOLD_编辑框")->text(), QString("777"));
            }
        }
    }

    void aLaterOpenWinsOverAnEarlierOne() {
        test::TempDir dir;
        open(dir.copy_fixture("standard.sav"));
        const auto second = dir.copy_fixture("empty_team.sav");
        open(second);
        QTRY_VERIFY(settled());
        QCOMPARE(find<QLineEdit>("存档路径编辑框")->text(),
                 QString::fromStdString(second.string()));
        QCOMPARE(find<QListWidget>("队伍武将_列表框")->count(), 0);
    }

    void refusalsAndFailuresAreShown() {
        test::TempDir dir;
        const auto garbage = dir.write("garbage.sav", Bytes{1, 2, 3});
        open(garbage);
        QTRY_VERIFY(settled());
        // The window speaks Chinese, whatever the system's language.
        auto* status = find<QLabel>("状态_标签");
        QVERIFY2(status->text().contains("不是存档文件"), qPrintable(status->text()));
        find<QPushButton>("其他保存_按钮")->click();
        QVERIFY2(status->text().contains("：未保存，"), qPrintable(status->text()));
        QCOMPARE(test::read_file(garbage), (Bytes{1, 2, 3}));
    }

    // Ctrl+Z after a save brings back the file as it was and reads every page again.
    void ctrlZBringsBackTheVersionBeforeTheLastSave() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        const Bytes before = test::read_file(save);
        open(save);
        QTRY_VERIFY(settled());
        auto* status = find<QLabel>("状态_标签");
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY2(status->text().contains("没有可撤销的保存"), qPrintable(status->text()));

        show_page(3);
        type("GOLD_编辑框", "4321");
        find<QPushButton>("其他保存_按钮")->click();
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
        QVERIFY2(status->text().startsWith("已恢复"), qPrintable(status->text()));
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
        open(save);
        QTRY_VERIFY(settled());
        auto* gold = find<QLineEdit>("GOLD_编辑框");
        auto* status = find<QLabel>("状态_标签");

        replace_by_rename("gold_zero.sav");
        QTRY_COMPARE(gold->text(), QString("0"));
        QTRY_VERIFY(settled());
        QVERIFY2(status->text().contains("游戏保存了存档"), qPrintable(status->text()));

        type("GOLD_编辑框", "777");
        replace_by_rename("gold_one_byte.sav");
        QTRY_VERIFY2(status->text().contains("未保存的修改仍在"), qPrintable(status->text()));
        QTRY_VERIFY(settled());
        QCOMPARE(gold->text(), QString("777"));
        const auto games = test::describe_save(save);
        find<QPushButton>("其他保存_按钮")->click();
        QTRY_VERIFY(settled());
        QCOMPARE(test::differences(games, test::describe_save(save)),
                 (std::map<std::string, std::string>{{"stream0[4].@gold", "100 -> 777"}}));
    }

    void closingDuringALoadNeitherCrashesNorHangs() {
        test::TempDir dir;
        for (int i = 0; i < 5; ++i)
            open(dir.copy_fixture("standard.sav"));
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

    // Ctrl+Z in an edit box undoes the typing there; the save on disk stays as it is.
    void ctrlZInAnEditBoxUndoesTheTypingNotTheSave() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        open(save);
        QTRY_VERIFY(settled());
        show_page(3);
        type("GOLD_编辑框", "4321");
        find<QPushButton>("其他保存_按钮")->click();
        QTRY_VERIFY(settled());
        const Bytes saved = test::read_file(save);
        QVERIFY(saved != test::fixture_bytes("standard.sav"));

        window->answer_questions_with(true);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* gold = find<QLineEdit>("GOLD_编辑框");
        gold->setFocus();
        QTest::keyClicks(gold, "9");
        QCOMPARE(gold->text(), QString("43219"));
        QTest::keyClick(gold, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(gold->text(), QString("4321"));
        QTRY_VERIFY(settled());
        QVERIFY(test::read_file(save) == saved);
        QVERIFY2(!find<QLabel>("状态_标签")->text().startsWith("已恢复"),
                 qPrintable(find<QLabel>("状态_标签")->text()));
    }

    // The line after a save counts the values it changed: the team's new member and the
    // battle members' count are two.
    void theSavedLineCountsTheChanges() {
        const struct {
            const char* what;
            std::function<void(MainWindowTest&)> edit;
            const char* save_button;
            const char* line;
        } cases[] = {
            {"gold", [](MainWindowTest& t) { t.type("GOLD_编辑框", "12345"); }, "其他保存_按钮",
             "已保存，修改 1 处：金钱: 300 -> 12345"},
            {"team",
             [](MainWindowTest& t) {
                 t.pick("队伍武将池_列表框", "孔明");
                 t.find<QPushButton>("队伍武将增加_按钮")->click();
             },
             "队伍保存_按钮", "已保存，修改 2 处："},
        };
        for (const auto& c : cases) {
            test::TempDir dir;
            open(dir.copy_fixture("standard.sav"));
            QTRY_VERIFY(settled());
            c.edit(*this);
            find<QPushButton>(c.save_button)->click();
            QTRY_VERIFY(settled());
            const QString line = find<QLabel>("状态_标签")->text();
            QVERIFY2(line.startsWith(QString::fromUtf8(c.line)),
                     qPrintable(QString(c.what) + ": " + line));
        }
    }

    // Whatever the keys, a number box holds a number, and 保存 writes what the box shows.
    void numberBoxesHoldNumbers() {
        const struct {
            const char* box;
            int page;
            const char* save_button;
        } boxes[] = {
            {"GOLD_编辑框", 3, "其他保存_按钮"},
            {"练兵值_编辑框", 3, "其他保存_按钮"},
            {"天赋_编辑框", 3, "其他保存_按钮"},
            {"攻属性_编辑框", 0, "武将属性保存_按钮"},
        };
        const struct {
            const char* typed;
            const char* shown;
            const char* saved;
        } cases[] = {{"12x", "12", "12"}, {" 7 ", " 7 ", "7"}, {"1e3", "13", "13"}, {"", "", ""}};
        window->answer_unsaved_with(UnsavedChoice::discard);  // an empty box is not saved
        for (const auto& box : boxes) {
            for (const auto& c : cases) {
                const QString what = QString("%1 \"%2\"").arg(box.box, c.typed);
                test::TempDir dir;
                open(dir.copy_fixture("standard.sav"));
                QTRY_VERIFY(settled());
                window->findChild<QTabBar*>()->setCurrentIndex(box.page);
                QTRY_VERIFY(settled());
                auto* edit = find<QLineEdit>(box.box);
                edit->setFocus();
                edit->selectAll();
                if (*c.typed)
                    QTest::keyClicks(edit, c.typed);
                else
                    QTest::keyClick(edit, Qt::Key_Backspace);
                QVERIFY2(edit->text() == c.shown, qPrintable(what + " shows " + edit->text()));
                find<QPushButton>(box.save_button)->click();
                QTRY_VERIFY(settled());
                QVERIFY2(edit->text() == c.saved, qPrintable(what + " saved as " + edit->text()));
            }
        }
    }

    // Ctrl+Z undoes the window's own save only while the file still holds it: after the game
    // saved, it says so and the game's file stays.
    void ctrlZAfterTheGameSavedLeavesTheGamesFile() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        open(save);
        QTRY_VERIFY(settled());
        show_page(3);
        type("GOLD_编辑框", "4321");
        find<QPushButton>("其他保存_按钮")->click();
        QTRY_VERIFY(settled());
        const Bytes games = test::fixture_bytes("gold_zero.sav");
        dir.write("standard.sav", games);
        window->answer_questions_with(true);
        find<QListWidget>("队伍武将_列表框")->setFocus();
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(settled());
        auto* status = find<QLabel>("状态_标签");
        QVERIFY2(status->text().startsWith("未撤销"), qPrintable(status->text()));
        QVERIFY(test::read_file(save) == games);
    }

    // Unsaved typing shows on the page's 保存 and is asked about before the window closes or
    // another save opens: 取消 keeps it, 放弃 drops it, 保存 writes it first.
    void unsavedChangesAreMarkedAndAskedAbout() {
        test::TempDir dir;
        const auto first = dir.copy_fixture("standard.sav");
        const auto second = dir.write("second.sav", test::fixture_bytes("standard.sav"));
        open(first);
        QTRY_VERIFY(settled());
        show_page(3);
        auto* save_button = find<QPushButton>("其他保存_按钮");
        QVERIFY(!save_button->text().endsWith("*"));
        type("GOLD_编辑框", "4321");
        QVERIFY2(save_button->text().endsWith("*"), qPrintable(save_button->text()));

        window->answer_unsaved_with(UnsavedChoice::cancel);
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        open(second);
        QTRY_VERIFY(settled());
        auto* path = find<QLineEdit>("存档路径编辑框");
        QCOMPARE(path->text(), QString::fromStdString(first.string()));
        QCOMPARE(find<QLineEdit>("GOLD_编辑框")->text(), QString("4321"));

        window->answer_unsaved_with(UnsavedChoice::discard);
        open(second);
        QTRY_VERIFY(settled());
        QCOMPARE(path->text(), QString::fromStdString(second.string()));
        QVERIFY(test::read_file(first) == test::fixture_bytes("standard.sav"));
        QVERIFY(!save_button->text().endsWith("*"));

        const auto before = test::describe_save(second);
        type("GOLD_编辑框", "999");
        window->answer_unsaved_with(UnsavedChoice::save);
        QVERIFY(window->close());
        QCOMPARE(test::differences(before, test::describe_save(second)),
                 (std::map<std::string, std::string>{{"stream0[4].@gold", "300 -> 999"}}));
    }

    // What is typed while the save is read again stays in the box and is saved.
    void typingDuringAReloadIsKept() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        open(save);
        QTRY_VERIFY(settled());
        window->findChild<QTabBar*>()->setCurrentIndex(3);
        QVERIFY(window->load_pending());
        type("GOLD_编辑框", "4321");
        QTRY_VERIFY(settled());
        QCOMPARE(find<QLineEdit>("GOLD_编辑框")->text(), QString("4321"));
        const auto before = test::describe_save(save);
        find<QPushButton>("其他保存_按钮")->click();
        QTRY_VERIFY(settled());
        QCOMPARE(test::differences(before, test::describe_save(save)),
                 (std::map<std::string, std::string>{{"stream0[4].@gold", "300 -> 4321"}}));
    }

    // The line speaks of what just happened: a file that is no save leaves the open one
    // open, a page change says what it dropped, and a long save's changes are all a click
    // away.
    void theMessageLineTellsTheTruth() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("realistic_1.sav");
        const auto text = dir.write("notes.sav", Bytes{'h', 'e', 'l', 'l', 'o'});
        auto* status = find<QLabel>("状态_标签");
        find<QPushButton>("其他保存_按钮")->click();
        QVERIFY(!status->text().isEmpty());
        open(save);
        QTRY_VERIFY(settled());
        QVERIFY2(status->text().isEmpty(), qPrintable(status->text()));

        open(text);
        QTRY_VERIFY(settled());
        QVERIFY2(status->toolTip().contains("notes.sav 不是本游戏的存档（") &&
                     status->toolTip().endsWith("，未打开；当前仍是 " +
                                                QString::fromStdString(save.string())),
                 qPrintable(status->toolTip()));
        QCOMPARE(find<QLineEdit>("存档路径编辑框")->text(), QString::fromStdString(save.string()));
        QCOMPARE(find<QListWidget>("武将属性_列表框")->count(), 58);

        // A page switch reads the file again and keeps what was typed, with nothing to say.
        type("攻属性_编辑框", "1");
        window->findChild<QTabBar*>()->setCurrentIndex(1);
        QTRY_VERIFY(settled());
        show_page(0);
        QVERIFY2(status->text().isEmpty(), qPrintable(status->text()));
        QCOMPARE(find<QLineEdit>("攻属性_编辑框")->text(), QString("1"));

        type("攻属性_编辑框", "1");
        window->answer_questions_with(true);
        window->general_menu().actions().at(2)->trigger();
        find<QPushButton>("武将属性保存_按钮")->click();
        QTRY_VERIFY(settled());
        const auto counted = QRegularExpression("…等 (\\d+) 处改动$").match(status->text());
        QVERIFY2(counted.hasMatch(), qPrintable(status->text()));
        QTest::mouseClick(status, Qt::LeftButton);
        auto* details = window->status_details();
        QVERIFY(details && details->isVisible());
        const QStringList lines = details->findChild<QPlainTextEdit*>()->toPlainText().split('\n');
        QCOMPARE(lines.front(), QString("已保存，修改 %1 处：").arg(counted.captured(1)));
        QCOMPARE(lines.size(), counted.captured(1).toInt() + 1);
        details->close();
        QCOMPARE(status->focusPolicy(), Qt::TabFocus);
        status->setFocus();
        QTest::keyClick(status, Qt::Key_Return);
        QVERIFY(window->status_details()->isVisible());
    }

    // Typing in a long list keeps the entries whose name, id or pinyin match; the general
    // shown stays the one the user pointed at, in sight, until another is pointed at.
    void typingInAListFiltersIt() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("realistic_1.sav");
        open(save);
        QTRY_VERIFY(settled());
        auto* generals = find<QListWidget>("武将属性_列表框");
        QCOMPARE(generals->count(), 58);
        click_entry(generals, 2);
        const QString shown = generals->item(2)->text();
        const QString level = find<QLineEdit>("等级属性_编辑框")->text();
        QTest::keyClicks(generals, "zy");
        auto* line = find<QLineEdit>("武将属性_列表框_筛选");
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), QString("zy"));
        QCOMPARE(shown_entries(generals), (QStringList{shown, "赵云", "周瑜"}));
        QCOMPARE(generals->selectedItems().front()->text(), shown);
        QCOMPARE(find<QLineEdit>("等级属性_编辑框")->text(), level);
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, "hou");
        QCOMPARE(shown_entries(generals), (QStringList{shown, "周仓", "周瑜", "周泰"}));
        QTest::keyClick(line, Qt::Key_Tab);  // on from the line as from its list, the line closed
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("攻属性_编辑框"));
        QVERIFY(!line->isVisible());
        QCOMPARE(shown_entries(generals).size(), 58);
        QCOMPARE(generals->selectedItems().front()->text(), shown);

        // Ctrl+F, an actor id, then Enter shows that general as a click would.
        QTest::keyClick(generals, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(line->isVisible() && line->hasFocus());
        QTest::keyClicks(line, "5");
        QCOMPARE(shown_entries(generals), (QStringList{shown, "赵云"}));
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(generals->selectedItems().front()->text(), QString("赵云"));

        auto* pool = find<QListWidget>("技能池_列表框");
        pool->setFocus();
        QTest::keyClick(pool, Qt::Key_F, Qt::ControlModifier);
        QInputMethodEvent typed_by_input_method;  // how Chinese text reaches the line
        typed_by_input_method.setCommitString("火");
        QApplication::sendEvent(find<QLineEdit>("技能池_列表框_筛选"), &typed_by_input_method);
        const QStringList fiery = shown_entries(pool);
        QVERIFY(!fiery.isEmpty() && fiery.size() < pool->count());
        for (const QString& skill : fiery)
            QVERIFY2(skill.contains("火"), qPrintable(skill));
        // A pool's selection the filter hides moves to an entry in sight: 增 takes that one.
        click_entry(pool, pool->row(pool->findItems(fiery.front(), Qt::MatchExactly).front()));
        auto* pool_line = find<QLineEdit>("技能池_列表框_筛选");
        pool_line->clear();
        QTest::keyClicks(pool_line, "shui");
        QCOMPARE(pool->selectedItems().size(), 1);
        const QString watery = pool->selectedItems().front()->text();
        const int watery_id = pool->selectedItems().front()->data(Qt::UserRole).toInt();
        QCOMPARE(watery, shown_entries(pool).front());
        auto* skills = find<QListWidget>("武将技能_列表框");
        const int held = skills->count();
        QTest::mouseClick(find<QPushButton>("武将技能增加_按钮"), Qt::LeftButton);
        QCOMPARE(skills->count(), held + 1);
        QCOMPARE(skills->item(held)->text(), watery);
        QTest::keyClick(pool_line, Qt::Key_Escape);

        // The 兵 drop-down: typing on the closed box opens it filtered; Enter takes the weapon.
        auto* weapon = find<QComboBox>("兵器_组合框");
        weapon->setFocus();
        QTest::keyClicks(weapon, "11");
        auto* weapons = qobject_cast<QListView*>(weapon->view());
        QTRY_VERIFY(weapons->isVisible());
        QCOMPARE(shown_entries(weapons), QStringList{"短剑"});
        QTest::keyClick(find<QLineEdit>("兵器_组合框_筛选"), Qt::Key_Return);
        QTRY_VERIFY(!weapons->isVisible());
        QCOMPARE(weapon->currentText(), QString("短剑"));
        QCOMPARE(shown_entries(weapons).size(), weapon->count());
        find<QPushButton>("武将属性保存_按钮")->click();
        QTRY_VERIFY(settled());
        QVERIFY(test::read_file(save) ==
                cli_result(dir, "realistic_1.sav",
                           "general SAVE 赵云 --equip 兵=11 --add-skill " +
                               std::to_string(watery_id)));
    }

    // Each save of the window leaves the replaced file as a version of the history (a second
    // name of it): the game's next save must still be seen, on the file the save is now.
    void theGamesSaveAfterTheWindowsIsReadAgain() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        open(save);
        QTRY_VERIFY(settled());
        show_page(3);
        type("GOLD_编辑框", "1001");
        find<QPushButton>("其他保存_按钮")->click();
        QTRY_VERIFY(settled());
        QTest::qWait(200);  // the save's own change on disk is seen and passed over first
        const auto written = dir.write("game-wrote.tmp", test::fixture_bytes("gold_zero.sav"));
        std::filesystem::rename(written, save);
        QTRY_COMPARE(find<QLineEdit>("GOLD_编辑框")->text(), QString("0"));
    }

    void tooltipsAnswerTheNextQuestion() {
        test::TempDir dir;
        open(dir.copy_fixture("standard.sav"));
        QTRY_VERIFY(settled());
        auto* generals = find<QListWidget>("武将属性_列表框");
        QCOMPARE(tip_at(generals->viewport(), generals->visualItemRect(generals->item(0)).center()),
                 QString("等级 50\n武 0  技 1  智 2\n防 3  速 4  攻 100\n"
                         "（输入名称、编号或拼音可筛选）"));
        QCOMPARE(find<QLineEdit>("武属性_编辑框")->toolTip(), QString("可填 0 到 100 的整数"));
        QCOMPARE(find<QLineEdit>("GOLD_编辑框")->toolTip(), QString("可填 0 到 999999 的整数"));
        auto* weapon = find<QComboBox>("兵器_组合框");
        QCOMPARE(tip_at(weapon, weapon->rect().center()), QString("兵器，编号 12"));
    }

    // Three saves make three versions; the second newest comes back after the question.
    void theHistoryWindowRestoresAChosenVersion() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        open(save);
        QTRY_VERIFY(settled());
        show_page(3);
        for (const char* gold : {"1001", "1002", "1003"}) {
            type("GOLD_编辑框", gold);
            find<QPushButton>("其他保存_按钮")->click();
            QTRY_VERIFY(settled());
        }
        QTest::keyClick(window.get(), Qt::Key_H, Qt::ControlModifier);
        HistoryDialog* history = window->history();
        QVERIFY(history && history->isVisible());
        QListWidget* versions = history->versions();
        QCOMPARE(versions->count(), 3);
        QVERIFY2(versions->item(0)->text().endsWith("之后保存：金钱: 1002 -> 1003"),
                 qPrintable(versions->item(0)->text()));
        click_entry(versions, 1);
        window->answer_questions_with(false);
        QTest::mouseClick(history->restore_button(), Qt::LeftButton);
        QCOMPARE(find<QLineEdit>("GOLD_编辑框")->text(), QString("1003"));
        window->answer_questions_with(true);
        QTest::mouseClick(history->restore_button(), Qt::LeftButton);
        QTRY_VERIFY(settled());
        QVERIFY(!history->isVisible());
        QCOMPARE(find<QLineEdit>("GOLD_编辑框")->text(), QString("1001"));
        QVERIFY(test::read_file(save) == cli_result(dir, "standard.sav", "party SAVE --gold 1001"));

        // The save path box's menu opens it too, the restore now a version of its own.
        auto* path = find<QLineEdit>("存档路径编辑框");
        QTimer::singleShot(100, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(menu->actions().back()->text(), QString("历史版本…"));
            menu->actions().back()->trigger();
            menu->close();
        });
        const QPoint at = path->rect().center();
        QTest::mousePress(path, Qt::RightButton, {}, at);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, path->mapToGlobal(at));
        QApplication::sendEvent(path, &menu);
        QTest::mouseRelease(path, Qt::RightButton, {}, at);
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

    // A general the game may not take in the team is taken all the same, and the line says
    // why, after the replacement and after the save's own line.
    void aMemberTheGameMayNotTakeIsNamed() {
        test::TempDir dir;
        open(dir.copy_fixture("standard.sav"));
        QTRY_VERIFY(settled());
        show_page(1);
        auto* status = find<QLabel>("状态_标签");
        auto* team = find<QListWidget>("队伍武将_列表框");
        const QString notes = "陈登 不在编成所中，编成所内的武将才有效；陈登 受剧情限定不能加入"
                              "（@cant_join_actors），解锁剧情限定武将之前游戏可能不接受";
        QTest::mouseClick(team->viewport(), Qt::LeftButton, {},
                          team->visualItemRect(team->item(1)).center());
        pick("队伍武将池_列表框", "陈登");
        find<QPushButton>("队伍武将替换_按钮")->click();
        QCOMPARE(team->item(1)->text(), QString("陈登"));
        QVERIFY2(status->text().startsWith("陈登 不在编成所中"), qPrintable(status->text()));
        QVERIFY2(status->toolTip() == notes, qPrintable(status->toolTip()));
        find<QPushButton>("队伍保存_按钮")->click();
        QTRY_VERIFY(settled());
        QVERIFY2(status->toolTip() == "已保存，修改 1 处：队伍 2: 关羽 -> 陈登；" + notes,
                 qPrintable(status->toolTip()));
        // A pick the game takes says nothing.
        pick("队伍武将池_列表框", "李进");
        find<QPushButton>("队伍武将增加_按钮")->click();
        QCOMPARE(team->count(), 4);
        QCOMPARE(status->text(), QString());
    }

    // Delete, or the list's own menu after a right click, takes a member or a skill away as
    // the rules allow; 保存 writes it.
    void deleteTakesAwayWhatTheRulesAllow() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        open(save);
        QTRY_VERIFY(settled());
        show_page(1);
        auto* status = find<QLabel>("状态_标签");
        auto* team = find<QListWidget>("队伍武将_列表框");
        QTest::mouseClick(team->viewport(), Qt::LeftButton, {},
                          team->visualItemRect(team->item(0)).center());
        QTest::keyClick(team, Qt::Key_Delete);
        QVERIFY2(status->text().contains("刘备 由剧情固定在队伍中"), qPrintable(status->text()));
        QCOMPARE(team->count(), 3);

        // The menu a right click opens, its entry chosen as a user chooses it.
        QTimer::singleShot(100, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(menu->actions().front()->text(), QString("移出队伍"));
            menu->actions().front()->trigger();
            menu->close();
        });
        const QPoint at = team->visualItemRect(team->item(1)).center();
        QTest::mousePress(team->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, team->viewport()->mapToGlobal(at));
        QApplication::sendEvent(team->viewport(), &menu);
        QCOMPARE(team->count(), 2);
        QCOMPARE(team->item(1)->text(), QString("张飞"));
        find<QPushButton>("队伍保存_按钮")->click();
        QTRY_VERIFY(settled());
        QCOMPARE(status->text(), QString("已保存，修改 2 处：队伍：移出 关羽；出战人数: 3 -> 2"));
        auto after = test::describe_save(save);
        QCOMPARE(after["stream0[4].@actors.size"], std::string("2"));
        QCOMPARE(after["stream0[4].@actors[1]"], std::string("4"));
        QCOMPARE(after["stream0[4].@initialize_battle_members.size"], std::string("2"));

        show_page(0);
        auto* generals = find<QListWidget>("武将属性_列表框");
        auto* skills = find<QListWidget>("武将技能_列表框");
        QTest::mouseClick(generals->viewport(), Qt::LeftButton, {},
                          generals->visualItemRect(generals->item(2)).center());  // 李进
        QTest::mouseClick(skills->viewport(), Qt::LeftButton, {},
                          skills->visualItemRect(skills->item(2)).center());
        QTest::keyClick(skills, Qt::Key_Delete);
        QVERIFY2(status->text().contains("剧情技能"), qPrintable(status->text()));
        QCOMPARE(skills->count(), 3);
        QTest::mouseClick(generals->viewport(), Qt::LeftButton, {},
                          generals->visualItemRect(generals->item(0)).center());  // 刘备
        QTest::mouseClick(skills->viewport(), Qt::LeftButton, {},
                          skills->visualItemRect(skills->item(2)).center());
        QTest::keyClick(skills, Qt::Key_Delete);
        QCOMPARE(skills->count(), 3);
        QCOMPARE(find<QLineEdit>("武将技能数量_编辑框")->text(), QString("3"));
        find<QPushButton>("武将属性保存_按钮")->click();
        QTRY_VERIFY(settled());
        after = test::describe_save(save);
        QCOMPARE(after["Game_Actor(2).@skills.size"], std::string("3"));
        QCOMPARE(after["Game_Actor(2).@skills[2]"], std::string("361"));
    }

    // The number boxes say what they do.
  private:
    // A box on `page` of standard.sav in a window of its own, reached as a user reaches it:
    // its tab clicked, the box visible and enabled, all of its text selected.
    QLineEdit* number_box_of(const test::TempDir& dir, int page, const char* name) {
        window = std::make_unique<MainWindow>(CatalogueSource::builtin());
        window->show();
        open(dir.copy_fixture("standard.sav"));
        if (!QTest::qWaitFor([this] { return settled(); }))
            return nullptr;
        auto* tabs = window->findChild<QTabBar*>();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        if (!QTest::qWaitFor([this] { return settled(); }))
            return nullptr;
        auto* edit = find<QLineEdit>(name);
        if (!edit->isVisible() || !edit->isEnabled())
            return nullptr;
        edit->setFocus();
        QTest::keySequence(edit, QKeySequence::SelectAll);
        return edit;
    }

  private Q_SLOTS:
    // A value typed past the box's range is corrected, the line says so, and the caret stays
    // at the end: Backspace takes the last digit.
    void aTypedValuePastTheRangeIsCorrectedAndSaid() {
        const struct {
            const char* box;
            int page;
            const char* typed;
            const char* shown;
            const char* line;
        } cases[] = {
            {"天赋_编辑框", 3, "999", "90", "天赋上限最多 90，已改为 90"},
            {"练兵值_编辑框", 3, "99999999999", "16777215", "练兵值最多 16777215，已改为 16777215"},
            {"GOLD_编辑框", 3, "-5", "0", "金钱最少 0，已改为 0"},
            {"速属性_编辑框", 0, "150", "100", "速最多 100，已改为 100"},
        };
        for (const auto& c : cases) {
            const QString what = QString("%1 \"%2\"").arg(c.box, c.typed);
            test::TempDir dir;
            QLineEdit* edit = number_box_of(dir, c.page, c.box);
            QVERIFY2(edit, qPrintable(what));
            QTest::keyClicks(edit, c.typed);
            QVERIFY2(edit->text() == c.shown, qPrintable(what + " shows " + edit->text()));
            const QString line = find<QLabel>("状态_标签")->text();
            QVERIFY2(line == QString::fromUtf8(c.line), qPrintable(what + " says " + line));
            QTest::keyClick(edit, Qt::Key_Backspace);
            QString cut = QString::fromUtf8(c.shown);
            cut.chop(1);
            QVERIFY2(edit->text() == cut, qPrintable(what + " then Backspace: " + edit->text()));
        }
    }

    // A cleared box stays empty while the user types on; saving it empty is refused, naming it.
    void aClearedBoxStaysEmptyUntilTypedAndIsNotSaved() {
        test::TempDir dir;
        QLineEdit* gold = number_box_of(dir, 3, "GOLD_编辑框");
        QVERIFY(gold);
        QTest::keyClick(gold, Qt::Key_Backspace);
        QCOMPARE(gold->text(), QString());
        QTest::keyClicks(gold, "5");
        QCOMPARE(gold->text(), QString("5"));
        QTest::keyClick(gold, Qt::Key_Backspace);
        QCOMPARE(gold->text(), QString());
        const Bytes before = test::read_file(dir.path() / "standard.sav");
        find<QPushButton>("其他保存_按钮")->click();
        QTRY_VERIFY(settled());
        QCOMPARE(find<QLabel>("状态_标签")->text(), QString("金钱：“”不是整数，未保存"));
        QCOMPARE(gold->text(), QString());
        QVERIFY(test::read_file(dir.path() / "standard.sav") == before);
    }

    // A paste of a number in groups of three is taken as its digits and saved so; one the box
    // cannot take leaves what it held, and the line says why.
    void aPasteIsTakenOrRefusedWithAWord() {
        const struct {
            const char* pasted;
            const char* shown;
            const char* line;
            const char* saved;  // the gold Ruby then reads
        } cases[] = {
            {"88,888", "88888", "", "88888"},
            {"88 888", "88888", "", "88888"},
            {"1,500,000", "999999", "金钱最多 999999，已改为 999999", "999999"},
            {"88,888 金", "300", "金钱只能填整数，“88,888 金”未填入", "300"},
        };
        for (const auto& c : cases) {
            const QString what = QString("\"%1\"").arg(QString::fromUtf8(c.pasted));
            test::TempDir dir;
            QLineEdit* gold = number_box_of(dir, 3, "GOLD_编辑框");
            QVERIFY2(gold, qPrintable(what));
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
            QTest::keySequence(gold, QKeySequence::Paste);
            QVERIFY2(gold->text() == c.shown, qPrintable(what + " shows " + gold->text()));
            const QString line = find<QLabel>("状态_标签")->text();
            QVERIFY2(line == QString::fromUtf8(c.line), qPrintable(what + " says " + line));
            find<QPushButton>("其他保存_按钮")->click();
            QTRY_VERIFY(settled());
            QCOMPARE(test::describe_save(dir.path() / "standard.sav")["stream0[4].@gold"],
                     std::string(c.saved));
        }
    }
    // Entries a name alone does not tell apart, and what the pools' entries tell.
  private:
    // A click on a page's tab, as the mouse gives it; the save is read again.
    void click_tab(int page) {
        auto* tabs = window->findChild<QTabBar*>();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        QTRY_VERIFY(settled());
    }
    static QString tip_of_entry(QListWidget* list, int row) {
        return tip_at(list->viewport(), list->visualItemRect(list->item(row)).center());
    }

  private Q_SLOTS:
    // Namesakes show their ids wherever they are listed, the filter still finds them by their
    // name, members the catalogue does not name show theirs, and the pools' entries tell
    // their ids.
    void entriesAreToldApartAndTellTheirIds() {
        test::TempDir dir;
        open(dir.copy_fixture("namesakes.sav"));
        QTRY_VERIFY(settled());
        auto* skills = find<QListWidget>("武将技能_列表框");
        QCOMPARE(shown_entries(skills),
                 (QStringList{"豪风〖将技〗 #406", "柴火计〖策略〗", "豪风〖将技〗 #408", "9999"}));
        auto* pool = find<QListWidget>("技能池_列表框");
        pool->setFocus();
        QTest::keyClicks(pool, "haofeng");
        QCOMPARE(shown_entries(pool), (QStringList{"豪风〖庞统〗", "豪风〖将技〗 #406",
                                                   "豪风〖将技〗 #407", "豪风〖将技〗 #408"}));
        const QList<QListWidgetItem*> second =
            pool->findItems("豪风〖将技〗 #407", Qt::MatchExactly);
        QCOMPARE(second.size(), 1);
        QCOMPARE(tip_of_entry(pool, pool->row(second.front())), QString("编号 407"));

        click_tab(1);
        QCOMPARE(shown_entries(find<QListWidget>("队伍武将_列表框")),
                 (QStringList{"刘备", "未知（118）", "未知（119）"}));
        auto* team_pool = find<QListWidget>("队伍武将池_列表框");
        QCOMPARE(tip_of_entry(team_pool, 0),
                 QString("编号 2\n等级 50\n武 0  技 1  智 2\n防 3  速 4  攻 100\n"
                         "（输入名称、编号或拼音可筛选）"));
        QCOMPARE(team_pool->item(3)->text(), QString("赵云"));
        QCOMPARE(tip_of_entry(team_pool, 3), QString("编号 5，存档里还没有这位武将"));
        click_tab(2);
        QCOMPARE(shown_entries(find<QListWidget>("编成所武将_列表框")),
                 (QStringList{"未知（118）", "关羽", "未知（120）", "未知（122）"}));
        auto* office_pool = find<QListWidget>("编成所武将池_列表框");
        QCOMPARE(tip_of_entry(office_pool, 1),
                 QString("编号 3\n等级 45\n武 10  技 0  智 0\n防 0  速 0  攻 0\n"
                         "（输入名称、编号或拼音可筛选）"));
    }

    // A tab clicked with the mouse takes the focus: Ctrl+Z then asks about the last save, as
    // it does in a box with nothing of its own to undo; a box with typing undoes that.
    void aTabClickedLeavesCtrlZToTheSave() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        open(save);
        QTRY_VERIFY(settled());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        click_tab(3);
        auto* gold = find<QLineEdit>("GOLD_编辑框");
        QTest::mouseClick(gold, Qt::LeftButton);
        type("GOLD_编辑框", "4321");
        QTest::mouseClick(find<QPushButton>("其他保存_按钮"), Qt::LeftButton);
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
        QTest::mouseClick(gold, Qt::LeftButton);  // the caret in a box of the page left
        click_tab(0);
        auto* tabs = window->findChild<QTabBar*>();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tabs));
        press_ctrl_z(tabs);
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].startsWith("撤销本窗口最后一次保存"), qPrintable(asked[0]));
        QVERIFY2(asked[0].contains("当前的文件也会先保留为一个版本"), qPrintable(asked[0]));
        QVERIFY2(asked[0].contains(QRegularExpression("（(今天|昨天) \\d\\d:\\d\\d 保留）")),
                 qPrintable(asked[0]));

        window->activateWindow();  // back from the question, as the desktop brings it
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* might = find<QLineEdit>("武属性_编辑框");
        QTest::mouseClick(might, Qt::LeftButton);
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

    // The generals list's export and import start in the open save's folder, wherever the
    // last general's file went.
    void aGeneralsFileStartsBesideTheSave() {
        test::TempDir dir;
        const auto saves = dir.path() / "存档";
        std::filesystem::create_directory(saves);
        const auto save = saves / "namesakes.sav";
        std::filesystem::copy_file(test::fixture_path("namesakes.sav"), save);
        open(save);
        QTRY_VERIFY(settled());
        window->general_file_dialog().answer_with(
            QString::fromStdString((dir.path() / "build.json").string()));
        window->general_menu().actions()[0]->trigger();
        QVERIFY(std::filesystem::exists(dir.path() / "build.json"));
        QCOMPARE(window->general_file_dialog().start_folder(),
                 QString::fromStdString(saves.string()));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
