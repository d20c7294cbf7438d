#include "win32/file_watch.h"

namespace velgarin {

void FileWatch::watch(const std::filesystem::path& save) {
    const std::filesystem::path folder = save.parent_path();
    if (thread_.joinable() && folder == folder_)
        return;
    stop();
    HANDLE change = ::FindFirstChangeNotificationW(
        folder.wstring().c_str(), FALSE,
        FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE);
    if (change == INVALID_HANDLE_VALUE)
        return;  // a folder that cannot be watched: the save's own check stays the guard
    folder_ = folder;
    stop_event_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE stop_event = stop_event_;
    HWND window = window_;
    UINT message = message_;
    thread_ = std::thread([change, stop_event, window, message] {
        const HANDLE waits[] = {stop_event, change};
        while (::WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
            ::PostMessageW(window, message, 0, 0);
            if (!::FindNextChangeNotification(change))
                break;
        }
        ::FindCloseChangeNotification(change);
    });
}

void FileWatch::stop() {
    if (!thread_.joinable())
        return;
    ::SetEvent(stop_event_);
    thread_.join();
    ::CloseHandle(stop_event_);
    stop_event_ = nullptr;
    folder_.clear();
}

}  // namespace velgarin
