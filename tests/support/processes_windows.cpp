// Commands run straight through CreateProcessW under Windows and wine, each inheriting only
// its own output handles.
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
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

// Straight through CreateProcessW, no cmd.exe: the command is already a Windows command line
// (program and arguments quoted by quote()), and cmd's own quoting rules would only get in
// the way. The command shares this program's console: one of its own would outlive a
// killed command under wine. Only this command's own output handles are inherited, made
// inheritable for its start alone: commands started at once from several threads would
// otherwise each inherit all the others' pipes and files, and run out of handles. Returns
// the process handle, or nullptr.
HANDLE start(const std::string& command, HANDLE output, HANDLE errors) {
    static std::mutex starting;
    const std::lock_guard<std::mutex> one_at_a_time(starting);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = errors;
    // UTF-8 to UTF-16 as the program turns file names.
    std::wstring line = path_from_utf8(command).native();
    PROCESS_INFORMATION process{};
    for (HANDLE handle : {output, errors})
        SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    const bool started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    for (HANDLE handle : {output, errors})
        SetHandleInformation(handle, HANDLE_FLAG_INHERIT, 0);
    if (!started)
        return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
}

// A file for a command's standard error, removed when the handle closes; a second pipe
// read after the first could fill up and stall the command.
HANDLE temporary_errors_file() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"vel", 0, name) == 0)
        return INVALID_HANDLE_VALUE;
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                       nullptr);
}

std::string read_from_start(HANDLE file) {
    std::string text;
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        text.append(buffer, read);
    return text;
}

}  // namespace

namespace {

// One try at running a command; false when wine could not even start it (a busy wine
// prefix now and then refuses a process or a temporary file), with the reason in errors.
bool try_run_command(const std::string& command, CommandResult& result) {
    result = {-1, "", ""};
    OwnedHandle reader, writer;
    const OwnedHandle errors{temporary_errors_file()};
    if (errors.handle == INVALID_HANDLE_VALUE ||
        !CreatePipe(&reader.handle, &writer.handle, nullptr, 0)) {
        result.errors =
            "no file or pipe for the command's output, error " + std::to_string(GetLastError());
        return false;
    }
    const OwnedHandle process{start(command, writer.handle, errors.handle)};
    if (!process.handle) {
        result.errors = "the command did not start, error " + std::to_string(GetLastError());
        return false;
    }
    CloseHandle(writer.handle);
    writer.handle = nullptr;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(reader.handle, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        result.output.append(buffer, read);
    WaitForSingleObject(process.handle, INFINITE);
    DWORD exit_code = 0;
    GetExitCodeProcess(process.handle, &exit_code);
    result.exit_code = static_cast<int>(exit_code);
    result.errors = read_from_start(errors.handle);
    std::erase(result.output, '\r');
    std::erase(result.errors, '\r');
    return true;
}

}  // namespace

CommandResult run_command(const std::string& command) {
    constexpr int kTries = 3;
    CommandResult result{-1, "", ""};
    for (int attempt = 1; !try_run_command(command, result) && attempt < kTries; ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return result;
}

BackgroundCommand::BackgroundCommand(const std::string& command) {
    const OwnedHandle nowhere{
        CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr)};
    const HANDLE process = start(command, nowhere.handle, nowhere.handle);
    running_ = process != nullptr;
    process_ = reinterpret_cast<std::intptr_t>(process);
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

bool BackgroundCommand::ended() {
    const HANDLE process = reinterpret_cast<HANDLE>(process_);
    if (running_ && WaitForSingleObject(process, 0) == WAIT_OBJECT_0) {
        CloseHandle(process);
        running_ = false;
    }
    return !running_;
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
            return {-1, "", "neither Ruby nor VELGARIN_RUBY_FOLDER to ask"};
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
            return {-1, "", "no answer from Ruby in 60 s; is answer_from_folder.rb running?"};
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(answer, std::ios::binary);
    CommandResult result{-1, "", ""};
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

void set_environment(const char* name, const std::string& value) {
    ::_putenv_s(name, value.c_str());
}

// An empty value removes the variable on Windows.
void unset_environment(const char* name) {
    ::_putenv_s(name, "");
}

}  // namespace velgarin::test
