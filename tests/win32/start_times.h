// How long velgarin.exe takes to start on a save, beside its start without one.
#pragma once

#include <string>

namespace velgarin::win32_test {

// Starts `program` in turn without a save, until its window has painted, and on `save`, until
// its generals list is filled and painted; `runs` of each after one of each unmeasured. Prints
// the medians and the median of the runs' ratios. No time fails it: 1 only when a start never
// got there (a window that never showed or never listed the save's generals).
int print_start_times(const std::string& program, const std::string& save, int runs);

}  // namespace velgarin::win32_test
