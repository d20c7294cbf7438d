#pragma once

#include "pages/generals/general_tables.h"
#include "pages/window_controls.h"

namespace velgarin {

// Fills the pane from slot s; the boxes' edit rules run on what it shows.
void show_general(GeneralTables& tables, std::size_t s, const WindowControls& controls);

// What a load shows: the first general, with the list's selection and count set.
void show_first_general(GeneralTables& tables, const WindowControls& controls);

// Copies the pane's boxes into slot s.
void store_pane(GeneralTables& tables, std::size_t s, const WindowControls& controls);

// The generals list's selection changed (by the user).
void on_general_selected(GeneralTables& tables, const WindowControls& controls);

// The edit rules: correct the box's text into range, then keep it in the shown general's row.
void on_bonus_changed(GeneralTables& tables, std::size_t column, const WindowControls& controls);
void on_level_changed(GeneralTables& tables, const WindowControls& controls);
void on_equipment_selected(GeneralTables& tables, std::size_t kind, const WindowControls& controls);

}  // namespace velgarin
