#pragma once
// The Win32 window's tooltips: a fixed text per control, or one that follows the pointer over
// a list's entries.

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <functional>
#include <map>
#include <string>

namespace velgarin {

// The tooltip tool of a control of `window`: the tip follows the control's own rectangle.
TOOLINFOW tool_of(HWND window, HWND control);

// The tooltips of the window's controls: a fixed text, or one that follows the pointer over
// a list's entries. Texts may hold '\n'. The window's message loop hands each message to
// relay(): a subclass of each control would cost every message the control is sent a few
// calls into wine's server, and a list is sent one per entry each time it is filled.
class ControlTips {
  public:
    explicit ControlTips(HWND window);
    ControlTips(const ControlTips&) = delete;
    ControlTips& operator=(const ControlTips&) = delete;

    void fixed(HWND control, const std::string& text);
    // `text_at` gives the tip for a point of the control's client area; empty shows none.
    void follow(HWND control, std::function<std::string(POINT)> text_at);
    // How wide a tip grows before its lines wrap.
    void set_max_width(int pixels);
    // The text the control's tip shows now.
    std::string text(HWND control) const;
    // A message on its way to a control: the pointer's moves and clicks over a control with a
    // tip reach the tooltip, and a move to another entry changes the text.
    void relay(const MSG& message);

  private:
    void add(HWND control, const std::wstring& text);
    void update(HWND control, POINT at);

    HWND window_;
    HWND tips_;
    std::map<HWND, std::function<std::string(POINT)>> followed_;
    std::map<HWND, std::wstring> shown_;
};

}  // namespace velgarin
