// The folder lock on Windows: a locked file in the temporary folder, named by the folder's
// path, so nothing is made beside the saves.
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "save/save_lock_platform.h"
#include "save/save_messages.h"
#include "save/windows_error.h"

namespace velgarin {

namespace {

// The lock file of a folder: in the user's temporary folder, named by the folder's path as
// Windows compares paths (without regard to case), so nothing is created beside the saves.
std::wstring lock_file(const std::filesystem::path& folder) {
    std::wstring key = folder.wstring();
    ::CharLowerBuffW(key.data(), static_cast<DWORD>(key.size()));
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (wchar_t c : key) {
        hash ^= static_cast<std::uint16_t>(c);
        hash *= 1099511628211ull;
    }
    wchar_t temporary[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH + 1, temporary);
    wchar_t name[40];
    std::swprintf(name, 40, L"velgarin-%016llx.lock", static_cast<unsigned long long>(hash));
    return std::wstring(temporary) + name;
}

}  // namespace

Result<std::optional<PlatformLock>> try_platform_lock(const std::filesystem::path& folder) {
    HANDLE file = ::CreateFileW(lock_file(folder).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Failure{{save_text("system-error"), {{"reason", last_windows_error()}}}};
    OVERLAPPED start{};
    if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start))
        return std::optional<PlatformLock>(PlatformLock(reinterpret_cast<std::intptr_t>(file)));
    const DWORD error = ::GetLastError();
    const std::string reason = last_windows_error();
    ::CloseHandle(file);
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING)
        return std::optional<PlatformLock>();
    return Failure{{save_text("system-error"), {{"reason", reason}}}};
}

PlatformLock::~PlatformLock() {
    if (handle_ != -1)
        ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

}  // namespace velgarin
