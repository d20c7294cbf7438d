// File names and the user's data folder on Windows: the final path of a file, and the known
// local application data folder.
#include <windows.h>
// after windows.h
#include <knownfolders.h>
#include <shlobj.h>

#include <charconv>
#include <string_view>

#include "save/save_file.h"
#include "save/system_paths.h"

namespace velgarin {

namespace fs = std::filesystem;

namespace {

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

}  // namespace

fs::path real_path(const fs::path& path, std::error_code& error) {
    error.clear();
    // No access asked and every sharing allowed: looking up the name disturbs no one.
    HANDLE file = ::CreateFileW(path.wstring().c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error.assign(static_cast<int>(::GetLastError()), std::system_category());
        return {};
    }
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()),
                                               FILE_NAME_NORMALIZED);
    if (length >= name.size()) {
        name.resize(length);
        length = ::GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()),
                                             FILE_NAME_NORMALIZED);
    }
    if (length == 0 || length >= name.size())
        error.assign(static_cast<int>(::GetLastError()), std::system_category());
    ::CloseHandle(file);
    if (error)
        return {};
    name.resize(length);
    return fs::path(without_device_prefix(std::move(name)));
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
    HANDLE file = ::CreateFileW(path.wstring().c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(file, &info);
    ::CloseHandle(file);
    if (!known)
        return std::nullopt;
    const unsigned long long index =
        (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    char text[40];
    char* end = std::to_chars(text, text + sizeof text, info.dwVolumeSerialNumber, 16).ptr;
    *end++ = '-';
    end = std::to_chars(end, text + sizeof text, index, 16).ptr;
    return std::string(text, end);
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
