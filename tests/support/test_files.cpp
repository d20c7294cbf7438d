#include "support/test_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

namespace velgarin::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::random_device random;
    const std::string name =
        std::string("velgarin-") + (info ? info->name() : "test") + "-" + std::to_string(random());
    path_ = fs::temp_directory_path() / name;
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Tests may take write permission away; give it back so the folder can go.
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

fs::path TempDir::copy_fixture(const std::string& name) const {
    const fs::path target = path_ / name;
    fs::copy_file(fixture_path(name), target, fs::copy_options::overwrite_existing);
    return target;
}

fs::path TempDir::write(const std::string& name, ByteView bytes) const {
    const fs::path target = path_ / name;
    std::ofstream out(target, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return target;
}

fs::path fixture_path(const std::string& name) {
    return fs::path(VELGARIN_FIXTURE_DIR) / name;
}

Bytes fixture_bytes(const std::string& name) {
    return read_file(fixture_path(name));
}

Bytes read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

std::string quote(const fs::path& path) {
    std::string quoted = "'";
    for (char c : path.string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string cli() {
    const char* other = std::getenv("VELGARIN_CLI_UNDER_TEST");
    return quote(other != nullptr ? other : VELGARIN_CLI);
}

bool ruby_loads(const fs::path& path) {
    const std::string script = std::string(VELGARIN_FIXTURE_SCRIPTS) + "/marshal_load.rb";
    const CommandResult result =
        run_command(quote(VELGARIN_RUBY) + " " + quote(script) + " " + quote(path));
    return result.exit_code == 0;
}

SaveDescription describe_save(const fs::path& path) {
    const std::string script = std::string(VELGARIN_FIXTURE_SCRIPTS) + "/describe_save.rb";
    const CommandResult result =
        run_command(quote(VELGARIN_RUBY) + " " + quote(script) + " " + quote(path));
    SaveDescription description;
    if (result.exit_code != 0)
        return description;
    std::size_t from = 0;
    while (from < result.output.size()) {
        const std::size_t end = std::min(result.output.find('\n', from), result.output.size());
        const std::string line = result.output.substr(from, end - from);
        const std::size_t equals = line.find(" = ");
        if (equals != std::string::npos)
            description[line.substr(0, equals)] = line.substr(equals + 3);
        from = end + 1;
    }
    return description;
}

std::map<std::string, std::string> differences(const SaveDescription& before,
                                               const SaveDescription& after) {
    std::map<std::string, std::string> changed;
    auto value_in = [](const SaveDescription& side, const std::string& key) {
        const auto found = side.find(key);
        return found == side.end() ? std::string("(none)") : found->second;
    };
    for (const auto& [key, value] : before) {
        if (value_in(after, key) != value)
            changed[key] = value + " -> " + value_in(after, key);
    }
    for (const auto& [key, value] : after) {
        if (!before.contains(key))
            changed[key] = "(none) -> " + value;
    }
    return changed;
}

}  // namespace velgarin::test
