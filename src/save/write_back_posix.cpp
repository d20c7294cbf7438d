/*
 * Replaces a save by writing the new image to a temporary file beside it and renaming that over
 * the target, so the old contents stay in place until the new ones are complete. The image and the
 * target are checked before the folder is touched, then leftovers of earlier writes are swept, and
 * only then is the new temporary made. Its owner object removes it on every early return, until
 * the rename has been recorded. The sweep and the creation share one name pattern, which is what
 * lets the sweep recognise leftovers.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "marshal_check.h"
#include "save_file.h"

namespace velgarin {

namespace fs = std::filesystem;

namespace {

// Reads errno as it stands, so it belongs right after the call that failed, before another can
// change it.
std::string last_error() {
    return std::strerror(errno);
}

// For a target named "a" this gives ".a.velgarin-", to which mkstemp adds six characters of its
// own.
std::string temporary_prefix(const fs::path& target) {
    return "." + target.filename().string() + ".velgarin-";
}

// Owns the temporary file until it has been renamed over the target; removes it otherwise.
class TemporaryFile {
  public:
    explicit TemporaryFile(const fs::path& target)
        : path_((target.parent_path() / temporary_prefix(target)).string() + "XXXXXX") {
        // mkstemp overwrites the six X's in place, so from here path_ holds the name really
        // created.
        fd_ = ::mkstemp(path_.data());
        // Kept apart from fd_, which close() resets: the destructor must still know that there is
        // a file to remove.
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

    // The descriptor is forgotten before the call, so the destructor cannot close it a second time
    // even when closing fails. Meant to be called once, after a successful creation.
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

// A write may take only part of the data: if 4 of 10 bytes go, the next call starts at byte 4 with
// 6 left. An empty image succeeds without a write.
bool write_all(int fd, ByteView bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as a failure too, since retrying without progress could loop forever.
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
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

Status write_back(const fs::path& target, ByteView image) {
    const std::string name = target.string();
    const MarshalVerdict verdict = check_marshal(image);
    if (!verdict.well_formed()) {
        return Failure{name + ": not written, the edited save would be malformed (" +
                       describe(*verdict.fault) + ")"};
    }

    std::error_code error;
    const fs::path real = fs::canonical(target, error);
    if (error)
        return Failure{name + ": not written, the file has gone (" + error.message() + ")", true};
    struct stat info {};
    if (::stat(real.c_str(), &info) != 0)
        return Failure{name + ": not written: " + last_error(), true};
    if (!S_ISREG(info.st_mode))
        return Failure{name + ": not written, it is not a regular file", true};
    // Root may write anything; a save the player marked read-only must stay as it is anyway.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return Failure{name + ": not written, the file is read-only", true};
    }

    const fs::path folder = real.parent_path();
    // Has to come before the new temporary is made, whose name matches the same pattern and would
    // be swept with the rest.
    remove_stale_temporaries(real);
    TemporaryFile temporary(real);
    if (!temporary.created()) {
        return Failure{name + ": not written, cannot create a file in " + folder.string() + ": " +
                           last_error(),
                       true};
    }
    // The steps stop at the first failure, so errno is that step's. mkstemp creates the file for
    // its owner alone, hence the copy of the target's mode bits.
    if (!write_all(temporary.fd(), image) || ::fsync(temporary.fd()) != 0 ||
        ::fchmod(temporary.fd(), info.st_mode & 07777) != 0) {
        return Failure{name + ": not written: " + last_error(), true};
    }
    // Closed before the rename, so an error reported only at closing still leaves the old save in
    // place.
    if (!temporary.close())
        return Failure{name + ": not written: " + last_error(), true};
    if (::rename(temporary.path().c_str(), real.c_str()) != 0) {
        return Failure{name + ": not written: " + last_error(), true};
    }
    temporary.mark_renamed();
    sync_folder(folder);
    return success();
}

void remove_stale_temporaries(const fs::path& target) {
    std::error_code error;
    // Resolves links as the writer does, so both look in the same folder, but also accepts a
    // target that does not exist.
    const fs::path real = fs::weakly_canonical(target, error);
    if (error)
        return;
    const std::string prefix = temporary_prefix(real);
    for (const auto& entry : fs::directory_iterator(real.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        // The length must match as well as the prefix: for ".a.velgarin-", 12 characters, only
        // names of 18 are removed.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
        }
    }
}

}  // namespace velgarin
