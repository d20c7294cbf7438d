#pragma once

#include <string>

#include "catalogue/unpack.h"
#include "pages/catalogue_lists.h"
#include "pages/window_controls.h"

namespace velgarin {

// Refills the catalogue lists, both general pools, the five equipment boxes and the skill
// pool from the catalogue, record by record.
void fill_from_catalogue(const CatalogueSource& source, CatalogueLists& lists,
                         const WindowControls& controls);

// The name of the catalogue general a pool or roster code stands for, or "未知".
std::string general_name_for_code(const CatalogueLists& lists, int code);

// The index of the box's item with this id; an id the catalogue lacks is appended as its
// own number, so it shows and is written back unchanged.
int combo_index_for_id(ComboBox& box, int id);

// The skill pool's name for an id given as text, or the text itself.
std::string skill_name_for_id(const NameIndex& skill_names, const std::string& id_text);

}  // namespace velgarin
