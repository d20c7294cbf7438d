// velgarin.exe's start: the window, the save named on the command line, the message loop.
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/utf8_path.h"
#include "catalogue/unpack.h"
#include "win32/main_window.h"

namespace {

std::string program_folder() {
    std::wstring path(MAX_PATH * 4, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return velgarin::utf8_of(std::filesystem::path(path).parent_path());
}

}  // namespace

// The manifest makes the program aware of each screen's DPI before the window exists.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i)
        args.push_back(velgarin::narrow(arguments[i]));
    ::LocalFree(arguments);

    velgarin::Win32MainWindow window(
        velgarin::unpack_catalogue(velgarin::path_from_utf8(program_folder())));
    ::ShowWindow(window.handle(), show);
    if (args.size() == 1)
        window.open_path(args[0]);
    MSG message;
    while (window.next_message(message))
        window.dispatch(message);
    return 0;
}
