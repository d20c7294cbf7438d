/*
 * Builds a window whose controls are plain members of one object, and hands their addresses out
 * through the same WindowControls table that the page code takes.
 */
#include "window/memory_window.h"

#include "window/weapons/weapon_stock.h"

namespace velgarin {

// The table points into this very object, so it holds good only while the window stays at the
// address where it was built.
MemoryWindow::MemoryWindow() {
    controls_ = WindowControls{
        .generals = &generals,
        .general_count = &general_count,
        .level = &level,
        .attributes = {},
        .equipment = {},
        .skills = &skills,
        .skill_count = &skill_count,
        .skill_pool = &skill_pool,
        .team = &team,
        .team_pool = &team_pool,
        .team_count = &team_count,
        .office = &office,
        .office_pool = &office_pool,
        .office_count = &office_count,
        .gold = &gold,
        .training = &training,
        .talent_cap = &talent_cap,
        .weapon_stock = &weapon_stock,
        .weapon_pool = &weapon_pool,
        .weapon_kinds = &weapon_kinds,
        .save_path = &save_path,
        .open_dialog = &open_dialog,
        .general_file_dialog = &general_file_dialog,
    };
    // The arrays start empty in the initializer above and get their pointers here, one per member
    // control.
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        controls_.attributes[i] = &attributes[i];
    for (std::size_t i = 0; i < kEquipmentKinds; ++i)
        controls_.equipment[i] = &equipment[i];
    fill_weapon_pool(weapon_pool);
}

}  // namespace velgarin
