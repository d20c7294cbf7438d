// A write killed at any moment leaves the old or the new save, and no leftovers.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "save/save_file.h"
#include "support/test_files.h"
#include "support/well_formed.h"

namespace velgarin {
namespace {

namespace fs = std::filesystem;

// Two well-formed saves of different sizes; a torn write would show as neither.
Bytes save_of(std::size_t elements, std::uint8_t value) {
    // The count is written in the two-byte form, low byte first, so 20000 becomes 20 4E. More than
    // 65535 elements would not fit.
    Bytes bytes{0x04, 0x08, '[', 0x02};
    bytes.push_back(static_cast<std::uint8_t>(elements & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(elements >> 8));
    for (std::size_t i = 0; i < elements; ++i)
        bytes.insert(bytes.end(), {'i', value});
    return bytes;
}

TEST(CrashSafeWrite, AKilledWriteLeavesTheOldOrTheNewSaveAndNoLeftovers) {
    const Bytes old_save = save_of(20000, 0x06);
    const Bytes new_save = save_of(30000, 0x07);
    test::TempDir dir;
    const fs::path target = dir.write("game.sav", old_save);
    // The fixed seed repeats the same delays, though where in a write the kill lands still varies.
    std::mt19937 random(12345);
    for (int round = 0; round < 300; ++round) {
        const pid_t child = ::fork();
        // A failed fork gives -1, and kill with -1 would signal every process this user may
        // signal.
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The endless loop keeps the child from ever running on into the parent's checks.
            for (int i = 0;; ++i)
                (void)write_back(target, test::well_formed(i % 2 == 0 ? new_save : old_save));
        }
        ::usleep(static_cast<useconds_t>(random() % 3000));
        ::kill(child, SIGKILL);
        // Waiting makes sure the child is gone before the file is read.
        int status = 0;
        ::waitpid(child, &status, 0);
        const Bytes now = test::read_file(target);
        ASSERT_TRUE(now == old_save || now == new_save) << "torn save after round " << round;
        remove_stale_temporaries(target.parent_path());
        // The one entry left must be the save itself.
        ASSERT_EQ(dir.entry_count(), 1u) << "a temporary file was left after round " << round;
    }
}

}  // namespace
}  // namespace velgarin
