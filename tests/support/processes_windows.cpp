#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "save/save_file.h"
#include "support/test_files.h"

namespace velgarin::test {

namespace fs = std::filesystem;

namespace {

// Closes a handle when it goes out of scope.
struct OwnedHandle {
    HANDLE handle = nullptr;
    ~OwnedHandle() {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
};

}  // namespace

// Straight through CreateProcessW, no cmd.exe: the command is already a Windows command line
// (program and arguments quoted by quote()), and cmd's own quoting rules would only get in
// the way.
CommandResult run_command(const std::string& command) {
    CommandResult result{-1, ""};
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    OwnedHandle reader, writer;
    if (!CreatePipe(&reader.handle, &writer.handle, &inheritable, 0))
        return result;
    SetHandleInformation(reader.handle, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writer.handle;
    startup.hStdError = writer.handle;
    // UTF-8 to UTF-16 as the program turns file names.
    std::wstring line = path_from_utf8(command).native();
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process))
        return result;
    OwnedHandle process_handle{process.hProcess}, thread_handle{process.hThread};
    CloseHandle(writer.handle);
    writer.handle = nullptr;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(reader.handle, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        result.output.append(buffer, read);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exit_code = 0;
    GetExitCodeProcess(process.hProcess, &exit_code);
    result.exit_code = static_cast<int>(exit_code);
    std::erase(result.output, '\r');
    return result;
}

// The command shares this program's console with its output going to NUL: a console of
// its own would outlive it under wine when it is killed.
BackgroundCommand::BackgroundCommand(const std::string& command) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    OwnedHandle nowhere{CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inheritable,
                                    OPEN_EXISTING, 0, nullptr)};
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = nowhere.handle;
    startup.hStdError = nowhere.handle;
    std::wstring line = path_from_utf8(command).native();
    PROCESS_INFORMATION process{};
    running_ = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                              &startup, &process);
    if (running_)
        CloseHandle(process.hThread);
    process_ = reinterpret_cast<std::intptr_t>(process.hProcess);
}

BackgroundCommand::~BackgroundCommand() {
    kill();
}

void BackgroundCommand::kill() {
    if (!running_)
        return;
    const HANDLE process = reinterpret_cast<HANDLE>(process_);
    TerminateProcess(process, 1);
    WaitForSingleObject(process, INFINITE);
    CloseHandle(process);
    running_ = false;
}

// The quoting CommandLineToArgvW undoes: backslashes are literal except before a quote.
std::string quote(const fs::path& path) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : utf8_of(path)) {
        if (c == '"')
            quoted.append(backslashes + 1, '\\');
        backslashes = c == '\\' ? backslashes + 1 : 0;
        quoted += c;
    }
    quoted.append(backslashes, '\\');
    return quoted + "\"";
}

// A Windows build with Ruby installed runs it directly. Under wine there is none: the test
// run starts tests/fixtures/answer_from_folder.rb on the host, which watches a folder both
// sides see: a question is the save plus a file naming the script, the answer the exit code
// and output; each is written whole and then renamed.
CommandResult run_ruby_script(const std::string& script, const fs::path& save) {
    const char* folder_setting = std::getenv("VELGARIN_RUBY_FOLDER");
    if (folder_setting == nullptr) {
        if (std::string(VELGARIN_RUBY).empty())
            return {-1, "neither Ruby nor VELGARIN_RUBY_FOLDER to ask"};
        const fs::path script_path = path_from_utf8(VELGARIN_FIXTURE_SCRIPTS) / script;
        return run_command(quote(path_from_utf8(VELGARIN_RUBY)) + " " + quote(script_path) + " " +
                           quote(save));
    }
    const fs::path folder = path_from_utf8(folder_setting);
    const std::string id =
        std::to_string(std::random_device{}()) + "-" + std::to_string(GetCurrentProcessId());
    fs::copy_file(save, folder / (id + ".sav"), fs::copy_options::overwrite_existing);
    std::ofstream(folder / (id + ".writing")) << script;
    fs::rename(folder / (id + ".writing"), folder / (id + ".question"));

    const fs::path answer = folder / (id + ".answer");
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(answer)) {
        if (std::chrono::steady_clock::now() > give_up)
            return {-1, "no answer from Ruby in 60 s; is answer_from_folder.rb running?"};
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(answer, std::ios::binary);
    CommandResult result{-1, ""};
    in >> result.exit_code;
    in.ignore(1);
    std::stringstream output;
    output << in.rdbuf();
    result.output = output.str();
    in.close();
    fs::remove(answer);
    return result;
}

const char* why_permissions_do_not_bind() {
    return "Windows attributes cannot take read permission, or a folder's write permission, away";
}

}  // namespace velgarin::test
