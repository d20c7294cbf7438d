#pragma once
// Every control the page logic reads or fills, by role, as each window builds them from the
// layout table.

#include <array>

#include "document/save_document.h"
#include "window/controls.h"

namespace velgarin {

// Every control the page logic reads or fills, by role. The window's names are in the
// comments; the layout table maps those names to these roles.
struct WindowControls {
    // 武将 page
    ListBox* generals;                          // 武将属性_列表框
    Label* shown_general_name;                  // 当前武将_标签: whose values the boxes hold
    EditBox* general_count;                     // 属性武将数量_编辑框
    EditBox* level;                             // 等级属性_编辑框
    std::array<EditBox*, kBonusCount> bonuses;  // 武属性_编辑框 .. 攻属性_编辑框
    std::array<ComboBox*, kEquipmentKinds> equipment;  // 兵器_组合框 .. 饰品_组合框
    ListBox* skills;                                   // 武将技能_列表框
    EditBox* skill_count;                              // 武将技能数量_编辑框
    ListBox* skill_pool;                               // 技能池_列表框
    // 队伍 page
    ListBox* team;        // 队伍武将_列表框
    ListBox* team_pool;   // 队伍武将池_列表框
    EditBox* team_count;  // 队伍武将数量_编辑框
    // 编成所 page
    ListBox* office;        // 编成所武将_列表框
    ListBox* office_pool;   // 编成所武将池_列表框
    EditBox* office_count;  // 编成所武将数量_编辑框
    // 其他 page
    EditBox* gold;        // GOLD_编辑框
    EditBox* training;    // 练兵值_编辑框
    EditBox* talent_cap;  // 天赋_编辑框
    // the hidden weapon group
    ReportList* weapon_stock;  // 武器栏_列表框
    ListBox* weapon_pool;      // 武器池_列表框
    EditBox* weapon_kinds;     // 武器种类_编辑框
    // bottom bar
    EditBox* save_path;       // 存档路径编辑框
    FileDialog* open_dialog;  // 通用对话框1
    // the generals list's context menu: a general's JSON file, exported or imported
    FileDialog* general_file_dialog;
};

}  // namespace velgarin
