#pragma once

#include <QFileSystemWatcher>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/qt_controls.h"
#include "app/window_builder.h"
#include "catalogue/unpack.h"
#include "pages/load_worker.h"
#include "pages/program_state.h"
#include "pages/window_actions.h"
#include "pages/window_controls.h"
#include "save/result.h"

namespace velgarin {

class LoadJob;

// The editor's one window: the layout table's controls, the page handlers wired to them,
// loads on a worker thread that hand a finished snapshot back to this thread.
class MainWindow : public QWidget {
  public:
    explicit MainWindow(CatalogueSource catalogue);
    ~MainWindow() override;

    // Opens a save as if it had been picked in the open dialog.
    void open_path(const QString& path);

    QtFileDialog& file_dialog() { return *dialog_; }
    bool load_pending() const { return pending_loads_ > 0; }
    // Tests answer the window's yes-or-no questions instead of a user.
    void answer_questions_with(bool yes) {
        ask_ = [yes](const QString&) { return yes; };
    }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    template <class Widget>
    Widget* control(const char* name) const;
    void make_adapters();
    void wire_events();

    void on_open_clicked();
    void start_load();
    void finish_load(const std::shared_ptr<LoadJob>& job);
    // Runs a handler that edits a list or writes the save; refused while a reload is due.
    void run_action(const std::function<Status()>& action, bool reloads_after);
    void show_status(const Message& message);
    // Ctrl+Z: asks, then brings back the version the last save replaced.
    void offer_last_version();
    // The open file changed on disk: read it again, or say why not.
    void on_file_changed();
    void watch_chosen_file();
    void follow(const std::optional<actions::WindowReply>& reply);

    CatalogueSource catalogue_;
    ProgramState state_;
    BuiltWindow built_;
    std::vector<std::unique_ptr<EditBox>> edits_;
    std::vector<std::unique_ptr<ListBox>> lists_;
    std::vector<std::unique_ptr<ComboBox>> combos_;
    std::unique_ptr<QtReportList> report_;
    std::unique_ptr<QtFileDialog> dialog_;
    WindowControls controls_{};
    QLabel* status_ = nullptr;
    int pending_loads_ = 0;
    bool typed_since_load_ = false;  // an edit on the page that a reload would lose
    std::function<bool(const QString&)> ask_;
    QFileSystemWatcher watcher_;
    LoadWorker worker_;
};

}  // namespace velgarin
