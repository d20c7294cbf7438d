#pragma once

#include <vector>
#include "pages/window_controls.h"

#include "pages/page_edit.h"
#include "save/result.h"
#include "save/splice.h"

namespace velgarin {

struct ProgramState;

inline constexpr int kMaxWeaponCount = 99;

// The stock as the load read it: each row's weapon id and count, as the game reads them.
struct LoadedWeapons {
    std::vector<std::pair<long long, long long>> rows;
    std::size_t hash_at = 0;            // 0-based offset of the hash in the image
    std::size_t stored_length = 0;      // its size, entries after an id of 0 included
    std::optional<Message> unreadable;  // why the stock cannot be saved, if it cannot
};

// The retired weapon-stock editor: the party's @weapons hash (weapon id to count). Its
// panel is never on screen, but its load steps run with every load.
void fill_weapon_pool(ListBox& pool);
void load_weapon_kind_count(const ProgramState& state, const WindowControls& controls);
void load_weapon_stock(ProgramState& state, const WindowControls& controls);

// Add one of the pool's selected weapon, or raise it to 99.
Status on_weapon_add_clicked(const ProgramState& state, const WindowControls& controls);
Status on_weapon_max_clicked(const ProgramState& state, const WindowControls& controls);

Status save_weapon_stock(ProgramState& state, const WindowControls& controls);
Result<PageEdit> weapon_stock_splices(const ProgramState& state, const WindowControls& controls);

}  // namespace velgarin
