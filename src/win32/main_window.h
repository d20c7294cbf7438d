#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/unpack.h"
#include "pages/load_worker.h"
#include "pages/program_state.h"
#include "pages/window_actions.h"
#include "pages/window_controls.h"
#include "save/result.h"
#include "win32/file_watch.h"
#include "win32/win32_controls.h"

namespace velgarin {

class LoadJob;

// The editor's window on Windows: the same layout table, page handlers and load rules as
// the Qt window, over the standard Windows controls.
class Win32MainWindow {
  public:
    explicit Win32MainWindow(CatalogueSource catalogue);
    ~Win32MainWindow();

    HWND handle() const { return window_; }
    void open_path(const std::string& path);
    bool load_pending() const { return !loads_.empty(); }
    const std::string& status() const { return status_text_; }
    const WindowControls& controls() const { return controls_; }
    ProgramState& state() { return state_; }
    HWND control(const char* name) const;

    // Runs a page's list action or save as its button would; false when it was refused.
    bool run_action(const std::function<Status()>& action, bool reloads_after);
    // Keys the window itself answers before the dialog keys: the page keys (Ctrl+Tab,
    // Ctrl+Shift+Tab, Ctrl+PageDown, Ctrl+PageUp) and Ctrl+Z outside an edit box.
    bool on_key(const MSG& message);
    int current_page() const;
    // Ctrl+Z: asks, then brings back the version the last save replaced.
    void offer_last_version();
    // The self-test answers the window's yes-or-no questions instead of a user.
    void answer_questions_with(bool yes) { answer_ = yes; }
    // Whether every control has the class, caption and place the layout gives it; the first
    // difference if not.
    std::optional<std::string> differs_from_layout() const;

  private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle_message(UINT message, WPARAM w, LPARAM l);
    void create_controls();
    void make_adapters();
    void wire_events();
    void show_page(int page);
    void page_chosen();
    void on_command(int id, int code);
    void start_load();
    void finish_load();
    void show_status(const Message& message);
    void clear_status();
    void set_status_text(const std::string& text);
    void on_folder_changed();
    void follow(const std::optional<actions::WindowReply>& reply);

    CatalogueSource catalogue_;
    ProgramState state_;
    HWND window_ = nullptr;
    HWND status_ = nullptr;
    HFONT font_ = nullptr;
    std::vector<HWND> handles_;  // by layout row
    std::vector<int> page_of_;   // the tab page a row lies on, or -1
    std::vector<RECT> places_;   // by layout row, in the window's client area
    std::map<std::string, int> row_of_;
    std::vector<std::unique_ptr<EditBox>> edits_;
    std::vector<std::unique_ptr<ListBox>> lists_;
    std::vector<std::unique_ptr<ComboBox>> combos_;
    std::unique_ptr<Win32ReportList> report_;
    std::unique_ptr<Win32FileDialog> dialog_;
    WindowControls controls_{};
    // (row, notification code) -> handler
    std::map<std::pair<int, int>, std::function<void()>> handlers_;
    bool applying_ = false;                       // the program itself is writing the controls
    std::deque<std::unique_ptr<LoadJob>> loads_;  // asked for, not yet taken over
    std::string status_text_;
    bool typed_since_load_ = false;  // an edit on the page that a reload would lose
    std::optional<bool> answer_;     // set by the self-test
    std::unique_ptr<FileWatch> watch_;
    LoadWorker worker_;
};

}  // namespace velgarin
