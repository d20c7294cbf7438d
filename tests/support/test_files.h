#pragma once
// What the tests share: a folder of their own per test, the fixtures, commands run and their
// output, and Ruby's own reading of a save.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "base/bytes.h"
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
    // How many files and folders it holds: a write must leave no temporary file behind.
    std::size_t entry_count() const;

  private:
    std::filesystem::path path_;
};

// False where the system or the user may not make symbolic links (Windows, wine).
bool make_symlink(const std::filesystem::path& target, const std::filesystem::path& link);

std::filesystem::path fixture_path(const std::string& name);
Bytes fixture_bytes(const std::string& name);
Bytes read_file(const std::filesystem::path& path);

// A known place of a fixture, for a test to change bytes there: the 0-based offset of the
// first occurrence of `text` (the test fails where it does not occur).
std::size_t offset_of(ByteView bytes, std::string_view text);
// A copy with `length` bytes from offset `at` replaced, or the bytes there.
Bytes replaced(ByteView bytes, std::size_t at, std::size_t length, const Bytes& with);
Bytes bytes_at(ByteView bytes, std::size_t at, std::size_t length);

struct CommandResult {
    int exit_code;
    std::string output;  // standard output: results
    std::string errors;  // standard error: refusals, failures and notices
};
CommandResult run_command(const std::string& command);
// A command run in the background, with its output dropped, until it ends or is killed.
class BackgroundCommand {
  public:
    explicit BackgroundCommand(const std::string& command);
    ~BackgroundCommand();
    BackgroundCommand(const BackgroundCommand&) = delete;
    BackgroundCommand& operator=(const BackgroundCommand&) = delete;

    // Ends it at once, as a crash or a power cut would, and waits until it is gone.
    void kill();
    // Whether it has ended, by itself or killed.
    bool ended();

  private:
    std::intptr_t process_;
    bool running_ = true;
};

// Sets a variable of this process's environment, which the commands it runs inherit.
void set_environment(const char* name, const std::string& value);
void unset_environment(const char* name);

// The path as one argument of a command line for run_command.
std::string quote(const std::filesystem::path& path);

// The command line under test, quoted for run_command: the one built beside the tests, or
// the one VELGARIN_CLI names. cli() speaks English whatever the tests' locale, as the tests
// read its English lines; cli_program() takes the language from the environment.
std::string cli_program();
std::string cli();

// Runs one of the Ruby scripts beside the fixtures on a save.
CommandResult run_ruby_script(const std::string& script, const std::filesystem::path& save);

// Why a test that takes a permission away cannot see it refused here, or nullptr.
const char* why_permissions_do_not_bind();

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
