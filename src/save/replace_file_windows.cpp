#include <windows.h>

#include <algorithm>
#include <iterator>
#include <random>

#include "save/replace_file.h"
#include "save/save_file.h"
#include "save/save_messages.h"
#include "save/windows_error.h"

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
constexpr DWORD kHeldErrors[] = {ERROR_SHARING_VIOLATION, ERROR_ACCESS_DENIED, ERROR_LOCK_VIOLATION,
                                 ERROR_UNABLE_TO_REMOVE_REPLACED, ERROR_UNABLE_TO_MOVE_REPLACEMENT};
// What a player may have set on a save and expects to find again after an edit.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool held_by_another_program(DWORD error) {
    return std::ranges::find(kHeldErrors, error) != std::end(kHeldErrors);
}

// Puts the written temporary file in the target's place. Replacing the file itself keeps
// its attributes, permissions, creation time and streams (ReplaceFileW does; the attributes
// are also set here, for systems whose ReplaceFileW leaves them).
bool move_into_place(const std::wstring& temporary, const std::wstring& target,
                     bool keep_metadata) {
    if (!keep_metadata) {
        return ::MoveFileExW(temporary.c_str(), target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        ::SetFileAttributesW(temporary.c_str(), attributes & kKeptAttributes);
    return ::ReplaceFileW(
        target.c_str(), temporary.c_str(), nullptr,
        REPLACEFILE_WRITE_THROUGH | REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
        nullptr, nullptr);
}

std::wstring temporary_name(const fs::path& target) {
    static const char* letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string suffix;
    for (int i = 0; i < 6; ++i)
        suffix += letters[random() % 36];
    return (target.parent_path() / path_from_utf8(temporary_prefix() + suffix)).wstring();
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
                                               const fs::path* like) {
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
    written = written && ::FlushFileBuffers(file);
    std::string failure = written ? std::string() : last_windows_error();
    ::CloseHandle(file);
    if (!written) {
        ::DeleteFileW(temporary.c_str());
        return Message(save_text("system-error"), {{"reason", failure}});
    }
    const bool keep_metadata = like != nullptr && *like == target;
    bool moved = move_into_place(temporary, target.wstring(), keep_metadata);
    for (const DWORD wait : kRetryWaitsMs) {
        if (moved || !held_by_another_program(::GetLastError()))
            break;
        ::Sleep(wait);
        moved = move_into_place(temporary, target.wstring(), keep_metadata);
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
