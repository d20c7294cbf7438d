/*
 * Pairs the controls of two windows by role and refills each target through a helper for its
 * control type. Lists, combos and reports are cleared before they are filled, so the two windows
 * must not share a control: its items would be gone before they were read.
 */
#include "window/window_copy.h"

namespace velgarin {

namespace {

void copy_edit(const EditBox& from, EditBox& to) {
    to.set_text(from.text());
}

void copy_list(const ListBox& from, ListBox& to) {
    to.clear();
    for (int i = 0; i < from.count(); ++i)
        to.append(from.text(i), from.value(i));
    // Selected last, because the index refers to the items just appended.
    to.select(from.selected());
}

void copy_combo(const ComboBox& from, ComboBox& to) {
    to.clear();
    for (int i = 0; i < from.count(); ++i)
        to.append(from.text(i), from.value(i));
    to.select(from.selected());
}

// The caller gives the column count; cells beyond it are not copied.
void copy_report(const ReportList& from, ReportList& to, int columns) {
    to.clear();
    for (int row = 0; row < from.row_count(); ++row) {
        // Cells and row data go to the index insert_row returns, not to the source's row number.
        const int copy = to.insert_row();
        for (int column = 0; column < columns; ++column)
            to.set_cell(copy, column, from.cell(row, column));
        to.set_row_data(copy, from.row_data(row));
    }
}

}  // namespace

void copy_window(const WindowControls& from, const WindowControls& to) {
    // Each member pointer picks the same role in both windows; both pointers are dereferenced
    // unchecked, so neither may be null.
    for (auto list :
         {&WindowControls::generals, &WindowControls::skills, &WindowControls::skill_pool,
          &WindowControls::team, &WindowControls::team_pool, &WindowControls::office,
          &WindowControls::office_pool, &WindowControls::weapon_pool}) {
        copy_list(*(from.*list), *(to.*list));
    }
    for (auto edit :
         {&WindowControls::general_count, &WindowControls::level, &WindowControls::skill_count,
          &WindowControls::team_count, &WindowControls::office_count, &WindowControls::gold,
          &WindowControls::training, &WindowControls::talent_cap, &WindowControls::weapon_kinds,
          &WindowControls::save_path}) {
        copy_edit(*(from.*edit), *(to.*edit));
    }
    for (std::size_t a = 0; a < kAttributeCount; ++a)
        copy_edit(*from.attributes[a], *to.attributes[a]);
    for (std::size_t e = 0; e < kEquipmentKinds; ++e)
        copy_combo(*from.equipment[e], *to.equipment[e]);
    // With 2, columns 0 and 1 are copied.
    copy_report(*from.weapon_stock, *to.weapon_stock, 2);
}

}  // namespace velgarin
