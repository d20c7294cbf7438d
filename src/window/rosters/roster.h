#pragma once

#include <vector>

#include "document/edit.h"
#include "save/result.h"
#include "window/window_controls.h"

namespace velgarin {

struct ProgramState;

// Load step: the count box and the list, as the document holds them.
void load_roster(const ProgramState& state, Roster roster, const WindowControls& controls);

// The page's buttons and the pool's double-click; each says why it refused, if it did.
Status on_roster_add_clicked(const ProgramState& state, Roster roster,
                             const WindowControls& controls);
Status on_roster_replace_clicked(const ProgramState& state, Roster roster,
                                 const WindowControls& controls);
Status on_roster_pool_double_clicked(const ProgramState& state, Roster roster,
                                     const WindowControls& controls);

// What the user changed on the page: the list as its buttons left it.
Edit roster_page_edit(Roster roster, const WindowControls& controls);
Status save_roster(ProgramState& state, Roster roster, const WindowControls& controls);

// 解除武将锁定: lifts the story's locks on generals joining and leaving, and writes the save.
Status unlock_restricted_generals(ProgramState& state);

}  // namespace velgarin
