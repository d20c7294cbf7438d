#pragma once
// The Win32 history window: the open save's kept versions, newest first, and 恢复此版本, modal
// over the main window.

#include <windows.h>

#include "win32/owned_window.h"
#include "window/version_history.h"
#include "window/window_controller.h"

namespace velgarin {

// The history window (Ctrl+H, or the save path box's menu): the open save's kept versions,
// newest first, and 恢复此版本 to write the chosen one back. Modal: the main window waits,
// disabled, until it closes.
class HistoryWindow {
  public:
    // Its controls' ids: the heading, the list, and its two buttons as a dialog's default and
    // cancel.
    static constexpr int kHeading = 101;
    static constexpr int kList = 100;
    static constexpr int kRestore = IDOK;
    static constexpr int kClose = IDCANCEL;

    HistoryWindow(HWND owner, HFONT font, int dpi, WindowController& controller);
    HistoryWindow(const HistoryWindow&) = delete;
    HistoryWindow& operator=(const HistoryWindow&) = delete;
    ~HistoryWindow();

    HWND handle() const { return window_; }
    // Shows the window and answers its messages until it closes.
    void run();
    // The list and its heading as the history and the file are now; the chosen version
    // stays chosen wherever saves since moved it.
    void fill();

  private:
    friend LRESULT CALLBACK owned_window_procedure<HistoryWindow>(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle_message(UINT message, WPARAM w, LPARAM l);
    void create_controls(HFONT font);
    bool on_key(const MSG& message);
    void restore_chosen();
    void close();

    HWND owner_;
    WindowController& controller_;
    int dpi_;
    HWND window_ = nullptr;
    HWND heading_ = nullptr;
    HWND list_ = nullptr;
    HWND restore_ = nullptr;
    HWND focus_ = nullptr;  // the control that had the focus when the window went inactive
    VersionList shown_;
    bool closed_ = false;
};

}  // namespace velgarin
