// One tooltip control for the whole window, its text changed as the pointer reaches another
// entry.
#include "win32/control_tips.h"

#include <commctrl.h>
#include <windowsx.h>

#include "win32/win32_controls.h"

namespace velgarin {

ControlTips::ControlTips(HWND window) : window_(window) {
    // Shown over the drop-down's open list too, whichever window is active.
    tips_ = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                              0, 0, 0, 0, window_, nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

// The tooltip control knows a tool by its window and id together, so adding, reading and updating
// all build the same pair here.
TOOLINFOW tool_of(HWND window, HWND control) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    return tool;
}

void ControlTips::add(HWND control, const std::wstring& text) {
    std::wstring shown = text;
    TOOLINFOW info = tool_of(window_, control);
    info.uFlags &= ~TTF_SUBCLASS;  // relayed instead
    info.lpszText = shown.data();
    ::SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    // Serves twice: the key tells relay() that the control has a tip, and the text is what
    // update() compares against.
    shown_[control] = text;
}

void ControlTips::fixed(HWND control, const std::string& text) {
    add(control, wide(text));
}

void ControlTips::follow(HWND control, std::function<std::string(POINT)> text_at) {
    // Starts empty, so the first move over an entry with a text counts as a change.
    add(control, L"");
    followed_[control] = std::move(text_at);
}

void ControlTips::set_max_width(int pixels) {
    ::SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, pixels);
}

std::string ControlTips::text(HWND control) const {
    // Room for 1023 characters and the terminating null; the size passed with the message keeps a
    // longer tip from running past the buffer.
    std::wstring buffer(1024, L'\0');
    TOOLINFOW info = tool_of(window_, control);
    info.lpszText = buffer.data();
    ::SendMessageW(tips_, TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&info));
    buffer.resize(::lstrlenW(buffer.c_str()));
    return narrow(buffer);
}

// Each move that brings the pointer to another entry changes the text, the tip shown or not.
void ControlTips::update(HWND control, POINT at) {
    // Only for controls given to follow(), as relay() checks: for another, the lookup would insert
    // an empty function, and calling that throws.
    std::wstring text = wide(followed_[control](at));
    // Moves within one entry end here, without a message to the tooltip.
    if (text == shown_[control])
        return;
    shown_[control] = text;
    TOOLINFOW info = tool_of(window_, control);
    info.lpszText = text.data();
    ::SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void ControlTips::relay(const MSG& message) {
    // Lets through only mouse messages sent to a control that add() has registered.
    if (message.message < WM_MOUSEFIRST || message.message > WM_MOUSELAST ||
        !shown_.contains(message.hwnd))
        return;
    // Runs before the relay below, so the tooltip handles the move with the new entry's text
    // already set. The point is in the control's client coordinates, as text_at expects.
    if (message.message == WM_MOUSEMOVE && followed_.contains(message.hwnd))
        update(message.hwnd, {GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)});
    // TTM_RELAYEVENT takes a pointer to a writable MSG, so it is given a copy.
    MSG relayed = message;
    ::SendMessageW(tips_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

}  // namespace velgarin
