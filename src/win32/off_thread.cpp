// Work run off the window's thread while the window paints and takes no input.
#include "win32/off_thread.h"

#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace velgarin {

namespace {

// Posted to the window's thread when the work is done.
constexpr UINT kWorkDone = WM_APP + 40;
// The timer Windows keeps for an edit box's caret.
constexpr UINT kCaretTimer = 0x0118;

// What a user's keys, pointer and drops make, by ranges of messages.
constexpr std::pair<UINT, UINT> kUserInput[] = {{WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK},
                                                {WM_KEYFIRST, WM_KEYLAST},
                                                {WM_IME_STARTCOMPOSITION, WM_IME_KEYLAST},
                                                {WM_MOUSEFIRST, WM_MOUSELAST},
                                                {WM_IME_SETCONTEXT, WM_IME_KEYUP},
                                                {WM_NCMOUSEHOVER, WM_MOUSELEAVE},
                                                {WM_DROPFILES, WM_DROPFILES}};

bool made_by_the_user(UINT message) {
    return std::any_of(std::begin(kUserInput), std::end(kUserInput), [message](const auto& range) {
        return message >= range.first && message <= range.second;
    });
}

bool keeps_the_window_drawn(UINT message) {
    return message == WM_PAINT || message == WM_TIMER || message == kCaretTimer;
}

}  // namespace

void run_off_window_thread(const std::function<void()>& work) {
    const DWORD window_thread = ::GetCurrentThreadId();
    std::thread worker([&] {
        work();
        ::PostThreadMessageW(window_thread, kWorkDone, 0, 0);
    });
    std::vector<MSG> waiting;
    std::optional<int> quit;
    MSG message;
    for (;;) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {  // WM_QUIT: the main loop's, once the work is done
            quit = static_cast<int>(message.wParam);
            continue;
        }
        if (got < 0 || (message.hwnd == nullptr && message.message == kWorkDone))
            break;
        if (made_by_the_user(message.message)) {
            if (message.message == WM_DROPFILES)
                ::DragFinish(reinterpret_cast<HDROP>(message.wParam));
            continue;
        }
        if (keeps_the_window_drawn(message.message))
            ::DispatchMessageW(&message);
        else
            waiting.push_back(message);
    }
    worker.join();
    for (const MSG& later : waiting) {
        if (later.hwnd)
            ::PostMessageW(later.hwnd, later.message, later.wParam, later.lParam);
        else
            ::PostThreadMessageW(window_thread, later.message, later.wParam, later.lParam);
    }
    if (quit)
        ::PostQuitMessage(*quit);
}

}  // namespace velgarin
