#pragma once

#include <windows.h>

#include <filesystem>
#include <thread>

namespace velgarin {

// Watches the folder of the open save on a thread of its own and posts `message` to the
// window whenever a file in it is written, renamed or replaced; the window then looks at the
// save itself. The game replaces its saves by renaming, so the folder is watched, not the file.
class FileWatch {
  public:
    FileWatch(HWND window, UINT message) : window_(window), message_(message) {}
    ~FileWatch() { stop(); }
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // Starts watching the save's folder, unless it is watched already.
    void watch(const std::filesystem::path& save);
    void stop();

  private:
    HWND window_;
    UINT message_;
    std::filesystem::path folder_;
    HANDLE stop_event_ = nullptr;
    std::thread thread_;
};

}  // namespace velgarin
