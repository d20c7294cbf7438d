#pragma once
// The system's exclusive lock on a save's folder, behind which the save lock waits and counts.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "base/result.h"

namespace velgarin {

// The system's exclusive lock on a save folder, released when the object goes. One file
// per system.
class PlatformLock {
  public:
    explicit PlatformLock(std::intptr_t handle) : handle_(handle) {}
    PlatformLock(PlatformLock&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }
    PlatformLock& operator=(PlatformLock&&) = delete;
    PlatformLock(const PlatformLock&) = delete;
    ~PlatformLock();

  private:
    std::intptr_t handle_;  // a file descriptor or a HANDLE; -1 once moved from
};

// The lock when it was free, empty when another holds it, or why it cannot be taken.
Result<std::optional<PlatformLock>> try_platform_lock(const std::filesystem::path& folder);

}  // namespace velgarin
