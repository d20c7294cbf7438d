// File names and the user's data folder on Windows: the final path of a file, and the known
// local application data folder.
#include <windows.h>
// after windows.h
#include <knownfolders.h>
#include <shlobj.h>

#include <charconv>
#include <cwchar>
#include <string_view>
#include <vector>

#include "save/save_file.h"
#include "save/system_paths.h"
#include "save/windows_paths.h"

namespace velgarin {

namespace fs = std::filesystem;

namespace {

// The longest path the plain form takes: a folder's limit, the smaller one.
constexpr std::size_t kPlainLongest = MAX_PATH - 12;

// "\\?\C:\Game\x.sav" as "C:\Game\x.sav", "\\?\UNC\server\share" as "\\server\share".
std::wstring without_device_prefix(std::wstring path) {
    constexpr std::wstring_view kUnc = L"\\\\?\\UNC\\";
    constexpr std::wstring_view kLocal = L"\\\\?\\";
    if (path.starts_with(kUnc))
        return L"\\\\" + path.substr(kUnc.size());
    if (path.starts_with(kLocal))
        return path.substr(kLocal.size());
    return path;
}

// A file that is not there as the portable condition, so that a caller tells a file that has
// gone from one whose path could not be looked up.
std::error_code error_of(DWORD code) {
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
        return std::make_error_code(std::errc::no_such_file_or_directory);
    return {static_cast<int>(code), std::system_category()};
}

HANDLE open_for_lookup(const fs::path& path) {
    // Only its attributes asked for and every sharing allowed: looking the file up disturbs
    // no one.
    return ::CreateFileW(system_form(path).c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::optional<std::string> identity_of(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info))
        return std::nullopt;
    const unsigned long long index =
        (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    char text[40];
    char* end = std::to_chars(text, text + sizeof text, info.dwVolumeSerialNumber, 16).ptr;
    *end++ = '-';
    end = std::to_chars(end, text + sizeof text, index, 16).ptr;
    return std::string(text, end);
}

// The system's final path of an open file, the buffer grown to the size the call asks for (a
// path may be far longer than 260 characters); nothing when the call fails.
std::optional<std::wstring> final_path(HANDLE file) {
    std::wstring name(MAX_PATH, L'\0');
    // A rename between two calls may ask for more again; a few rounds are plenty.
    for (int round = 0; round < 4; ++round) {
        const DWORD length = ::GetFinalPathNameByHandleW(
            file, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
        if (length == 0)
            return std::nullopt;
        if (length < name.size()) {
            name.resize(length);
            return without_device_prefix(std::move(name));
        }
        name.resize(length);  // what it needs, its terminating zero included
    }
    return std::nullopt;
}

// Where the final path is not to be had (wine's GetFinalPathNameByHandleW answers "more data
// available" past about 260 characters, whatever the buffer): the volume the path lies on and
// the file's name on that volume, kept only when it names the open file itself.
std::optional<std::wstring> path_on_volume(HANDLE file, const fs::path& path) {
    const std::wstring given = system_form(path);
    std::wstring volume(given.size() + 1, L'\0');
    if (!::GetVolumePathNameW(given.c_str(), volume.data(), static_cast<DWORD>(volume.size())))
        return std::nullopt;
    volume.resize(std::wcslen(volume.c_str()));
    while (!volume.empty() && volume.back() == L'\\')
        volume.pop_back();
    // Room for the longest name a volume holds (32767 characters) after the structure's head.
    std::vector<DWORD> buffer((sizeof(FILE_NAME_INFO) + 32768 * sizeof(wchar_t)) / sizeof(DWORD));
    if (!::GetFileInformationByHandleEx(file, FileNameInfo, buffer.data(),
                                        static_cast<DWORD>(buffer.size() * sizeof(DWORD))))
        return std::nullopt;
    const auto* info = reinterpret_cast<const FILE_NAME_INFO*>(buffer.data());
    std::wstring found = without_device_prefix(
        volume + std::wstring(info->FileName, info->FileNameLength / sizeof(wchar_t)));
    HANDLE again = open_for_lookup(fs::path(found));
    if (again == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const bool same = identity_of(again) == identity_of(file);
    ::CloseHandle(again);
    return same ? std::optional<std::wstring>(std::move(found)) : std::nullopt;
}

}  // namespace

std::wstring system_form(const fs::path& path) {
    if (path.wstring().starts_with(L"\\\\?\\"))
        return path.wstring();
    std::error_code error;
    // The \\?\ form is taken as written, never tidied: no "." or "..", backslashes only.
    fs::path absolute = fs::absolute(path, error);
    const std::wstring text =
        error ? path.wstring() : absolute.lexically_normal().make_preferred().wstring();
    if (text.size() < kPlainLongest)
        return text;
    if (text.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + text.substr(2);
    return L"\\\\?\\" + text;
}

fs::path real_path(const fs::path& path, std::error_code& error) {
    error.clear();
    HANDLE file = open_for_lookup(path);
    if (file == INVALID_HANDLE_VALUE) {
        error = error_of(::GetLastError());
        return {};
    }
    std::optional<std::wstring> real = final_path(file);
    const DWORD final_error = ::GetLastError();
    if (!real)
        real = path_on_volume(file, path);
    ::CloseHandle(file);
    if (!real) {
        error = error_of(final_error);
        return {};
    }
    return fs::path(std::move(*real));
}

fs::path resolved_path(const fs::path& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (fs::path real = real_path(absolute, error); !error)
        return real;
    if (fs::path folder = real_path(absolute.parent_path(), error); !error)
        return folder / absolute.filename();
    return absolute.lexically_normal();
}

std::string comparable_text(const fs::path& resolved) {
    std::wstring text = resolved.wstring();
    ::CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return utf8_of(fs::path(text));
}

std::optional<std::string> file_identity(const fs::path& path) {
    HANDLE file = open_for_lookup(path);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<std::string> identity = identity_of(file);
    ::CloseHandle(file);
    return identity;
}

fs::path user_data_folder() {
    wchar_t* folder = nullptr;
    fs::path found;
    if (::SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK)
        found = fs::path(folder);
    ::CoTaskMemFree(folder);
    return found;
}

}  // namespace velgarin
