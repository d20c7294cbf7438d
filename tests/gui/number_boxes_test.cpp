// The number boxes: whatever the keys or a paste, a box holds a number, says what it
// corrects, and 保存 writes what it shows.
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "window_fixture.h"

using namespace velgarin;

class NumberBoxesTest : public QObject, private gui::WindowFixture {
    Q_OBJECT

    // A box on `page` of standard.sav in a window of its own, reached as a user reaches it:
    // its tab clicked, the box visible and enabled, all of its text selected.
    QLineEdit* number_box_of(const test::TempDir& dir, int page, const char* name) {
        if (!start_window() || !open(dir.copy_fixture("standard.sav")) || !settle() ||
            !show_page(page))
            return nullptr;
        auto* edit = find<QLineEdit>(name);
        if (!gui::click(edit))
            return nullptr;
        QTest::keySequence(edit, QKeySequence::SelectAll);
        return edit;
    }

  private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QVERIFY(start_window()); }
    void cleanup() { window.reset(); }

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
                QVERIFY2(open(dir.copy_fixture("standard.sav")), qPrintable(what));
                QTRY_VERIFY(settled());
                QVERIFY2(gui::click_tab(tabs(), box.page), qPrintable(what));
                QTRY_VERIFY(settled());
                auto* edit = find<QLineEdit>(box.box);
                QVERIFY2(gui::click(edit), qPrintable(what));
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                if (*c.typed)
                    QTest::keyClicks(edit, c.typed);
                else
                    QTest::keyClick(edit, Qt::Key_Backspace);
                QVERIFY2(edit->text() == c.shown, qPrintable(what + " shows " + edit->text()));
                QVERIFY2(press(box.save_button), qPrintable(what));
                QTRY_VERIFY(settled());
                QVERIFY2(edit->text() == c.saved, qPrintable(what + " saved as " + edit->text()));
            }
        }
    }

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
            const QString line = status()->text();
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
        QVERIFY(press("其他保存_按钮"));
        QTRY_VERIFY(settled());
        QCOMPARE(status()->text(), QString("金钱：“”不是整数，未保存"));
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
            const QString line = status()->text();
            QVERIFY2(line == QString::fromUtf8(c.line), qPrintable(what + " says " + line));
            QVERIFY2(press("其他保存_按钮"), qPrintable(what));
            QTRY_VERIFY(settled());
            QCOMPARE(test::describe_save(dir.path() / "standard.sav")["stream0[4].@gold"],
                     std::string(c.saved));
        }
    }
};

QTEST_MAIN(NumberBoxesTest)
#include "number_boxes_test.moc"
