#pragma once
// Following the open save on disk without holding its folder: a look every half second, the
// window told when the game has written the save.

#include <windows.h>

#include <filesystem>
#include <thread>

namespace velgarin {

// Watches the open save on a thread of its own and posts `message` to the window whenever
// the save's size, write time or creation time changes (the game writes it in place or
// renames a new file over it); the window then looks at the save itself.
// It looks every half second instead of keeping a change notification open on the folder:
// that handle would keep the folder from being renamed and its USB stick from being
// removed, and on a network share it ends for good when the share drops. A look holds
// nothing, and one that fails (the share gone for a moment) is followed by the next.
class FileWatch {
  public:
    FileWatch(HWND window, UINT message) : window_(window), message_(message) {}
    ~FileWatch() { stop(); }
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // Starts watching the save, unless it is watched already.
    void watch(const std::filesystem::path& save);
    void stop();

  private:
    HWND window_;
    UINT message_;
    std::filesystem::path save_;
    HANDLE stop_event_ = nullptr;
    std::thread thread_;
};

}  // namespace velgarin
