#include "window/weapons/weapon_stock.h"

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
Status set_picked(const ProgramState& state, const WindowControls& controls, bool to_max) {
    if (state.chosen_file.empty())
        return Failure{document_text("page.no-save")};
    ListBox& pool = *controls.weapon_pool;
    ReportList& stock = *controls.weapon_stock;
    const int picked = pool.selected();
    if (picked < 0)
        return Failure{document_text("weapon.none-in-pool")};
    for (int row = 0; row < stock.row_count(); ++row) {
        if (stock.cell(row, kNameColumn) != pool.text(picked))
            continue;
        const auto count = read_whole<long long>(stock.cell(row, kCountColumn));
        if (count < kMaxWeaponCount) {
            stock.set_cell(row, kCountColumn, decimal_text(to_max ? kMaxWeaponCount : count + 1));
        }
        return success();
    }
    const int row = stock.insert_row();
    stock.set_cell(row, kNameColumn, pool.text(picked));
    stock.set_cell(row, kCountColumn, to_max ? decimal_text(kMaxWeaponCount) : "1");
    stock.set_row_data(row, pool.value(picked));
    controls.weapon_kinds->set_text(decimal_text(stock.row_count()));
    return success();
}

}  // namespace

void fill_weapon_pool(ListBox& pool) {
    pool.clear();
    for (const CatalogueEntry& weapon : weapon_pool_presets())
        pool.append(weapon.name, weapon.id);
}

void load_weapon_stock(const ProgramState& state, const WindowControls& controls) {
    const WeaponStock& loaded = state.document.weapons;
    controls.weapon_kinds->set_text(loaded.list && !loaded.unreadable
                                        ? decimal_text(static_cast<long long>(loaded.list->length))
                                        : std::string());
    ReportList& stock = *controls.weapon_stock;
    stock.clear();
    for (const auto& [id, count] : loaded.rows) {
        const int row = stock.insert_row();
        stock.set_cell(row, kNameColumn, weapon_name(id));
        stock.set_cell(row, kCountColumn, decimal_text(count));
        stock.set_row_data(row, static_cast<int>(id));
    }
}

Status on_weapon_add_clicked(const ProgramState& state, const WindowControls& controls) {
    return set_picked(state, controls, false);
}

Status on_weapon_max_clicked(const ProgramState& state, const WindowControls& controls) {
    return set_picked(state, controls, true);
}

Edit weapon_page_edit(const WindowControls& controls) {
    const ReportList& stock = *controls.weapon_stock;
    std::vector<std::pair<long long, long long>> rows;
    for (int row = 0; row < stock.row_count(); ++row)
        rows.emplace_back(stock.row_data(row),
                          read_whole<long long>(stock.cell(row, kCountColumn)));
    Edit edit;
    edit.weapons = std::move(rows);
    return edit;
}

Status save_weapon_stock(ProgramState& state, const WindowControls& controls) {
    return save_edit(state, weapon_page_edit(controls));
}

}  // namespace velgarin
