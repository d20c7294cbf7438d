#pragma once
// The message line's whole text in a window of its own: every change line of a save.

#include <windows.h>

#include <string>

#include "win32/owned_window.h"

namespace velgarin {

// A window with a title and a close box, beside the main window and inside the work area of
// its screen, whose text scrolls (a save may list hundreds of changes); Escape closes it as
// the close box does. The main window owns it: it stays above it and goes with it.
class StatusDetailsWindow {
  public:
    StatusDetailsWindow(HWND owner, int dpi, const std::string& text);
    StatusDetailsWindow(const StatusDetailsWindow&) = delete;
    StatusDetailsWindow& operator=(const StatusDetailsWindow&) = delete;
    ~StatusDetailsWindow();

    // The window, or null once it was closed.
    HWND handle() const { return window_; }
    // The box that holds the text, or null once the window was closed.
    HWND text_box() const { return window_ ? text_ : nullptr; }

  private:
    friend LRESULT CALLBACK owned_window_procedure<StatusDetailsWindow>(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle_message(UINT message, WPARAM w, LPARAM l);
    // The text box's keys: Escape closes the window.
    static LRESULT CALLBACK text_keys(HWND box, UINT message, WPARAM w, LPARAM l, UINT_PTR id,
                                      DWORD_PTR self);

    HWND window_ = nullptr;
    HWND text_ = nullptr;
    HFONT font_ = nullptr;
};

}  // namespace velgarin
