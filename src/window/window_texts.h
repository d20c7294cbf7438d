#pragma once
// What the window tells of itself in its language: the tooltips, the shown general's caption
// and the 说明 page.

#include <cstddef>
#include <string>

#include "window/page_model.h"
#include "window/program_state.h"
#include "window/window_layout.h"

namespace velgarin {

// What the window tells of itself, in its language: the tooltips and the 说明 page.

// A general's entry: the level and the six bonuses as the pages hold them now, and that the
// list can be filtered. Empty for an entry that is no general of the pages.
std::string general_tip(const PageModel& pages, std::size_t general);

// The line above the 武将 page's boxes: the shown general's name and actor id, and whether
// he is read-only; empty while no general is shown.
std::string shown_general_caption(const ProgramState& state);

// A number box: the range it takes. Empty for a control that is no such box.
std::string number_box_tip(layout::ControlId box);

// An entry of an equipment drop-down: the slot it fills and its id.
std::string equipment_tip(std::size_t kind, long long id);

// The 说明 page: the pages, the keys, the ranges and where the versions are kept.
std::string help_page_text();

}  // namespace velgarin
