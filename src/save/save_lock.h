#pragma once
// The lock every writer of a save holds from its read to its rename, so that two editors
// never both report success while one edit is lost.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "base/result.h"

namespace velgarin {

// Held by every writer of a save (an edit command from its read, a window's save, a
// restore) until its rename is done, so that two editors never both report success while
// one edit is lost: the second waits, then finds the file as the first left it. The lock
// is the save's folder's, shared by every program that takes it; the game takes none,
// which is why each writer still checks, under the lock, that the file is what it read.
// A process may take the lock it already holds: the inner take only counts.
class SaveLock {
  public:
    // Waits a few seconds for the lock, then refuses with a message naming the file.
    static Result<SaveLock> take(const std::filesystem::path& save);
    // The lock at once, when no other editor holds it; else nothing. For one that only looks
    // and must not keep a user waiting.
    static std::optional<SaveLock> try_take(const std::filesystem::path& save);

    SaveLock(SaveLock&& other) noexcept : key_(std::move(other.key_)) { other.key_.clear(); }
    SaveLock& operator=(SaveLock&&) = delete;
    SaveLock(const SaveLock&) = delete;
    ~SaveLock();

  private:
    explicit SaveLock(std::string key) : key_(std::move(key)) {}
    static Result<SaveLock> take_within(const std::filesystem::path& save,
                                        std::chrono::milliseconds patience);
    std::string key_;  // which lock of the process's table this is; empty once moved from
};

}  // namespace velgarin
