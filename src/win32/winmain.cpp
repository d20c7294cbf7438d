// velgarin.exe's start: the window, the save named on the command line, the message loop.
#include <windows.h>

#include <string>
#include <vector>

#include "catalogue/unpack.h"
#include "win32/main_window.h"
#include "win32/program_start.h"

// The manifest makes the program aware of each screen's DPI before the window exists.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    const std::vector<std::string> args = velgarin::program_arguments();
    velgarin::Win32MainWindow window(velgarin::unpack_catalogue(velgarin::program_folder()));
    ::ShowWindow(window.handle(), show);
    if (args.size() == 1)
        window.open_path(args[0]);
    MSG message;
    while (window.next_message(message))
        window.dispatch(message);
    return 0;
}
