// Replays every file of the given folders (or files) through the fuzz target, so the
// committed corpus runs as an ordinary test under g++ and the sanitizers. A path that is
// missing or holds no file fails the run: a renamed corpus must not leave a green test
// that replays nothing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz_target.h"

namespace fs = std::filesystem;

namespace {

void replay(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// The files a path names: the file itself, or every file under the folder.
std::vector<fs::path> inputs_of(const fs::path& path) {
    if (!fs::is_directory(path))
        return fs::is_regular_file(path) ? std::vector<fs::path>{path} : std::vector<fs::path>{};
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS...\n", argv[0]);
        return 2;
    }
    std::size_t count = 0;
    for (int i = 1; i < argc; ++i) {
        const std::vector<fs::path> files = inputs_of(argv[i]);
        if (files.empty()) {
            std::fprintf(stderr, "%s: no input to replay (missing, or an empty folder)\n", argv[i]);
            return 1;
        }
        for (const fs::path& file : files)
            replay(file);
        count += files.size();
    }
    std::printf("replayed %zu inputs\n", count);
    return 0;
}
