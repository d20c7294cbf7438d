#pragma once
// The hidden weapon page: the party's weapon stock, off screen, its load steps run with every
// load.

#include "base/result.h"
#include "document/edit.h"
#include "window/window_controls.h"

namespace velgarin {

struct ProgramState;

// The retired weapon-stock editor: the party's @weapons hash (weapon id to count). Its
// panel is never on screen, but its load steps run with every load.
void fill_weapon_pool(ListBox& pool);
void render_weapon_stock(const ProgramState& state, const WindowControls& controls);

// Add one of the pool's selected weapon, or raise it to 99.
Status on_weapon_add_clicked(ProgramState& state, const WindowControls& controls);
Status on_weapon_max_clicked(ProgramState& state, const WindowControls& controls);

// What the user changed: the stock as the buttons left it.
Edit weapon_page_edit(const ProgramState& state);
Status save_weapon_stock(ProgramState& state);

}  // namespace velgarin
