// The atomic replace on Windows: the old file's attributes and permissions carried over, and
// the move tried again while an antivirus or a sync client holds the file.
#include <windows.h>
// after windows.h
#include <aclapi.h>

#include <algorithm>
#include <iterator>
#include <random>

#include "save/replace_file.h"
#include "save/save_file.h"
#include "save/save_messages.h"
#include "save/windows_error.h"
#include "save/windows_paths.h"

namespace velgarin {

namespace fs = std::filesystem;

std::string last_windows_error() {
    wchar_t* text = nullptr;
    ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, ::GetLastError(), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = text ? text : L"unknown error";
    ::LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r'))
        message.pop_back();
    return utf8_of(fs::path(message));
}

namespace {

// An antivirus scanning the new file or a sync client reading the save holds it for a
// moment: the replace is tried again after each of these waits, about five seconds in all.
constexpr DWORD kRetryWaitsMs[] = {50, 100, 200, 400, 800, 1000, 1000, 1000};
constexpr DWORD kHeldErrors[] = {ERROR_SHARING_VIOLATION, ERROR_ACCESS_DENIED,
                                 ERROR_LOCK_VIOLATION};
// What a player may have set on a save and expects to find again after an edit.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool held_by_another_program(DWORD error) {
    return std::ranges::find(kHeldErrors, error) != std::end(kHeldErrors);
}

FILETIME creation_time(const std::wstring& file) {
    FILETIME created{};
    HANDLE handle = ::CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        ::GetFileTime(handle, &created, nullptr, nullptr);
        ::CloseHandle(handle);
    }
    return created;
}

void set_creation_time(const std::wstring& file, const FILETIME& created) {
    HANDLE handle = ::CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        ::SetFileTime(handle, &created, nullptr, nullptr);
        ::CloseHandle(handle);
    }
}

// The target's own permission entries onto the new file; inherited ones come from the
// folder as they did for the target.
void copy_permissions(const std::wstring& from, const std::wstring& to) {
    PACL permissions = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetNamedSecurityInfoW(from.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                nullptr, &permissions, nullptr, &descriptor) != ERROR_SUCCESS) {
        return;
    }
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ::GetSecurityDescriptorControl(descriptor, &control, &revision);
    const SECURITY_INFORMATION protection = (control & SE_DACL_PROTECTED)
                                                ? PROTECTED_DACL_SECURITY_INFORMATION
                                                : UNPROTECTED_DACL_SECURITY_INFORMATION;
    ::SetNamedSecurityInfoW(const_cast<wchar_t*>(to.c_str()), SE_FILE_OBJECT,
                            DACL_SECURITY_INFORMATION | protection, nullptr, nullptr, permissions,
                            nullptr);
    ::LocalFree(descriptor);
}

// Gives the written temporary file what the player may have set on the save it replaces:
// attributes, permissions, creation time. Best effort: a system that refuses one still gets
// its save. (ReplaceFileW would do this and keep extra streams too, but it is not one step
// everywhere: wine's moves the old file away before the new one arrives, and a kill between
// the two would leave no save at all.)
void carry_metadata(const std::wstring& target, const std::wstring& temporary) {
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    copy_permissions(target, temporary);
    set_creation_time(temporary, creation_time(target));
    const DWORD kept = attributes & kKeptAttributes;
    ::SetFileAttributesW(temporary.c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
}

// Puts the written temporary file in the target's place in one rename.
bool move_into_place(const std::wstring& temporary, const std::wstring& target) {
    return ::MoveFileExW(temporary.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

std::wstring temporary_name(const fs::path& target) {
    static const char* letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string suffix;
    for (int i = 0; i < 6; ++i)
        suffix += letters[random() % 36];
    return system_form(target.parent_path() / path_from_utf8(temporary_prefix() + suffix));
}

}  // namespace

long long current_process_id() {
    return ::GetCurrentProcessId();
}

bool process_alive(long long pid) {
    HANDLE process =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr)
        return ::GetLastError() == ERROR_ACCESS_DENIED;  // it runs, as another user
    DWORD code = 0;
    const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    ::CloseHandle(process);
    return running;
}

// Windows gives a new file its folder's permissions: a user's own folder is private already.
std::optional<Message> replace_file_atomically(const fs::path& target, ByteView bytes,
                                               const fs::path* like, Durability durability,
                                               const BeforeRename& before_rename) {
    const std::wstring temporary = temporary_name(target);
    HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Message(save_text("write.cannot-create"),
                       {{"file", utf8_of(target.parent_path())}, {"reason", last_windows_error()}});
    std::size_t done = 0;
    bool written = true;
    while (written && done < bytes.size()) {
        DWORD count = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        written = ::WriteFile(file, bytes.data() + done, chunk, &count, nullptr) && count > 0;
        done += count;
    }
    written = written && (durability == Durability::unflushed || ::FlushFileBuffers(file));
    std::string failure = written ? std::string() : last_windows_error();
    ::CloseHandle(file);
    if (!written) {
        ::DeleteFileW(temporary.c_str());
        return Message(save_text("system-error"), {{"reason", failure}});
    }
    const std::wstring target_name = system_form(target);
    if (like != nullptr && *like == target)
        carry_metadata(target_name, temporary);
    if (before_rename) {
        if (std::optional<Message> stopped = before_rename(fs::path(temporary))) {
            ::DeleteFileW(temporary.c_str());
            return stopped;
        }
    }
    bool moved = move_into_place(temporary, target_name);
    for (const DWORD wait : kRetryWaitsMs) {
        if (moved || !held_by_another_program(::GetLastError()))
            break;
        ::Sleep(wait);
        moved = move_into_place(temporary, target_name);
    }
    if (moved)
        return std::nullopt;
    const bool held = held_by_another_program(::GetLastError());
    failure = last_windows_error();
    ::DeleteFileW(temporary.c_str());
    if (held)
        return Message(save_text("write.held"), {{"reason", failure}});
    return Message(save_text("system-error"), {{"reason", failure}});
}

}  // namespace velgarin
