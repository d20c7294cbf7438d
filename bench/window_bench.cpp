// The Qt window's own time from the keys that filter the weapon drop-down to one weapon until
// it is painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <cstdlib>
#include <iostream>

#include "qt/main_window.h"

namespace velgarin {
namespace {

// The 0.73 MB save make_grown_saves.rb wrote: all 58 generals with 40 skills.
QString save_path() {
    const char* folder = std::getenv("VELGARIN_BENCH_FOLDER");
    if (folder == nullptr) {
        std::cerr << "set VELGARIN_BENCH_FOLDER to the folder make_grown_saves.rb wrote\n";
        std::exit(2);
    }
    return QString::fromLocal8Bit(folder) + "/grown_4x.sav";
}

// Whether a widget has painted since the last reset: what the user sees is only there once
// the window's thread has laid the list out and painted it, which happens in posted events
// after the keys.
class PaintSeen : public QObject {
  public:
    explicit PaintSeen(QWidget* widget) { widget->installEventFilter(this); }
    void reset() { seen_ = false; }
    // Runs the window's events until the widget has painted; false if it never did.
    bool wait() {
        for (int round = 0; !seen_ && round < 1000; ++round)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        return seen_;
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        seen_ = seen_ || event->type() == QEvent::Paint;
        return false;
    }

  private:
    bool seen_ = false;
};

int shown_rows(const QListView& list) {
    int shown = 0;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        shown += list.isRowHidden(row) ? 0 : 1;
    return shown;
}

int kept_row(const QListView& list) {
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        if (!list.isRowHidden(row))
            return row;
    }
    return -1;
}

// What the window's thread does from the keys that open the 兵 drop-down filtered by a
// weapon's id (378 weapons) until it shows that one weapon, and while it closes again.
void BM_WeaponDropDownFilteredToOne(benchmark::State& bench) {
    MainWindow window(CatalogueSource::builtin());
    window.show();
    window.open_path(save_path());
    while (window.load_pending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    auto* box = window.findChild<QComboBox*>("兵器_组合框");
    auto* list = qobject_cast<QListView*>(box->view());
    auto* line = window.findChild<QLineEdit*>("兵器_组合框_筛选");
    PaintSeen list_painted(list->viewport());
    PaintSeen box_painted(box);
    for (auto _ : bench) {
        box->setFocus();
        QTest::keyClick(box, '1');
        // The open drop-down takes the keys: the next one goes where Qt routes it.
        if (QApplication::focusWidget() != line)
            return bench.SkipWithError("the filter line did not take the focus");
        QTest::keyClick(QApplication::focusWidget(), '1');
        list_painted.reset();
        if (!list_painted.wait() || !list->isVisible() || shown_rows(*list) != 1 ||
            list->visualRect(list->model()->index(kept_row(*list), 0)).top() != 0)
            return bench.SkipWithError("the drop-down did not show the one weapon");
        box_painted.reset();
        box->hidePopup();
        if (!box_painted.wait() || list->isVisible())
            return bench.SkipWithError("the drop-down did not close");
    }
}
BENCHMARK(BM_WeaponDropDownFilteredToOne)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velgarin

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The offscreen platform warns at every popup that it grabs no keyboard: written to the
    // terminal inside the measured loop, that would be timed too.
    static const QtMessageHandler qt_handler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!text.startsWith("This plugin does not support"))
                qt_handler(type, context, text);
        });
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
