#pragma once
// Which control of the layout plays which part for the page logic: the boxes, the lists, the
// save buttons and what a filter may hide.

#include "window/window_controls.h"
#include "window/window_layout.h"

namespace velgarin::roles {

// Which control of the layout plays which role for the page logic; every window front end
// builds its WindowControls from these.

using layout::ControlId;

inline constexpr ControlId kBonusBoxes[kBonusCount] = {
    ControlId::might_edit,   ControlId::technique_edit, ControlId::intellect_edit,
    ControlId::defence_edit, ControlId::speed_edit,     ControlId::attack_edit};
inline constexpr ControlId kEquipmentBoxes[kEquipmentKinds] = {
    ControlId::weapon_combo, ControlId::shield_combo, ControlId::helmet_combo,
    ControlId::armour_combo, ControlId::accessory_combo};
inline constexpr ControlId kWeaponStock = ControlId::weapon_stock_report;
// The boxes that hold numbers the user types.
inline constexpr ControlId kNumberBoxes[] = {
    ControlId::might_edit,   ControlId::technique_edit, ControlId::intellect_edit,
    ControlId::defence_edit, ControlId::speed_edit,     ControlId::attack_edit,
    ControlId::gold_edit,    ControlId::training_edit,  ControlId::talent_cap_edit};
// Each page's save button, by page: its caption marks unsaved changes.
inline constexpr ControlId kPageSaveButtons[] = {
    ControlId::generals_save_button, ControlId::team_save_button, ControlId::office_save_button,
    ControlId::other_save_button};
// What a save button adds to its caption while its page holds unsaved changes.
inline constexpr std::string_view kUnsavedMark = " *";

// The controls that change the shown general: disabled while he is one the window cannot
// change, so that nothing can be typed that no save could write.
inline constexpr ControlId kGeneralPaneControls[] = {
    ControlId::might_edit,      ControlId::technique_edit,       ControlId::intellect_edit,
    ControlId::defence_edit,    ControlId::speed_edit,           ControlId::attack_edit,
    ControlId::weapon_combo,    ControlId::shield_combo,         ControlId::helmet_combo,
    ControlId::armour_combo,    ControlId::accessory_combo,      ControlId::skills_list,
    ControlId::skill_pool_list, ControlId::skill_replace_button, ControlId::skill_add_button};

// What becomes of a selected entry a list's filter would hide. The general shown stays in
// sight, selected, whatever is typed: the boxes never hold the values of a general the list
// does not show. In a pool the first entry kept is selected instead, so that a button never
// takes an entry the user cannot see. A drop-down's choice stays what it is, out of its open
// list while the filter misses it: the equipment changes only when the user picks.
enum class HiddenSelection { kept_in_sight, moves_to_first_kept, stays };

// The lists a filter line picks entries out of, besides the equipment drop-downs: a
// drop-down keeps its choice (a general's equipment changes only when the user picks), and
// its open list offers the first entry kept to Enter.
struct FilteredList {
    ControlId list;
    HiddenSelection hidden;
};
inline constexpr FilteredList kFilteredLists[] = {
    {ControlId::generals_list, HiddenSelection::kept_in_sight},
    {ControlId::skill_pool_list, HiddenSelection::moves_to_first_kept},
    {ControlId::team_pool_list, HiddenSelection::moves_to_first_kept},
    {ControlId::office_pool_list, HiddenSelection::moves_to_first_kept},
};

struct EditRole {
    EditBox* WindowControls::*role;
    ControlId control;
};
inline constexpr EditRole kEdits[] = {
    {&WindowControls::general_count, ControlId::general_count_edit},
    {&WindowControls::level, ControlId::level_edit},
    {&WindowControls::skill_count, ControlId::skill_count_edit},
    {&WindowControls::team_count, ControlId::team_count_edit},
    {&WindowControls::office_count, ControlId::office_count_edit},
    {&WindowControls::gold, ControlId::gold_edit},
    {&WindowControls::training, ControlId::training_edit},
    {&WindowControls::talent_cap, ControlId::talent_cap_edit},
    {&WindowControls::weapon_kinds, ControlId::weapon_kinds_edit},
    {&WindowControls::save_path, ControlId::save_path_edit},
};

struct ListRole {
    ListBox* WindowControls::*role;
    ControlId control;
};
inline constexpr ListRole kLists[] = {
    {&WindowControls::generals, ControlId::generals_list},
    {&WindowControls::skills, ControlId::skills_list},
    {&WindowControls::skill_pool, ControlId::skill_pool_list},
    {&WindowControls::team, ControlId::team_list},
    {&WindowControls::team_pool, ControlId::team_pool_list},
    {&WindowControls::office, ControlId::office_list},
    {&WindowControls::office_pool, ControlId::office_pool_list},
    {&WindowControls::weapon_pool, ControlId::weapon_pool_list},
};

}  // namespace velgarin::roles
