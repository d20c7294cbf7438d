// Typing in a list filters it, the entries tell namesakes and unknown members apart, and the
// pointer resting on an entry or a box tells what the user asks next.
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "window_fixture.h"

using namespace velgarin;

namespace {

QString tip_of_entry(QListWidget* list, int row) {
    return gui::tip_at(list->viewport(), list->visualItemRect(list->item(row)).center());
}

}  // namespace

class FiltersAndTipsTest : public QObject, private gui::WindowFixture {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QVERIFY(start_window()); }
    void cleanup() { window.reset(); }

    // Typing in a long list keeps the entries whose name, id or pinyin match; the general
    // shown stays the one the user pointed at, in sight, until another is pointed at.
    void typingInAListFiltersIt() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("realistic_1.sav");
        QVERIFY(open(save));
        QTRY_VERIFY(settled());
        auto* generals = find<QListWidget>("武将属性_列表框");
        QCOMPARE(generals->count(), 58);
        QVERIFY(gui::click_entry(generals, 2));
        const QString shown = generals->item(2)->text();
        const QString level = find<QLineEdit>("等级属性_编辑框")->text();
        QTest::keyClicks(generals, "zy");
        auto* line = find<QLineEdit>("武将属性_列表框_筛选");
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), QString("zy"));
        QCOMPARE(gui::shown_entries(generals), (QStringList{shown, "赵云", "周瑜"}));
        QCOMPARE(generals->selectedItems().front()->text(), shown);
        QCOMPARE(find<QLineEdit>("等级属性_编辑框")->text(), level);
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, "hou");
        QCOMPARE(gui::shown_entries(generals), (QStringList{shown, "周仓", "周瑜", "周泰"}));
        QTest::keyClick(line, Qt::Key_Tab);  // on from the line as from its list, the line closed
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("攻属性_编辑框"));
        QVERIFY(!line->isVisible());
        QCOMPARE(gui::shown_entries(generals).size(), 58);
        QCOMPARE(generals->selectedItems().front()->text(), shown);

        // Back into the list on the general shown; Ctrl+F, an actor id, then Enter shows that
        // general as a click would.
        QVERIFY(gui::click_entry(generals, 2));
        QTest::keyClick(generals, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(line->isVisible() && line->hasFocus());
        QTest::keyClicks(line, "5");
        QCOMPARE(gui::shown_entries(generals), (QStringList{shown, "赵云"}));
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(generals->selectedItems().front()->text(), QString("赵云"));

        auto* pool = find<QListWidget>("技能池_列表框");
        QVERIFY(gui::tab_to(pool));
        QTest::keyClick(pool, Qt::Key_F, Qt::ControlModifier);
        QInputMethodEvent typed_by_input_method;  // how Chinese text reaches the line
        typed_by_input_method.setCommitString("火");
        QApplication::sendEvent(find<QLineEdit>("技能池_列表框_筛选"), &typed_by_input_method);
        const QStringList fiery = gui::shown_entries(pool);
        QVERIFY(!fiery.isEmpty() && fiery.size() < pool->count());
        for (const QString& skill : fiery)
            QVERIFY2(skill.contains("火"), qPrintable(skill));
        // A pool's selection the filter hides moves to an entry in sight: 增 takes that one.
        QVERIFY(gui::click_entry(pool, fiery.front()));
        auto* pool_line = find<QLineEdit>("技能池_列表框_筛选");
        QVERIFY(gui::type_into(pool_line, "shui"));
        QCOMPARE(pool->selectedItems().size(), 1);
        const QString watery = pool->selectedItems().front()->text();
        const int watery_id = pool->selectedItems().front()->data(Qt::UserRole).toInt();
        QCOMPARE(watery, gui::shown_entries(pool).front());
        auto* skills = find<QListWidget>("武将技能_列表框");
        const int held = skills->count();
        QVERIFY(press("武将技能增加_按钮"));
        QCOMPARE(skills->count(), held + 1);
        QCOMPARE(skills->item(held)->text(), watery);
        QTest::keyClick(pool_line, Qt::Key_Escape);

        // The 兵 drop-down: typing on the closed box opens it filtered; Enter takes the weapon.
        auto* weapon = find<QComboBox>("兵器_组合框");
        QVERIFY(gui::tab_to(weapon));
        QTest::keyClicks(weapon, "11");
        auto* weapons = qobject_cast<QListView*>(weapon->view());
        QTRY_VERIFY(weapons->isVisible());
        QCOMPARE(gui::shown_entries(weapons), QStringList{"短剑"});
        QTest::keyClick(find<QLineEdit>("兵器_组合框_筛选"), Qt::Key_Return);
        QTRY_VERIFY(!weapons->isVisible());
        QCOMPARE(weapon->currentText(), QString("短剑"));
        QCOMPARE(gui::shown_entries(weapons).size(), weapon->count());
        QVERIFY(press("武将属性保存_按钮"));
        QTRY_VERIFY(settled());
        QVERIFY(test::read_file(save) ==
                gui::cli_result(
                    dir, "realistic_1.sav",
                    "general SAVE 赵云 --equip 兵=11 --add-skill " + std::to_string(watery_id)));
    }

    void tooltipsAnswerTheNextQuestion() {
        test::TempDir dir;
        QVERIFY(open(dir.copy_fixture("standard.sav")));
        QTRY_VERIFY(settled());
        auto* generals = find<QListWidget>("武将属性_列表框");
        QCOMPARE(tip_of_entry(generals, 0),
                 QString("等级 50\n武 0  技 1  智 2\n防 3  速 4  攻 100\n"
                         "（输入名称、编号或拼音可筛选）"));
        QCOMPARE(find<QLineEdit>("武属性_编辑框")->toolTip(), QString("可填 0 到 100 的整数"));
        QCOMPARE(find<QLineEdit>("GOLD_编辑框")->toolTip(), QString("可填 0 到 999999 的整数"));
        auto* weapon = find<QComboBox>("兵器_组合框");
        QCOMPARE(gui::tip_at(weapon, weapon->rect().center()), QString("兵器，编号 12"));
    }

    // Namesakes show their ids wherever they are listed, the filter still finds them by their
    // name, members the catalogue does not name show theirs, and the pools' entries tell
    // their ids.
    void entriesAreToldApartAndTellTheirIds() {
        test::TempDir dir;
        QVERIFY(open(dir.copy_fixture("namesakes.sav")));
        QTRY_VERIFY(settled());
        auto* skills = find<QListWidget>("武将技能_列表框");
        QCOMPARE(gui::shown_entries(skills),
                 (QStringList{"豪风〖将技〗 #406", "柴火计〖策略〗", "豪风〖将技〗 #408", "9999"}));
        auto* pool = find<QListWidget>("技能池_列表框");
        QVERIFY(gui::tab_to(pool));
        QTest::keyClicks(pool, "haofeng");
        QCOMPARE(gui::shown_entries(pool), (QStringList{"豪风〖庞统〗", "豪风〖将技〗 #406",
                                                        "豪风〖将技〗 #407", "豪风〖将技〗 #408"}));
        const QList<QListWidgetItem*> second =
            pool->findItems("豪风〖将技〗 #407", Qt::MatchExactly);
        QCOMPARE(second.size(), 1);
        QCOMPARE(tip_of_entry(pool, pool->row(second.front())), QString("编号 407"));

        QVERIFY(show_page(1));
        QCOMPARE(gui::shown_entries(find<QListWidget>("队伍武将_列表框")),
                 (QStringList{"刘备", "未知（118）", "未知（119）"}));
        auto* team_pool = find<QListWidget>("队伍武将池_列表框");
        QCOMPARE(tip_of_entry(team_pool, 0),
                 QString("编号 2\n等级 50\n武 0  技 1  智 2\n防 3  速 4  攻 100\n"
                         "（输入名称、编号或拼音可筛选）"));
        QCOMPARE(team_pool->item(3)->text(), QString("赵云"));
        QCOMPARE(tip_of_entry(team_pool, 3), QString("编号 5，存档里还没有这位武将"));
        QVERIFY(show_page(2));
        QCOMPARE(gui::shown_entries(find<QListWidget>("编成所武将_列表框")),
                 (QStringList{"未知（118）", "关羽", "未知（120）", "未知（122）"}));
        auto* office_pool = find<QListWidget>("编成所武将池_列表框");
        QCOMPARE(tip_of_entry(office_pool, 1),
                 QString("编号 3\n等级 45\n武 10  技 0  智 0\n防 0  速 0  攻 0\n"
                         "（输入名称、编号或拼音可筛选）"));
    }
};

QTEST_MAIN(FiltersAndTipsTest)
#include "filters_and_tips_test.moc"
