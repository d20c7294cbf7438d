// velgarin.exe's start timed from outside, as a user waits for it: from starting the process
// until its window shows what was asked for, a filled generals list or the empty window, all
// painted.
#include "start_times.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "win32/main_window.h"
#include "win32/win32_controls.h"
#include "window/window_layout.h"

namespace velgarin::win32_test {

namespace {

using Clock = std::chrono::steady_clock;

// A start that takes longer never got there.
constexpr auto kGiveUpAfter = std::chrono::seconds(60);
// How long the window may take to answer one question before the start counts as stuck.
constexpr UINT kAnswerWithinMs = 10000;

constexpr int kGeneralsList =
    Win32MainWindow::kFirstControlId + static_cast<int>(layout::ControlId::generals_list);

struct Search {
    DWORD process;
    HWND window;
};

// The program's window: the visible top-level window of its process holding the generals list.
BOOL CALLBACK find_window(HWND window, LPARAM search_pointer) {
    auto* search = reinterpret_cast<Search*>(search_pointer);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process != search->process || !::IsWindowVisible(window) ||
        !::GetDlgItem(window, kGeneralsList))
        return TRUE;
    search->window = window;
    return FALSE;
}

BOOL CALLBACK find_unpainted(HWND control, LPARAM found) {
    RECT unpainted;
    if (!::IsWindowVisible(control) || !::GetUpdateRect(control, &unpainted, FALSE))
        return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

// The window shows it: the generals list holds entries (with a save) or may be empty, and
// neither the window nor any control it shows has anything left to paint. The list is asked
// through the window's own queue, so the answer comes once the window's thread is back in its
// message loop, its work done.
bool shows_it(HWND window, bool with_save) {
    DWORD_PTR entries = 0;
    if (!::SendMessageTimeoutW(::GetDlgItem(window, kGeneralsList), LB_GETCOUNT, 0, 0, SMTO_NORMAL,
                               kAnswerWithinMs, &entries) ||
        (with_save && entries == 0))
        return false;
    RECT unpainted;
    bool left = ::GetUpdateRect(window, &unpainted, FALSE);
    if (!left)
        ::EnumChildWindows(window, find_unpainted, reinterpret_cast<LPARAM>(&left));
    return !left;
}

// Milliseconds from starting the program until its window shows it; none when it never did.
std::optional<double> time_start(const std::string& program, const std::string& save) {
    std::wstring command = L"\"" + wide(program) + L"\"";
    if (!save.empty())
        command += L" \"" + wide(save) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const Clock::time_point start = Clock::now();
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
        return std::nullopt;
    Search search{process.dwProcessId, nullptr};
    std::optional<double> took;
    while (Clock::now() - start < kGiveUpAfter &&
           ::WaitForSingleObject(process.hProcess, 1) == WAIT_TIMEOUT) {
        if (!search.window)
            ::EnumWindows(find_window, reinterpret_cast<LPARAM>(&search));
        if (search.window && shows_it(search.window, !save.empty())) {
            took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
    }
    if (search.window)
        ::PostMessageW(search.window, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(process.hProcess, kAnswerWithinMs) != WAIT_OBJECT_0)
        ::TerminateProcess(process.hProcess, 1);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return took;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int print_start_times(const std::string& program, const std::string& save, int runs) {
    std::vector<double> without, with, ratios;
    // The first start of each writes the table file beside the program and fills wine's caches.
    for (int run = -1; run < runs; ++run) {
        const std::optional<double> empty = time_start(program, "");
        const std::optional<double> opened = time_start(program, save);
        if (!empty || !opened) {
            std::fprintf(stderr, "velgarin.exe never showed %s\n",
                         empty ? "the save's generals" : "its window");
            return 1;
        }
        if (run < 0)
            continue;
        without.push_back(*empty);
        with.push_back(*opened);
        ratios.push_back(*opened / *empty);
    }
    std::printf(
        "start without a save %.0f ms, on the save until its generals are listed %.0f ms: "
        "%.2f times as long (medians of %d runs each, in turn)\n",
        median(without), median(with), median(ratios), runs);
    return 0;
}

}  // namespace velgarin::win32_test
