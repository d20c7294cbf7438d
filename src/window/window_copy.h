#pragma once

#include "window/window_controls.h"

namespace velgarin {

// Copies what every control holds (texts, items, selections, rows) from one window to
// another: a load fills a snapshot on its own thread, and the window takes it over whole.
void copy_window(const WindowControls& from, const WindowControls& to);

}  // namespace velgarin
