// Commands run as a shell runs them, their two streams kept apart, killed as a crash would be.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "support/test_files.h"

namespace velgarin::test {

namespace {

// Windows programs end their lines with CR LF; the tests compare lines.
std::string without_carriage_returns(std::string text) {
    std::erase(text, '\r');
    return text;
}

}  // namespace

// Standard error goes to a file of its own, so that a test sees which stream a line took.
CommandResult run_command(const std::string& command) {
    CommandResult result{-1, "", ""};
    char errors_name[] = "/tmp/velgarin-errors-XXXXXX";
    const int errors_file = ::mkstemp(errors_name);
    if (errors_file < 0)
        return result;
    ::close(errors_file);
    FILE* pipe = ::popen(("{ " + command + "\n} 2>" + quote(errors_name)).c_str(), "r");
    if (pipe != nullptr) {
        std::array<char, 4096> buffer{};
        std::size_t read = 0;
        while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            result.output.append(buffer.data(), read);
        const int status = ::pclose(pipe);
        result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const Bytes errors = read_file(errors_name);
    ::unlink(errors_name);
    result.output = without_carriage_returns(std::move(result.output));
    result.errors = without_carriage_returns(std::string(errors.begin(), errors.end()));
    return result;
}

BackgroundCommand::BackgroundCommand(const std::string& command) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, STDOUT_FILENO);
        ::dup2(nowhere, STDERR_FILENO);
        // exec, so that the shell's process becomes the command and the kill reaches it.
        ::execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    process_ = child;
    running_ = child > 0;
}

BackgroundCommand::~BackgroundCommand() {
    kill();
}

void BackgroundCommand::kill() {
    if (!running_)
        return;
    ::kill(static_cast<pid_t>(process_), SIGKILL);
    ::waitpid(static_cast<pid_t>(process_), nullptr, 0);
    running_ = false;
}

bool BackgroundCommand::ended() {
    if (running_ && ::waitpid(static_cast<pid_t>(process_), nullptr, WNOHANG) == process_)
        running_ = false;
    return !running_;
}

std::string quote(const std::filesystem::path& path) {
    std::string quoted = "'";
    for (char c : path.string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

CommandResult run_ruby_script(const std::string& script, const std::filesystem::path& save) {
    const std::string script_path = std::string(VELGARIN_FIXTURE_SCRIPTS) + "/" + script;
    return run_command(quote(VELGARIN_RUBY) + " " + quote(script_path) + " " + quote(save));
}

// Asked of the system rather than guessed from the user id: root without the capabilities
// that override permissions is bound by them like anyone.
const char* why_permissions_do_not_bind() {
    char name[] = "/tmp/velgarin-permissions-XXXXXX";
    const int made = ::mkstemp(name);
    if (made < 0)
        return "no file could be made to try the permissions on";
    ::close(made);
    ::chmod(name, 0);
    const int opened = ::open(name, O_RDONLY);
    ::unlink(name);
    if (opened < 0)
        return nullptr;
    ::close(opened);
    return "this process reads and writes whatever the permissions say (root with its "
           "capabilities)";
}

void set_environment(const char* name, const std::string& value) {
    ::setenv(name, value.c_str(), 1);
}

void unset_environment(const char* name) {
    ::unsetenv(name);
}

}  // namespace velgarin::test
