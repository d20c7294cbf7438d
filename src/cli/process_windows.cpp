#include <windows.h>
// after windows.h
#include <shellapi.h>

#include "cli/language.h"
#include "process.h"
#include "save/save_file.h"

namespace velgarin::cli {

std::vector<std::string> utf8_arguments(int, char**) {
    ::SetConsoleOutputCP(CP_UTF8);
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(utf8_of(std::filesystem::path(wide[i])));
    ::LocalFree(wide);
    return arguments;
}

Language system_language() {
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_CHINESE ? Language::chinese
                                                                       : Language::english;
}

}  // namespace velgarin::cli
