// The folder lock on POSIX: flock on the folder itself, so nothing is made beside the saves.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "save/save_lock_platform.h"
#include "save/save_messages.h"

namespace velgarin {

// The folder itself is locked: nothing is created beside the player's saves, and every
// user's editor sees the same lock.
Result<std::optional<PlatformLock>> try_platform_lock(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Failure{{save_text("system-error"), {{"reason", std::strerror(errno)}}}};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return std::optional<PlatformLock>(PlatformLock(fd));
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK)
        return std::optional<PlatformLock>();
    return Failure{{save_text("system-error"), {{"reason", std::strerror(error)}}}};
}

PlatformLock::~PlatformLock() {
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
}

}  // namespace velgarin
