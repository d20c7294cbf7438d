#pragma once
// What the command line takes from its system: UTF-8 arguments, standard streams that exist,
// and UTF-8 text a Windows console shows as it means it.

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace velgarin::cli {

// What the process takes from its system, one file per system (with system_language() of
// language.h).

// The command line as UTF-8 texts, program name first. Windows hands main() its arguments
// in the ANSI code page, which cannot carry every general's name; there they are taken
// from the wide command line instead.
std::vector<std::string> utf8_arguments(int argc, char** argv);

// A standard stream the process was started without is given /dev/null, so that no file the
// command opens (a save, its temporary copy) takes its number and receives its output; the
// stream is then marked failed, and what would have gone there is reported as lost.
void guard_standard_streams();

// While it lives, the UTF-8 text printed on standard output and error reaches a Windows
// console as the characters it means, without touching the console's code page (which
// the programs run after this one rely on); redirected, the output stays UTF-8 bytes. On
// POSIX the terminal takes UTF-8 as it is and this does nothing.
class ConsoleText {
  public:
    ConsoleText();
    ~ConsoleText();
    ConsoleText(const ConsoleText&) = delete;
    ConsoleText& operator=(const ConsoleText&) = delete;

  private:
    std::vector<std::unique_ptr<std::streambuf>> buffers_;
    std::vector<std::pair<std::ostream*, std::streambuf*>> replaced_;
};

}  // namespace velgarin::cli
