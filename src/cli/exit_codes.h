#pragma once
// The exit codes scripts rely on, one per kind of outcome.

namespace velgarin::cli {

// The codes scripts rely on; see the README.
enum ExitCode : int {
    kExitOk = 0,
    kExitDifferent = 1,  // diff: the saves differ
    kExitUsage = 2,
    kExitUnreadable = 3,
    kExitRefused = 4,
    kExitWriteFailed = 5,
};

}  // namespace velgarin::cli
