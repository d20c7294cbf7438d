// The weapon stock's rows shown and raised by the pool's pick, and the edit made of them.
#include "window/weapons/weapon_stock.h"

#include <algorithm>
#include <vector>

#include "catalogue/catalogue.h"
#include "document/document_messages.h"
#include "document/edit_rules.h"
#include "window/number_text.h"
#include "window/program_state.h"
#include "window/save_command.h"

namespace velgarin {

namespace {

constexpr int kNameColumn = 0;
constexpr int kCountColumn = 1;

// Raises the picked weapon's row to `count` (add: by one), or adds a row for it.
Status set_picked(ProgramState& state, const WindowControls& controls, bool to_max) {
    // The pages belong to the open save, so without a chosen file the click is refused and no row
    // changes.
    if (state.chosen_file.empty())
        return Failure{document_text("page.no-save")};
    const ListBox& pool = *controls.weapon_pool;
    const int picked = pool.selected();
    if (picked < 0)
        return Failure{document_text("weapon.none-in-pool")};
    // The value is the weapon's id, as fill_weapon_pool stored it beside the name, and it is what
    // the stock's rows are matched by.
    const long long id = pool.value(picked);
    auto& rows = state.pages.weapons;
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [id](const auto& stocked) { return stocked.first == id; });
    // A weapon without a row gets one at the end, holding 1 or the full count. A row already at or
    // above kMaxWeaponCount stays as it is, and the click still succeeds: with a maximum of 99,
    // adding turns 98 into 99 and leaves 99 alone.
    if (row == rows.end())
        rows.emplace_back(id, to_max ? kMaxWeaponCount : 1);
    else if (row->second < kMaxWeaponCount)
        row->second = to_max ? kMaxWeaponCount : row->second + 1;
    render_weapon_stock(state, controls);
    return success();
}

}  // namespace

void fill_weapon_pool(ListBox& pool) {
    std::vector<ListEntry> weapons;
    for (const CatalogueEntry& weapon : weapon_pool_presets())
        weapons.push_back({weapon.name, weapon.id});
    pool.fill(weapons);
}

void render_weapon_stock(const ProgramState& state, const WindowControls& controls) {
    const WeaponStock& loaded = state.document.weapons;
    const auto& rows = state.pages.weapons;
    // When the document's list is missing or unreadable the kinds box stays blank, so that it does
    // not claim a stock of 0.
    const bool readable = loaded.list && !loaded.unreadable;
    // The kinds Ruby reads: a key the hash stores twice is one kind.
    controls.weapon_kinds->set_text(readable ? decimal_text(static_cast<long long>(rows.size()))
                                             : std::string());
    ReportList& stock = *controls.weapon_stock;
    // The list is rebuilt from the pages' rows each time, so what is drawn follows
    // state.pages.weapons.
    stock.clear();
    for (const auto& [id, count] : rows) {
        const int row = stock.insert_row();
        stock.set_cell(row, kNameColumn, weapon_name(id));
        stock.set_cell(row, kCountColumn, decimal_text(count));
        stock.set_row_data(row, static_cast<int>(id));
    }
}

Status on_weapon_add_clicked(ProgramState& state, const WindowControls& controls) {
    return set_picked(state, controls, false);
}

Status on_weapon_max_clicked(ProgramState& state, const WindowControls& controls) {
    return set_picked(state, controls, true);
}

// The edit carries the whole stock as the page has it, not the difference from the document.
Edit weapon_page_edit(const ProgramState& state) {
    Edit edit;
    edit.weapons = state.pages.weapons;
    return edit;
}

Status save_weapon_stock(ProgramState& state) {
    return save_edit(state, weapon_page_edit(state));
}

}  // namespace velgarin
