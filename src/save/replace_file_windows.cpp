#include <windows.h>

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
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr)
        return ::GetLastError() == ERROR_ACCESS_DENIED;  // it runs, as another user
    DWORD code = 0;
    const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    ::CloseHandle(process);
    return running;
}

// Windows gives a new file its folder's permissions: a user's own folder is private already.
std::optional<Message> replace_file_atomically(const fs::path& target, ByteView bytes,
                                               const fs::path*) {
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
    if (written && !::MoveFileExW(temporary.c_str(), target.wstring().c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        failure = last_windows_error();
        written = false;
    }
    if (!written) {
        ::DeleteFileW(temporary.c_str());
        return Message(save_text("system-error"), {{"reason", failure}});
    }
    return std::nullopt;
}

}  // namespace velgarin
