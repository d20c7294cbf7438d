// The window keeps the player's place: the chosen general, the filter and unsaved edits
// across saves, rereads and page switches, driven as a user drives it.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include "window_fixture.h"

using namespace velgarin;

namespace {

// every_general.sav lists the catalogue's generals in its order: 刘备, 关羽 (whose attribute
// array the editor cannot rewrite), 张飞, 赵云, …
constexpr int kGuanYu = 1;
constexpr int kZhangFei = 2;

}  // namespace

class KeepsPlaceTest : public QObject, private gui::WindowFixture {
    Q_OBJECT

    QListWidget* generals() const { return find<QListWidget>("武将属性_列表框"); }
    QString pane_owner() const { return find<QLabel>("当前武将_标签")->text(); }
    // The save opened and its load settled, before the user's next step.
    bool open(const std::filesystem::path& path) { return WindowFixture::open(path) && settle(); }
    // Keys typed into the focused control, one by one, as the keyboard sends them.
    static void type_keys(const QString& keys) {
        QTest::keyClicks(QApplication::focusWidget(), keys);
    }

  private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QVERIFY(start_window()); }
    void cleanup() { window.reset(); }

    // The third general edited, saved and edited again without touching the list: both
    // changes are his, as Ruby reads the file.
    void theChosenGeneralStaysChosenAcrossSaves() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("every_general.sav");
        const test::SaveDescription before = test::describe_save(save);
        QVERIFY(open(save));
        QCOMPARE(pane_owner(), QString("刘备（编号 2）"));
        QVERIFY(gui::click_entry(generals(), kZhangFei));
        QCOMPARE(pane_owner(), QString("张飞（编号 4）"));
        QVERIFY(gui::type_into(find<QLineEdit>("攻属性_编辑框"), "77"));
        QVERIFY(save_page("武将属性保存_按钮"));
        QCOMPARE(generals()->currentRow(), kZhangFei);
        QCOMPARE(pane_owner(), QString("张飞（编号 4）"));
        QCOMPARE(find<QLineEdit>("攻属性_编辑框")->text(), QString("77"));
        QVERIFY(gui::type_into(find<QLineEdit>("武属性_编辑框"), "54"));
        QVERIFY(save_page("武将属性保存_按钮"));
        QCOMPARE(generals()->currentRow(), kZhangFei);
        const std::map<std::string, std::string> expected = {
            {"Game_Actor(4).@params[2]", "33 -> 54"}, {"Game_Actor(4).@params[7]", "100 -> 77"}};
        QCOMPARE(test::differences(before, test::describe_save(save)), expected);
    }

    // A filter that finds 赵云 by his pinyin, Enter to take him, then two saves: both are
    // his, and the general shown never leaves the list.
    void aGeneralPickedThroughTheFilterStaysShownAndEdited() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("every_general.sav");
        const test::SaveDescription before = test::describe_save(save);
        QVERIFY(open(save));
        QVERIFY(gui::click_entry(generals(), kZhangFei));
        type_keys("zhaoyun");
        // 张飞, whose values the boxes hold, stays in sight and selected beside the match.
        QCOMPARE(gui::shown_entries(generals()), QStringList({"张飞", "赵云"}));
        QCOMPARE(generals()->currentRow(), kZhangFei);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(pane_owner(), QString("赵云（编号 5）"));
        QVERIFY(!find<QLineEdit>("武将属性_列表框_筛选")->isVisible());
        for (const char* value : {"11", "12"}) {
            QVERIFY(gui::type_into(find<QLineEdit>("速属性_编辑框"), value));
            QVERIFY(save_page("武将属性保存_按钮"));
            QCOMPARE(pane_owner(), QString("赵云（编号 5）"));
        }
        const auto changed = test::differences(before, test::describe_save(save));
        QCOMPARE(changed.size(), std::size_t{1});
        QCOMPARE(changed.begin()->first, std::string("Game_Actor(5).@params[6]"));
        QVERIFY(changed.begin()->second.ends_with("-> 12"));
    }

    // Text that matches nothing says so; Tab from the filter line closes it and goes on to
    // the next control; opening a save shows every general again.
    void theFilterSaysWhenNothingMatchesAndClosesOnTabAndOnOpen() {
        test::TempDir dir;
        QVERIFY(open(dir.copy_fixture("every_general.sav")));
        QVERIFY(gui::click_entry(generals(), kZhangFei));
        type_keys("qqq");
        auto* line = find<QLineEdit>("武将属性_列表框_筛选");
        QVERIFY(line->hasFocus());
        QVERIFY(!line->placeholderText().isEmpty());
        QVERIFY(find<QLabel>("武将属性_列表框_无匹配")->isVisible());
        QCOMPARE(gui::shown_entries(generals()), QStringList({"张飞"}));
        QTest::keyClick(line, Qt::Key_Tab);
        QVERIFY(!line->isVisible());
        QVERIFY(!generals()->hasFocus());
        QVERIFY(!find<QLabel>("武将属性_列表框_无匹配")->isVisible());
        QCOMPARE(gui::shown_entries(generals()).size(), generals()->count());

        QVERIFY(gui::click_entry(generals(), kZhangFei));
        type_keys("zy");
        QVERIFY(line->isVisible());
        QVERIFY(open(dir.copy_fixture("standard.sav")));
        QVERIFY(!line->isVisible());
        QCOMPARE(gui::shown_entries(generals()), QStringList({"刘备", "关羽", "李进", "邓艾"}));
    }

    // Typing in the gold box, a switch to another page and back: the file is read again
    // (it holds what the game wrote since), the typed value is still there and 保存 writes it.
    void aPageSwitchKeepsWhatWasTyped() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("every_general.sav");
        QVERIFY(open(save));
        QVERIFY(show_page(3));
        QVERIFY(gui::type_into(find<QLineEdit>("GOLD_编辑框"), "888"));
        QVERIFY(find<QPushButton>("其他保存_按钮")->text().endsWith("*"));
        // The game saves meanwhile: a new talent cap.
        QCOMPARE(test::run_command(test::cli() + " party " + test::quote(save) +
                                   " --talent-cap 54 --no-history")
                     .exit_code,
                 0);
        QVERIFY(show_page(0));
        QVERIFY(show_page(3));
        QCOMPARE(find<QLineEdit>("GOLD_编辑框")->text(), QString("888"));
        QCOMPARE(find<QLineEdit>("天赋_编辑框")->text(), QString("54"));
        QVERIFY(find<QPushButton>("其他保存_按钮")->text().endsWith("*"));
        const test::SaveDescription before = test::describe_save(save);
        QVERIFY(save_page("其他保存_按钮"));
        const std::map<std::string, std::string> expected = {{"stream0[4].@gold", "314875 -> 888"}};
        QCOMPARE(test::differences(before, test::describe_save(save)), expected);
    }

    // Gold typed on 其他 and left unsaved, then a general's save on 武将: the pages show what
    // the save wrote, the gold box still holds what was typed and still waits for its 保存,
    // which then writes it beside the general's change.
    void anotherPagesTypingOutlivesASave() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("every_general.sav");
        const test::SaveDescription before = test::describe_save(save);
        QVERIFY(open(save));
        QVERIFY(show_page(3));
        QVERIFY(gui::type_into(find<QLineEdit>("GOLD_编辑框"), "888"));
        QVERIFY(show_page(0));
        QVERIFY(gui::click_entry(generals(), kZhangFei));
        QVERIFY(gui::type_into(find<QLineEdit>("武属性_编辑框"), "12"));
        QVERIFY(save_page("武将属性保存_按钮"));
        QCOMPARE(pane_owner(), QString("张飞（编号 4）"));
        QCOMPARE(find<QLineEdit>("武属性_编辑框")->text(), QString("12"));
        QVERIFY(!find<QPushButton>("武将属性保存_按钮")->text().endsWith("*"));
        QVERIFY(show_page(3));
        QCOMPARE(find<QLineEdit>("GOLD_编辑框")->text(), QString("888"));
        QVERIFY(find<QPushButton>("其他保存_按钮")->text().endsWith("*"));
        QVERIFY(save_page("其他保存_按钮"));
        const std::map<std::string, std::string> expected = {
            {"Game_Actor(4).@params[2]", "33 -> 12"}, {"stream0[4].@gold", "314875 -> 888"}};
        QCOMPARE(test::differences(before, test::describe_save(save)), expected);
    }

    // A general whose attribute array holds seven values cannot be changed: his controls
    // are disabled and the line above them says so; another general's save goes through.
    void aReadOnlyGeneralsControlsAreDisabledAndBlockNothing() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("every_general.sav");
        const test::SaveDescription before = test::describe_save(save);
        QVERIFY(open(save));
        QVERIFY(gui::click_entry(generals(), kGuanYu));
        QCOMPARE(pane_owner(), QString("关羽（编号 3）：只读"));
        for (const char* name : {"武属性_编辑框", "攻属性_编辑框", "兵器_组合框", "饰品_组合框",
                                 "武将技能_列表框", "武将技能增加_按钮", "武将技能替换_按钮"})
            QVERIFY2(!find<QWidget>(name)->isEnabled(), name);
        auto* status = find<QLabel>("状态_标签");
        QVERIFY2(status->text().startsWith("关羽 无法修改"), qPrintable(status->text()));
        QVERIFY(gui::click_entry(generals(), kZhangFei));
        QVERIFY(find<QLineEdit>("武属性_编辑框")->isEnabled());
        QVERIFY2(status->text().isEmpty(), qPrintable(status->text()));  // the line went with him
        QVERIFY(gui::type_into(find<QLineEdit>("武属性_编辑框"), "12"));
        QVERIFY(save_page("武将属性保存_按钮"));
        const std::map<std::string, std::string> expected = {
            {"Game_Actor(4).@params[2]", "33 -> 12"}};
        QCOMPARE(test::differences(before, test::describe_save(save)), expected);
    }

    // A pool's selection and scroll survive the reload that follows a save.
    void aPoolKeepsItsSelectionAcrossASave() {
        test::TempDir dir;
        QVERIFY(open(dir.copy_fixture("every_general.sav")));
        QVERIFY(show_page(1));
        auto* pool = find<QListWidget>("队伍武将池_列表框");
        QVERIFY(gui::click_entry(pool, 40));
        const QString chosen = pool->currentItem()->text();
        const int top = pool->indexAt(QPoint(1, 1)).row();
        QVERIFY(save_page("队伍保存_按钮"));
        QCOMPARE(pool->currentItem()->text(), chosen);
        QVERIFY(pool->currentItem()->isSelected());
        QCOMPARE(pool->indexAt(QPoint(1, 1)).row(), top);
    }
};

QTEST_MAIN(KeepsPlaceTest)
#include "keeps_place_test.moc"
