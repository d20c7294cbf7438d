// hold_file FILE MILLISECONDS: holds FILE open as an antivirus or a sync client does (others
// may read it, but not write, rename or delete it) for that long, and says "held" on
// standard output once it does, so a test knows when to start the write it blocks.
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <cstdio>
#include <cwchar>

int main() {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (count != 3) {
        std::fputs("usage: hold_file FILE MILLISECONDS\n", stderr);
        return 2;
    }
    HANDLE file = ::CreateFileW(arguments[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot open the file (error %lu)\n", ::GetLastError());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    ::Sleep(static_cast<DWORD>(std::wcstoul(arguments[2], nullptr, 10)));
    ::CloseHandle(file);
    return 0;
}
