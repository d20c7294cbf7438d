#pragma once
// The editor's one Qt window: the layout table's widgets, their events turned into the
// controller's calls, and the host the controller calls back.

#include <QFileSystemWatcher>
#include <QLabel>
#include <QMenu>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "catalogue/unpack.h"
#include "qt/history_dialog.h"
#include "qt/list_filter_line.h"
#include "qt/qt_controls.h"
#include "qt/window_builder.h"
#include "window/window_controller.h"
#include "window/window_controls.h"

namespace velgarin {

// The editor's one window in Qt: the layout table's controls, their events turned into the
// controller's calls.
class MainWindow : public QWidget, private WindowHost {
  public:
    explicit MainWindow(CatalogueSource catalogue);
    ~MainWindow() override;

    // Opens a save as if it had been picked in the open dialog.
    void open_path(const QString& path);

    QtFileDialog& file_dialog() { return *dialog_; }
    QtFileDialog& general_file_dialog() { return *general_dialog_; }
    // The generals list's context menu, shown by a right click, the context-menu key or
    // Shift+F10.
    QMenu& general_menu() { return general_menu_; }
    bool load_pending() const { return controller_.load_pending(); }
    // Tests answer the window's yes-or-no questions instead of a user.
    void answer_questions_with(bool yes) {
        ask_ = [yes](const QString&) { return yes; };
    }
    // Tests answer the question about unsaved changes instead of a user.
    void answer_unsaved_with(UnsavedChoice choice) {
        ask_unsaved_ = [choice](const QString&) { return choice; };
    }
    // The window of the message strip's whole text, open after a click on the strip.
    QWidget* status_details() const { return details_; }
    // The history window, once Ctrl+H or the save path box's menu opened it.
    HistoryDialog* history() const { return history_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    template <class Widget>
    Widget* control(layout::ControlId id) const;
    void make_adapters();
    void wire_events();
    void wire_general_menu();
    void wire_filters_and_tips();
    void open_history();
    // At the pointer after a right click, else beside the selected general.
    void popup_general_menu(std::optional<QPoint> pointer);

    void show_status(const std::string& line, const std::string& whole) override;
    // The message line under the bottom bar, as wide as the window, and its text cut to it.
    void place_status();
    void fit_status_line();
    void show_status_details();
    bool ask(const std::string& question) override;
    UnsavedChoice ask_unsaved(const std::string& question) override;
    void mark_unsaved(std::size_t page, bool unsaved) override;
    void post_to_window(std::function<void()> task) override;
    void watch(const std::string& path) override;
    void quietly(const std::function<void()>& fill) override;
    void file_read() override;
    void enable(layout::ControlId control, bool enabled) override;
    void clear_filters() override;

    WindowController controller_;
    BuiltWindow built_;
    std::vector<std::unique_ptr<EditBox>> edits_;
    std::vector<std::unique_ptr<ListBox>> lists_;
    std::vector<std::unique_ptr<ComboBox>> combos_;
    std::unique_ptr<QtLabel> shown_general_name_;
    std::vector<ListFilterLine*> filters_;  // owned by their lists
    std::unique_ptr<QtReportList> report_;
    std::unique_ptr<QtFileDialog> dialog_;
    std::unique_ptr<QtFileDialog> general_dialog_;
    QMenu general_menu_;
    QMenu path_menu_;  // the save path box's
    WindowControls controls_{};
    QWidget* canvas_ = nullptr;  // what the window scrolls: every control, at least the layout
    bool placed_ = false;        // on the screen, once, as it was first shown
    QLabel* status_ = nullptr;
    QString status_line_;
    QString status_whole_;
    QWidget* details_ = nullptr;
    HistoryDialog* history_ = nullptr;
    // What the pointer resting on a widget answers, by where it rests.
    std::map<QObject*, std::function<std::string(QPoint)>> tips_;
    std::function<bool(const QString&)> ask_;
    std::function<UnsavedChoice(const QString&)> ask_unsaved_;
    QFileSystemWatcher watcher_;
};

// `velgarin SAVE`: the one argument after the program's name is a save to open at start.
void open_named_on_command_line(MainWindow& window, const QStringList& arguments);

}  // namespace velgarin
