#pragma once
// The 队伍 and 编成所 pages: their buttons, Delete, their saves, and the unlock of the story's
// locks on generals.

#include <vector>

#include "base/result.h"
#include "document/edit.h"
#include "window/window_controls.h"

namespace velgarin {

struct ProgramState;

// The count box and the list, as the page holds them.
void render_roster(const ProgramState& state, Roster roster, const WindowControls& controls);

// The page's buttons and the pool's double-click, on the pool's and the list's selected
// entries; each says why it refused, if it did, and a pick it took that the game may not
// take (a team member outside the office, a general the story keeps from joining) leaves
// its notes in the state.
Status on_roster_add_clicked(ProgramState& state, Roster roster, const WindowControls& controls);
Status on_roster_replace_clicked(ProgramState& state, Roster roster,
                                 const WindowControls& controls);
Status on_roster_pool_double_clicked(ProgramState& state, Roster roster,
                                     const WindowControls& controls);

// Delete, or 移出 in the list's menu: the list's selected member leaves it.
Status on_roster_delete(ProgramState& state, Roster roster, const WindowControls& controls);

// What the user changed on the page: the list as its buttons left it.
Edit roster_page_edit(const ProgramState& state, Roster roster);
Status save_roster(ProgramState& state, Roster roster);

// 解除武将锁定: lifts the story's locks on generals joining and leaving, and writes the save.
Status unlock_restricted_generals(ProgramState& state);

}  // namespace velgarin
