#pragma once
// What no save has written yet, page by page, and all of it as one edit for a save before
// the window closes or opens another save.

#include <array>

#include "base/result.h"
#include "document/edit.h"
#include "window/program_state.h"

namespace velgarin {

inline constexpr std::size_t kEditedPages = 4;  // 武将, 队伍, 编成所, 其他: the pages that save

// Which pages hold changes that no save has written yet, by page.
std::array<bool, kEditedPages> unsaved_pages(const ProgramState& state);

// Every page's unsaved changes as one edit, for a save before the window closes or another
// save opens; why not, when a box holds no whole number.
Result<Edit> unsaved_edit(const ProgramState& state);

}  // namespace velgarin
