// The in-memory window's controls wired to their roles, and copied whole for the next test.
#include "support/memory_window.h"

#include "window/weapons/weapon_stock.h"

namespace velgarin {

// Fills only the weapon pool; the other controls start empty.
MemoryWindow::MemoryWindow() {
    wire();
    fill_weapon_pool(weapon_pool);
}

// Copies each control by name but leaves out controls_, whose pointers would still lead to the
// other window's controls. A new control must be added here as well as in wire(); one left out of
// this list would start empty in the copy.
MemoryWindow::MemoryWindow(const MemoryWindow& other)
    : generals(other.generals),
      skills(other.skills),
      skill_pool(other.skill_pool),
      team(other.team),
      team_pool(other.team_pool),
      office(other.office),
      office_pool(other.office_pool),
      weapon_pool(other.weapon_pool),
      general_count(other.general_count),
      level(other.level),
      skill_count(other.skill_count),
      team_count(other.team_count),
      office_count(other.office_count),
      gold(other.gold),
      training(other.training),
      talent_cap(other.talent_cap),
      weapon_kinds(other.weapon_kinds),
      save_path(other.save_path),
      bonuses(other.bonuses),
      equipment(other.equipment),
      shown_general_name(other.shown_general_name),
      weapon_stock(other.weapon_stock),
      open_dialog(other.open_dialog),
      general_file_dialog(other.general_file_dialog) {
    // The weapon pool came over already filled, so only the pointers need setting.
    wire();
}

// Has to run in each constructor, since every window's members have their own addresses. The
// designated initialisers must follow the order in which WindowControls declares its fields.
void MemoryWindow::wire() {
    controls_ = WindowControls{
        .generals = &generals,
        .shown_general_name = &shown_general_name,
        .general_count = &general_count,
        .level = &level,
        .bonuses = {},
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
    // The two arrays were left empty above and get one pointer per element here.
    for (std::size_t i = 0; i < kBonusCount; ++i)
        controls_.bonuses[i] = &bonuses[i];
    for (std::size_t i = 0; i < kEquipmentKinds; ++i)
        controls_.equipment[i] = &equipment[i];
}

}  // namespace velgarin
