// The atomic replace on POSIX: mkstemp, fsync, the old file's owner, group and mode, rename.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "save/replace_file.h"
#include "save/save_file.h"
#include "save/save_messages.h"

namespace velgarin {

namespace fs = std::filesystem;

namespace {

std::string last_error() {
    return std::strerror(errno);
}

// Owns the temporary file until it has been renamed over the target; removes it otherwise.
class TemporaryFile {
  public:
    explicit TemporaryFile(const fs::path& target)
        : path_((target.parent_path() / temporary_prefix()).string() + "XXXXXX") {
        fd_ = ::mkstemp(path_.data());
        created_ = fd_ >= 0;
    }
    ~TemporaryFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (created_ && !renamed_)
            ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool created() const { return created_; }
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void mark_renamed() { renamed_ = true; }

  private:
    std::string path_;
    int fd_ = -1;
    bool created_ = false;
    bool renamed_ = false;
};

bool write_all(int fd, ByteView bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The new file gets the save's owner and group. Only root may give a file away; anyone else
// writes their own saves, whose owner a new file has already, and a group they are not in
// cannot be kept: the file keeps the user's own, as any program's save would.
bool same_owner(int fd, const struct stat& save) {
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return false;
    if (made.st_uid == save.st_uid && made.st_gid == save.st_gid)
        return true;
    return ::fchown(fd, save.st_uid, save.st_gid) == 0 || ::geteuid() != 0;
}

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail.
void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

long long current_process_id() {
    return ::getpid();
}

bool process_alive(long long pid) {
    // Another user's process may not be signalled, but it runs.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::optional<Message> replace_file_atomically(const fs::path& target, ByteView bytes,
                                               const fs::path* like, Durability durability,
                                               const BeforeRename& before_rename) {
    const bool flushed = durability == Durability::flushed;
    struct stat info {};
    info.st_mode = 0600;
    info.st_uid = ::geteuid();
    info.st_gid = ::getegid();
    if (like && ::stat(like->c_str(), &info) != 0)
        return Message(save_text("system-error"), {{"reason", last_error()}});
    TemporaryFile temporary(target);
    if (!temporary.created())
        return Message(save_text("write.cannot-create"),
                       {{"file", utf8_of(target.parent_path())}, {"reason", last_error()}});
    if (!write_all(temporary.fd(), bytes) || (flushed && ::fsync(temporary.fd()) != 0) ||
        !same_owner(temporary.fd(), info) || ::fchmod(temporary.fd(), info.st_mode & 07777) != 0 ||
        !temporary.close()) {
        return Message(save_text("system-error"), {{"reason", last_error()}});
    }
    if (before_rename) {
        if (std::optional<Message> stopped = before_rename(fs::path(temporary.path())))
            return stopped;
    }
    if (::rename(temporary.path().c_str(), target.c_str()) != 0)
        return Message(save_text("system-error"), {{"reason", last_error()}});
    temporary.mark_renamed();
    if (flushed)
        sync_folder(target.parent_path());
    return std::nullopt;
}

}  // namespace velgarin
