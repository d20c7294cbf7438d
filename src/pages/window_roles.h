/*
 * Constant tables that tie control names to the slots of WindowControls. Edit and list boxes pair
 * a name with a pointer to member, so a front end can loop over a table, find each control by name
 * and store it through that pointer; the attribute and equipment names are plain arrays addressed
 * by position.
 */
#pragma once

#include "pages/window_controls.h"

namespace velgarin::roles {

// Which control of the layout plays which role for the page logic; every window front end
// builds its WindowControls from these.

inline constexpr const char* kAttributeBoxes[kAttributeCount] = {"武属性_编辑框", "技属性_编辑框",
                                                                 "智属性_编辑框", "防属性_编辑框",
                                                                 "速属性_编辑框", "攻属性_编辑框"};
// The position is the equipment kind's index, so reordering the names would connect a box to
// another kind.
inline constexpr const char* kEquipmentBoxes[kEquipmentKinds] = {
    "兵器_组合框", "盾牌_组合框", "头盔_组合框", "盔甲_组合框", "饰品_组合框"};
// Cannot be a row of kLists: the weapon stock is a ReportList, which a pointer to a ListBox member
// cannot refer to.
inline constexpr const char* kWeaponStock = "武器栏_列表框";

struct EditRole {
    EditBox* WindowControls::*role;
    const char* name;
};
inline constexpr EditRole kEdits[] = {
    {&WindowControls::general_count, "属性武将数量_编辑框"},
    {&WindowControls::level, "等级属性_编辑框"},
    {&WindowControls::skill_count, "武将技能数量_编辑框"},
    {&WindowControls::team_count, "队伍武将数量_编辑框"},
    {&WindowControls::office_count, "编成所武将数量_编辑框"},
    {&WindowControls::gold, "GOLD_编辑框"},
    {&WindowControls::training, "练兵值_编辑框"},
    {&WindowControls::talent_cap, "天赋_编辑框"},
    {&WindowControls::weapon_kinds, "武器种类_编辑框"},
    {&WindowControls::save_path, "存档路径编辑框"},
};

struct ListRole {
    ListBox* WindowControls::*role;
    const char* name;
};
inline constexpr ListRole kLists[] = {
    {&WindowControls::generals, "武将属性_列表框"},
    {&WindowControls::skills, "武将技能_列表框"},
    {&WindowControls::skill_pool, "技能池_列表框"},
    {&WindowControls::team, "队伍武将_列表框"},
    {&WindowControls::team_pool, "队伍武将池_列表框"},
    {&WindowControls::office, "编成所武将_列表框"},
    {&WindowControls::office_pool, "编成所武将池_列表框"},
    {&WindowControls::weapon_pool, "武器池_列表框"},
};

}  // namespace velgarin::roles
