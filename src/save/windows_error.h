#pragma once
// The system's own words for a Windows error, for the messages that pass them on.

#include <string>

namespace velgarin {

// The system's text for the calling thread's last error, in UTF-8.
std::string last_windows_error();

}  // namespace velgarin
