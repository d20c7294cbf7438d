#pragma once

#include <cstddef>
#include <string>

#include "window/page_model.h"
#include "window/window_layout.h"

namespace velgarin {

// What the window tells of itself, in its language: the tooltips and the 说明 page.

// A general's entry: the level and the six bonuses as the pages hold them now. Empty for an
// entry that is no general of the pages.
std::string general_tip(const PageModel& pages, std::size_t general);

// A number box: the range it takes. Empty for a control that is no such box.
std::string number_box_tip(layout::ControlId box);

// An entry of an equipment drop-down: the slot it fills and its id.
std::string equipment_tip(std::size_t kind, long long id);

// The 说明 page: the pages, the keys, the ranges and where the versions are kept.
std::string help_page_text();

}  // namespace velgarin
