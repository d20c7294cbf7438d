// The lists' members taken in and away: the team's picks the game may refuse, Delete and the
// lists' own menus.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "window_fixture.h"

using namespace velgarin;

class RostersTest : public QObject, private gui::WindowFixture {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QVERIFY(start_window()); }
    void cleanup() { window.reset(); }

    // A general the game may not take in the team is taken all the same, and the line says
    // why, after the replacement and after the save's own line.
    void aMemberTheGameMayNotTakeIsNamed() {
        test::TempDir dir;
        QVERIFY(open(dir.copy_fixture("standard.sav")));
        QTRY_VERIFY(settled());
        QVERIFY(show_page(1));
        auto* team = find<QListWidget>("队伍武将_列表框");
        auto* pool = find<QListWidget>("队伍武将池_列表框");
        const QString notes =
            "陈登 不在编成所中，编成所内的武将才有效；陈登 受剧情限定不能加入"
            "（@cant_join_actors），解锁剧情限定武将之前游戏可能不接受";
        QVERIFY(gui::click_entry(team, 1));
        QVERIFY(gui::click_entry(pool, "陈登"));
        QVERIFY(press("队伍武将替换_按钮"));
        QCOMPARE(team->item(1)->text(), QString("陈登"));
        QVERIFY2(status()->text().startsWith("陈登 不在编成所中"), qPrintable(status()->text()));
        QVERIFY2(status()->toolTip() == notes, qPrintable(status()->toolTip()));
        QVERIFY(press("队伍保存_按钮"));
        QTRY_VERIFY(settled());
        QVERIFY2(status()->toolTip() == "已保存，修改 1 处：队伍 2: 关羽 -> 陈登；" + notes,
                 qPrintable(status()->toolTip()));
        // A pick the game takes says nothing.
        QVERIFY(gui::click_entry(pool, "李进"));
        QVERIFY(press("队伍武将增加_按钮"));
        QCOMPARE(team->count(), 4);
        QCOMPARE(status()->text(), QString());
    }

    // Delete, or the list's own menu after a right click, takes a member or a skill away as
    // the rules allow; 保存 writes it.
    void deleteTakesAwayWhatTheRulesAllow() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("standard.sav");
        QVERIFY(open(save));
        QTRY_VERIFY(settled());
        QVERIFY(show_page(1));
        auto* team = find<QListWidget>("队伍武将_列表框");
        QVERIFY(gui::click_entry(team, 0));
        QTest::keyClick(team, Qt::Key_Delete);
        QVERIFY2(status()->text().contains("刘备 由剧情固定在队伍中"),
                 qPrintable(status()->text()));
        QCOMPARE(team->count(), 3);

        // The menu a right click opens, its entry chosen as a user chooses it.
        QStringList entries;
        QVERIFY(gui::right_click_entry_and_choose(team, 1, "移出队伍", &entries));
        QVERIFY(!entries.isEmpty());
        QCOMPARE(entries.front(), QString("移出队伍"));
        QCOMPARE(team->count(), 2);
        QCOMPARE(team->item(1)->text(), QString("张飞"));
        QVERIFY(press("队伍保存_按钮"));
        QTRY_VERIFY(settled());
        QCOMPARE(status()->text(), QString("已保存，修改 2 处：队伍：移出 关羽；出战人数: 3 -> 2"));
        auto after = test::describe_save(save);
        QCOMPARE(after["stream0[4].@actors.size"], std::string("2"));
        QCOMPARE(after["stream0[4].@actors[1]"], std::string("4"));
        QCOMPARE(after["stream0[4].@initialize_battle_members.size"], std::string("2"));

        QVERIFY(show_page(0));
        auto* generals = find<QListWidget>("武将属性_列表框");
        auto* skills = find<QListWidget>("武将技能_列表框");
        QVERIFY(gui::click_entry(generals, 2));  // 李进
        QVERIFY(gui::click_entry(skills, 2));
        QTest::keyClick(skills, Qt::Key_Delete);
        QVERIFY2(status()->text().contains("剧情技能"), qPrintable(status()->text()));
        QCOMPARE(skills->count(), 3);
        QVERIFY(gui::click_entry(generals, 0));  // 刘备
        QVERIFY(gui::click_entry(skills, 2));
        QTest::keyClick(skills, Qt::Key_Delete);
        QCOMPARE(skills->count(), 3);
        QCOMPARE(find<QLineEdit>("武将技能数量_编辑框")->text(), QString("3"));
        QVERIFY(press("武将属性保存_按钮"));
        QTRY_VERIFY(settled());
        after = test::describe_save(save);
        QCOMPARE(after["Game_Actor(2).@skills.size"], std::string("3"));
        QCOMPARE(after["Game_Actor(2).@skills[2]"], std::string("361"));
    }
};

QTEST_MAIN(RostersTest)
#include "rosters_test.moc"
