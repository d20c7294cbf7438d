// The save lock as the process's table of held folder locks, taken again by counting and
// waited for a few seconds.
#include "save/save_lock.h"

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "save/save_file.h"
#include "save/save_lock_platform.h"
#include "save/save_messages.h"

namespace velgarin {

namespace {

// Long enough for another editor's save (tens of milliseconds even for a 12 MB save and its
// history copy), short enough that a stuck one is reported while the user still waits.
constexpr auto kPatience = std::chrono::milliseconds(5000);
constexpr auto kRetry = std::chrono::milliseconds(10);

struct Held {
    PlatformLock lock;
    int count;
};

std::mutex table_mutex;
std::map<std::string, Held> table;

}  // namespace

Result<SaveLock> SaveLock::take(const std::filesystem::path& save) {
    return take_within(save, kPatience);
}

std::optional<SaveLock> SaveLock::try_take(const std::filesystem::path& save) {
    Result<SaveLock> taken = take_within(save, std::chrono::milliseconds(0));
    if (!taken)
        return std::nullopt;
    return std::optional<SaveLock>(std::move(taken).value());
}

Result<SaveLock> SaveLock::take_within(const std::filesystem::path& save,
                                       std::chrono::milliseconds patience) {
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(save, error).parent_path();
    const std::string key = utf8_of(folder);
    const std::lock_guard<std::mutex> guard(table_mutex);
    if (const auto held = table.find(key); held != table.end()) {
        ++held->second.count;
        return SaveLock(key);
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        Result<std::optional<PlatformLock>> tried = try_platform_lock(folder);
        if (!tried) {
            return Failure{{save_text("lock.cannot"),
                            {{"file", utf8_of(save)}, {"reason", tried.failure().message}}},
                           true};
        }
        if (tried.value()) {
            table.emplace(key, Held{std::move(*tried.value()), 1});
            return SaveLock(key);
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return Failure{{save_text("lock.busy"), {{"file", utf8_of(save)}}}, true};
        std::this_thread::sleep_for(kRetry);
    }
}

SaveLock::~SaveLock() {
    if (key_.empty())
        return;
    const std::lock_guard<std::mutex> guard(table_mutex);
    const auto held = table.find(key_);
    if (held != table.end() && --held->second.count == 0)
        table.erase(held);
}

}  // namespace velgarin
