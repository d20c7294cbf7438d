// Whether the Win32 window's controls stand as the layout table makes them.
#pragma once

#include <optional>
#include <string>

#include "win32/main_window.h"

namespace velgarin::win32_test {

// Looks each control up as another program would, by its id, and compares its class, caption
// and place (at the window's DPI) with the layout row it was made from; the first difference,
// if any.
std::optional<std::string> differs_from_layout(const Win32MainWindow& window);

}  // namespace velgarin::win32_test
