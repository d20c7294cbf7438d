#pragma once
// The editor's window on Windows: the layout table and the controller over the standard
// controls, and the host the controller calls back.

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/unpack.h"
#include "win32/control_tips.h"
#include "win32/file_watch.h"
#include "win32/history_window.h"
#include "win32/list_filter_line.h"
#include "win32/owned_window.h"
#include "win32/status_details_window.h"
#include "win32/win32_controls.h"
#include "window/window_controller.h"
#include "window/window_controls.h"
#include "window/window_layout.h"

namespace velgarin {

// The editor's window on Windows: the same layout table and controller as the Qt window,
// over the standard Windows controls.
class Win32MainWindow : private WindowHost {
  public:
    explicit Win32MainWindow(CatalogueSource catalogue);
    ~Win32MainWindow();

    HWND handle() const { return window_; }
    void open_path(const std::string& path);
    bool load_pending() const { return controller_.load_pending(); }
    const std::string& status() const { return status_text_; }
    const WindowControls& controls() const { return controls_; }
    ProgramState& state() { return controller_.state(); }
    WindowController& controller() { return controller_; }
    HWND control(layout::ControlId id) const;
    // The window tests answer the open dialog and the dialog of the generals list's menu
    // instead of a user.
    Win32FileDialog& general_file_dialog() { return *general_dialog_; }
    Win32FileDialog& file_dialog() { return *dialog_; }

    // Keys the window itself answers before the dialog keys: the filter lines' keys, the page
    // keys (Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown, Ctrl+PageUp), Ctrl+Z but in an edit box
    // with typing of its own to undo, Ctrl+H and the context-menu key on the generals list.
    bool on_key(const MSG& message);
    // One step of the message loop: the window's keys, the dialog keys, or the message's
    // own window.
    void dispatch(MSG& message);
    // The message loop's next message; false once the loop is to end. While a save the user
    // picked is read, the pages still show the one before it: the keys and clicks made at the
    // window wait in the queue until it is shown. Then the clicks are dropped, as they were
    // aimed at what the window no longer shows, and the keys go on to it as they were typed.
    bool next_message(MSG& message);
    int current_page() const;
    int dpi() const { return dpi_; }
    // The window tests answer the window's yes-or-no questions instead of a user; nothing
    // shows the questions to the user again.
    void answer_questions_with(std::optional<bool> yes) { answer_ = yes; }
    void answer_unsaved_with(std::optional<UnsavedChoice> choice) { unsaved_answer_ = choice; }
    // The box of the window of the message strip's whole text, after a click on the strip,
    // while that window is open; or null.
    HWND status_details() const { return details_ ? details_->text_box() : nullptr; }
    HWND status_strip() const { return status_; }
    // The filter line over a long list or a drop-down; null for another control.
    HWND filter_line(layout::ControlId list) const;
    const ControlTips& tips() const { return *tips_; }
    // The history window while it is open, or null.
    HWND history_window() const { return history_ ? history_->handle() : nullptr; }

    // A control's id (GetDlgItem's) is this plus its layout row, so that another program finds
    // a control by the row it was made from.
    static constexpr int kFirstControlId = 1000;

  private:
    // A drop-down closed: its filter line, by its place in filters_, is cleared once the
    // drop-down is done with its own closing.
    static constexpr UINT kFilterClosed = WM_APP + 3;

    friend LRESULT CALLBACK owned_window_procedure<Win32MainWindow>(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle_message(UINT message, WPARAM w, LPARAM l);
    void create_controls();
    void apply_dpi();
    // The window's size and place (window_placement.cpp). Where it opens: where it was when it
    // last closed, else at the layout's first place and size, brought onto the work area of
    // the screen nearest to it and cut down to that.
    void place_on_screen();
    // Kept in the registry beside the open dialog's folder, for the next start.
    void remember_place() const;
    // The least the user can make the window: the layout's size, or the screen's work area
    // where that is smaller.
    void keep_least_size(MINMAXINFO& limits) const;
    // Every control where the growth table puts it for the client area's size, and, where the
    // client area is smaller than the layout, the scroll bars and what they scrolled.
    void lay_out();
    // A scroll bar's request (SB_LINEDOWN, SB_THUMBTRACK, ...) on SB_HORZ or SB_VERT.
    void scroll(int bar, int request);
    // False where the bar has nothing to scroll.
    bool scroll_by_wheel(int bar, int delta);
    void scroll_to(int bar, int position);
    // A control of the window that lies outside the client area, scrolled into it.
    void scroll_into_sight(HWND control);
    // A drop-down's open list as wide as its longest entry, where the box is narrower.
    void fit_open_list(HWND box) const;
    void make_adapters();
    void make_filters_and_tips();
    void wire_events();
    void show_page(int page);
    void page_chosen();
    void on_command(int id, int code);
    // At the pointer after a right click (`at` in screen pixels), or beside the selected
    // general from the context-menu key or Shift+F10 (`at` holds -1, -1).
    void show_general_menu(LPARAM at);
    void show_removal_menu(const actions::ListRemoval& removal, LPARAM at);
    // The save path box's menu: 复制 and the history window. `at` in screen pixels, or -1, -1
    // for beneath the box.
    bool on_save_path(HWND clicked, LPARAM at) const;
    void show_save_path_menu(LPARAM at);
    void open_history();
    // A notification of a filter line, or of the drop-down it filters: true when taken.
    bool on_filter_command(HWND from, int code);
    // The window a question goes over: the history window while it is open.
    HWND question_owner() const;
    void run_posted();

    void show_status(const std::string& line, const std::string& whole) override;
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
    // The write goes to a thread of its own, for as long as it retries on a file another
    // program holds: meanwhile the window paints, shows the wait cursor, greys the pages' save
    // buttons and drops the keys and clicks made at it.
    void while_writing(const std::function<void()>& write) override;

    WindowController controller_;
    HWND window_ = nullptr;
    HWND status_ = nullptr;
    HWND status_tip_ = nullptr;  // the strip's tooltip: the whole line
    HFONT font_ = nullptr;
    int dpi_ = 96;               // the window's screen's; the layout's pixels are 96-DPI pixels
    std::vector<HWND> handles_;  // by layout row
    std::vector<int> page_of_;   // the tab page a row lies on, or -1
    POINT scrolled_{0, 0};       // how far the scroll bars moved the controls, in pixels
    bool laying_out_ = false;    // a scroll bar shown or hidden resizes the client area again
    std::vector<std::unique_ptr<EditBox>> edits_;
    std::vector<std::unique_ptr<Win32ListBox>> lists_;
    std::vector<std::unique_ptr<Win32ComboBox>> combos_;
    std::vector<std::pair<layout::ControlId, std::unique_ptr<ListFilterLine>>> filters_;
    std::unique_ptr<ControlTips> tips_;
    std::unique_ptr<Win32Label> shown_general_name_;
    std::unique_ptr<Win32ReportList> report_;
    std::unique_ptr<Win32FileDialog> dialog_;
    std::unique_ptr<Win32FileDialog> general_dialog_;
    WindowControls controls_{};
    // (row, notification code) -> handler
    std::map<std::pair<int, int>, std::function<void()>> handlers_;
    bool applying_ = false;  // the program itself is writing the controls
    bool writing_ = false;   // a write runs off the window's thread
    std::mutex posted_mutex_;
    std::deque<std::function<void()>> posted_;  // from the worker, for the window's thread
    std::string status_text_;
    std::optional<bool> answer_;  // set by the window tests
    std::optional<UnsavedChoice> unsaved_answer_;
    std::unique_ptr<StatusDetailsWindow> details_;
    HistoryWindow* history_ = nullptr;  // while it is open
    std::unique_ptr<FileWatch> watch_;
    bool input_held_ = false;  // keys and clicks wait for the save being opened
};

}  // namespace velgarin
