// Test folders, fixtures and byte edits, found where the build put them or the environment
// names them under wine.
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "save/save_file.h"

namespace velgarin::test {

namespace fs = std::filesystem;

// Names the folder after the running test plus a random number, as in velgarin-Name-123, to keep
// tests running side by side apart. Outside a running test there is no info, and "test" stands in
// for the name.
TempDir::TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::random_device random;
    const std::string name =
        std::string("velgarin-") + (info ? info->name() : "test") + "-" + std::to_string(random());
    path_ = fs::temp_directory_path() / name;
    fs::create_directories(path_);
}

// Uses the error_code overloads, because an exception leaving a destructor would end the program.
TempDir::~TempDir() {
    std::error_code ignored;
    // Tests may take write permission away; give it back so the folder can go. A folder the
    // walk cannot enter (past 260 characters on Windows) ends it rather than the tests.
    for (fs::recursive_directory_iterator entry(path_, ignored), end; entry != end;
         entry.increment(ignored)) {
        // This comes before increment() steps into the entry, so a locked subfolder can be opened
        // when the walk descends.
        fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

fs::path TempDir::copy_fixture(const std::string& name) const {
    const fs::path target = path_ / name;
    fs::copy_file(fixture_path(name), target, fs::copy_options::overwrite_existing);
    return target;
}

fs::path TempDir::write(const std::string& name, ByteView bytes) const {
    const fs::path target = path_ / path_from_utf8(name);
    // Binary mode keeps Windows from turning 0A into 0D 0A. The stream closes on return, before
    // the caller uses the path.
    std::ofstream out(target, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return target;
}

namespace {

// A built-in path unless the environment names another: the Windows build runs under wine
// and finds the fixtures and the command line through the environment.
std::string setting(const char* variable, const char* built_in) {
    const char* value = std::getenv(variable);
    if (value != nullptr)
        return value;
    if (*built_in == '\0') {
        std::fprintf(stderr, "set %s for this build\n", variable);
        std::exit(2);
    }
    return built_in;
}

}  // namespace

fs::path fixture_path(const std::string& name) {
    return path_from_utf8(setting("VELGARIN_FIXTURES", VELGARIN_FIXTURE_DIR)) / name;
}

Bytes fixture_bytes(const std::string& name) {
    return read_file(fixture_path(name));
}

std::size_t TempDir::entry_count() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(path_), fs::directory_iterator()));
}

// Reports a refusal as false instead of throwing, since Windows may deny symlinks to ordinary
// users.
bool make_symlink(const fs::path& target, const fs::path& link) {
    std::error_code error;
    fs::create_symlink(target, link, error);
    return !error;
}

// A file that cannot be opened reads as empty, just like one with no bytes.
Bytes read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Finds the first match. The cast matters where char is signed: byte C3 is 195, but the same char
// is -61 and would not match.
std::size_t offset_of(ByteView bytes, std::string_view text) {
    const auto found =
        std::search(bytes.begin(), bytes.end(), text.begin(), text.end(),
                    [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); });
    // EXPECT_NE records the failure and carries on, so a missing text returns bytes.size().
    EXPECT_NE(found, bytes.end()) << "no \"" << text << "\" in the bytes";
    return static_cast<std::size_t>(found - bytes.begin());
}

// The length may change: 01 02 03 04 with at 1, length 2 and FF as the replacement gives 01 FF 04.
// The caller must keep at + length within the bytes.
Bytes replaced(ByteView bytes, std::size_t at, std::size_t length, const Bytes& with) {
    Bytes result(bytes.begin(), bytes.begin() + static_cast<long>(at));
    result.insert(result.end(), with.begin(), with.end());
    result.insert(result.end(), bytes.begin() + static_cast<long>(at + length), bytes.end());
    return result;
}

// The end is clamped: for 10 bytes, at 8 and length 4 give min(12, 10), so two bytes. The start is
// not, and must not exceed the size.
Bytes bytes_at(ByteView bytes, std::size_t at, std::size_t length) {
    return Bytes(bytes.begin() + static_cast<long>(at),
                 bytes.begin() + static_cast<long>(std::min(at + length, bytes.size())));
}

std::string cli_program() {
    return quote(path_from_utf8(setting("VELGARIN_CLI", VELGARIN_CLI)));
}

std::string cli() {
    return cli_program() + " --lang en";
}

bool ruby_loads(const fs::path& path) {
    return run_ruby_script("marshal_load.rb", path).exit_code == 0;
}

SaveDescription describe_save(const fs::path& path) {
    const CommandResult result = run_ruby_script("describe_save.rb", path);
    SaveDescription description;
    if (result.exit_code != 0)
        return description;
    std::size_t from = 0;
    while (from < result.output.size()) {
        // Without a final line feed find() gives npos, which min() turns into the size; from then
        // passes the end and the loop stops.
        const std::size_t end = std::min(result.output.find('\n', from), result.output.size());
        const std::string line = result.output.substr(from, end - from);
        // Splits at the first " = ", so a value may contain another: in "gold = 5" equals is 4 and
        // the value starts at 7.
        const std::size_t equals = line.find(" = ");
        if (equals != std::string::npos)
            description[line.substr(0, equals)] = line.substr(equals + 3);
        from = end + 1;
    }
    return description;
}

// The first pass finds changed and removed keys, the second only added ones. From gold 5 to gold 7
// with a new level 2, the result is gold "5 -> 7" and level "(none) -> 2".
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
