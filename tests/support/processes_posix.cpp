#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstdio>

#include "support/test_files.h"

namespace velgarin::test {

CommandResult run_command(const std::string& command) {
    CommandResult result{-1, ""};
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        result.output += buffer.data();
    }
    // Windows programs end their lines with CR LF; the tests compare lines.
    std::erase(result.output, '\r');
    const int status = ::pclose(pipe);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

const char* why_permissions_do_not_bind() {
    return ::geteuid() == 0 ? "root reads and writes whatever the permissions say" : nullptr;
}

void set_environment(const char* name, const std::string& value) {
    ::setenv(name, value.c_str(), 1);
}

}  // namespace velgarin::test
