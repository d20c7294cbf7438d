#pragma once
// The skill page's buttons, the pool's double-click and Delete, on the general the pane shows.

#include "base/result.h"
#include "window/program_state.h"
#include "window/window_controls.h"

namespace velgarin {

// The general being edited is the one the pane shows. Each action returns why it
// was refused, if it was; a refusal changes nothing.

// "增": append the pool's selected skill.
Status on_add_skill_clicked(ProgramState& state, const WindowControls& controls);
// "替": put the pool's selected skill in place of the selected one (ids above 64 only).
Status on_replace_skill_clicked(ProgramState& state, const WindowControls& controls);
// Double-click in the pool: replace the selected skill (ids from 60), or else append.
Status on_pool_skill_double_clicked(ProgramState& state, const WindowControls& controls);
// Delete, or 删除此技能 in the skill list's menu: the selected skill goes.
Status on_skill_delete(ProgramState& state, const WindowControls& controls);

}  // namespace velgarin
