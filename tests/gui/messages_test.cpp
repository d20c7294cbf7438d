// What the window says: its questions in Chinese, and the message line that keeps the whole
// reason and tells what just happened.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <fstream>

#include "window_fixture.h"

using namespace velgarin;

namespace {

const QString kToEveryGeneral = "属性应用到全部武将";

}  // namespace

class MessagesTest : public QObject, private gui::WindowFixture {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QVERIFY(start_window()); }
    void cleanup() { window.reset(); }

    // The window's own questions answer in Chinese, with Alt+Y and Alt+N; Escape says no.
    void questionsAreAskedInChinese() {
        test::TempDir dir;
        QVERIFY(open(dir.copy_fixture("standard.sav")));
        QTRY_VERIFY(settled());
        QVERIFY(type("武属性_编辑框", "99"));
        auto* generals = find<QListWidget>("武将属性_列表框");
        QVERIFY(gui::right_click_entry(generals, generals->currentRow()));
        QMenu* menu = gui::open_menu();
        QVERIFY(menu);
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
        QVERIFY(gui::choose(menu, kToEveryGeneral));
        QCOMPARE(buttons, QStringList({"是(&Y)", "否(&N)"}));
        QCOMPARE(keys, QList<QKeySequence>(
                           {QKeySequence(Qt::ALT | Qt::Key_Y), QKeySequence(Qt::ALT | Qt::Key_N)}));
        QCOMPARE(status()->text(), QString());  // declined: nothing applied
    }

    // The strip names the file alone so that the reason stays whole; the tooltip has it all,
    // and a '&' or a tag in a name is shown as typed.
    void theStatusStripKeepsTheWholeReason() {
        test::TempDir dir;
        const auto folder = dir.path() / std::string(40, 'x');
        std::filesystem::create_directory(folder);
        const auto odd = folder / "A&B <b>.sav";
        std::ofstream(odd, std::ios::binary) << "not a save";
        QVERIFY(open(odd));
        QTRY_VERIFY(settled());
        QVERIFY2(status()->text().startsWith("A&B <b>.sav：不是存档文件（"),
                 qPrintable(status()->text()));
        QVERIFY(status()->toolTip().startsWith(QString::fromStdString(odd.string())));
        QCOMPARE(status()->textFormat(), Qt::PlainText);
    }

    void refusalsAndFailuresAreShown() {
        test::TempDir dir;
        const auto garbage = dir.write("garbage.sav", Bytes{1, 2, 3});
        QVERIFY(open(garbage));
        QTRY_VERIFY(settled());
        // The window speaks Chinese, whatever the system's language.
        QVERIFY2(status()->text().contains("不是存档文件"), qPrintable(status()->text()));
        QVERIFY(show_page(3));
        QVERIFY(press("其他保存_按钮"));
        QVERIFY2(status()->text().contains("：未保存，"), qPrintable(status()->text()));
        QCOMPARE(test::read_file(garbage), (Bytes{1, 2, 3}));
    }

    // The line speaks of what just happened: a file that is no save leaves the open one
    // open, a page change says what it dropped, and a long save's changes are all a click
    // away.
    void theMessageLineTellsTheTruth() {
        test::TempDir dir;
        const auto save = dir.copy_fixture("realistic_1.sav");
        const auto text = dir.write("notes.sav", Bytes{'h', 'e', 'l', 'l', 'o'});
        auto* status = this->status();
        QVERIFY(show_page(3));
        QVERIFY(press("其他保存_按钮"));
        QVERIFY(!status->text().isEmpty());
        QVERIFY(open(save));
        QTRY_VERIFY(settled());
        QVERIFY2(status->text().isEmpty(), qPrintable(status->text()));

        QVERIFY(open(text));
        QTRY_VERIFY(settled());
        QVERIFY2(status->toolTip().contains("notes.sav 不是本游戏的存档（") &&
                     status->toolTip().endsWith("，未打开；当前仍是 " +
                                                QString::fromStdString(save.string())),
                 qPrintable(status->toolTip()));
        QCOMPARE(find<QLineEdit>("存档路径编辑框")->text(), QString::fromStdString(save.string()));
        QCOMPARE(find<QListWidget>("武将属性_列表框")->count(), 58);

        // A page switch reads the file again and keeps what was typed, with nothing to say.
        QVERIFY(show_page(0));
        QVERIFY(type("攻属性_编辑框", "1"));
        QVERIFY(gui::click_tab(tabs(), 1));
        QTRY_VERIFY(settled());
        QVERIFY(show_page(0));
        QVERIFY2(status->text().isEmpty(), qPrintable(status->text()));
        QCOMPARE(find<QLineEdit>("攻属性_编辑框")->text(), QString("1"));

        QVERIFY(type("攻属性_编辑框", "1"));
        window->answer_questions_with(true);
        QVERIFY(choose_for_shown_general(kToEveryGeneral));
        QVERIFY(press("武将属性保存_按钮"));
        QTRY_VERIFY(settled());
        const auto counted = QRegularExpression("…等 (\\d+) 处改动$").match(status->text());
        QVERIFY2(counted.hasMatch(), qPrintable(status->text()));
        QVERIFY(gui::click(status));
        auto* details = window->status_details();
        QVERIFY(details && details->isVisible());
        const QStringList lines = details->findChild<QPlainTextEdit*>()->toPlainText().split('\n');
        QCOMPARE(lines.front(), QString("已保存，修改 %1 处：").arg(counted.captured(1)));
        QCOMPARE(lines.size(), counted.captured(1).toInt() + 1);
        QPushButton* close = nullptr;
        for (QPushButton* button : details->findChildren<QPushButton*>()) {
            if (button->text() == "关闭")
                close = button;
        }
        QVERIFY(gui::click(close));
        QVERIFY(!details->isVisible());
        QCOMPARE(status->focusPolicy(), Qt::TabFocus);
        window->activateWindow();  // back from the details, as the desktop brings it
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(gui::tab_to(status));
        QTest::keyClick(status, Qt::Key_Return);
        QVERIFY(window->status_details()->isVisible());
    }
};

QTEST_MAIN(MessagesTest)
#include "messages_test.moc"
