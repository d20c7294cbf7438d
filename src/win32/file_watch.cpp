// The watch's thread: the save's size and times compared at each look until it is stopped.
#include "win32/file_watch.h"

namespace velgarin {

namespace {

constexpr DWORD kLookEveryMs = 500;

// What a write or a rename over the save changes; all zero when the save cannot be seen.
struct SaveState {
    ULONGLONG size = 0;
    ULONGLONG written = 0;
    ULONGLONG created = 0;
    bool operator==(const SaveState&) const = default;
};

ULONGLONG join(DWORD high, DWORD low) {
    return (static_cast<ULONGLONG>(high) << 32) | low;
}

SaveState look_at(const std::wstring& save) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(save.c_str(), GetFileExInfoStandard, &data))
        return {};
    return {join(data.nFileSizeHigh, data.nFileSizeLow),
            join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime),
            join(data.ftCreationTime.dwHighDateTime, data.ftCreationTime.dwLowDateTime)};
}

}  // namespace

void FileWatch::watch(const std::filesystem::path& save) {
    if (thread_.joinable() && save == save_)
        return;
    stop();
    save_ = save;
    stop_event_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread(
        [save = save.wstring(), stop_event = stop_event_, window = window_, message = message_] {
            SaveState seen = look_at(save);
            while (::WaitForSingleObject(stop_event, kLookEveryMs) == WAIT_TIMEOUT) {
                const SaveState now = look_at(save);
                if (now != seen)
                    ::PostMessageW(window, message, 0, 0);
                seen = now;
            }
        });
}

void FileWatch::stop() {
    if (!thread_.joinable())
        return;
    ::SetEvent(stop_event_);
    thread_.join();
    ::CloseHandle(stop_event_);
    stop_event_ = nullptr;
    save_.clear();
}

}  // namespace velgarin
