#pragma once
// What a program over the Win32 window learns as it starts: its arguments and its folder.

#include <filesystem>
#include <string>
#include <vector>

namespace velgarin {

// The command line's arguments after the program's name, as UTF-8, split as Windows splits
// them.
std::vector<std::string> program_arguments();

// The folder the running .exe lies in: the catalogue file is looked for beside it.
std::filesystem::path program_folder();

}  // namespace velgarin
