#pragma once

#include <string>
#include <vector>

namespace velgarin::cli {

// What the process takes from its system, one file per system (with system_language() of
// language.h).

// The command line as UTF-8 texts, program name first. Windows hands main() its arguments
// in the ANSI code page, which cannot carry every general's name; there they are taken
// from the wide command line instead. Also makes the console print UTF-8.
std::vector<std::string> utf8_arguments(int argc, char** argv);

}  // namespace velgarin::cli
