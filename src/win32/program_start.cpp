// The arguments from the wide command line and the folder from the module's own path, so
// that no code page comes between a Chinese folder name and the program.
#include "win32/program_start.h"

#include <windows.h>
// after windows.h
#include <shellapi.h>

#include "win32/win32_controls.h"

namespace velgarin {

std::vector<std::string> program_arguments() {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i)
        args.push_back(narrow(arguments[i]));
    ::LocalFree(arguments);
    return args;
}

std::filesystem::path program_folder() {
    std::wstring path(MAX_PATH * 4, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return std::filesystem::path(path).parent_path();
}

}  // namespace velgarin
