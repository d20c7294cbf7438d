#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "save/bytes.h"
#include "support/hex_dump.h"

namespace velgarin::test {

// A folder of its own for one test, removed afterwards; fixtures are copied into it so
// nothing ever writes into the source or build tree.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path copy_fixture(const std::string& name) const;
    std::filesystem::path write(const std::string& name, ByteView bytes) const;

  private:
    std::filesystem::path path_;
};

std::filesystem::path fixture_path(const std::string& name);
Bytes fixture_bytes(const std::string& name);
Bytes read_file(const std::filesystem::path& path);

struct CommandResult {
    int exit_code;
    std::string output;  // standard output and standard error together
};
CommandResult run_command(const std::string& command);
std::string quote(const std::filesystem::path& path);

// The command line under test, quoted for a shell: the one built beside the tests, or the
// program VELGARIN_CLI_UNDER_TEST names (the Windows build under wine, through a wrapper).
std::string cli();

// Ruby's own Marshal.load of every stream of the file.
bool ruby_loads(const std::filesystem::path& path);

// Every value of the save as Ruby reads it: "Game_Actor(2).@level" -> "50". Empty when
// Ruby cannot read the file.
using SaveDescription = std::map<std::string, std::string>;
SaveDescription describe_save(const std::filesystem::path& path);

// The places whose values differ, with "before -> after"; a place only one side has shows
// "(none)" on the other.
std::map<std::string, std::string> differences(const SaveDescription& before,
                                               const SaveDescription& after);

}  // namespace velgarin::test
