#pragma once
// The pick lists filled from the catalogue at each open: the pools and equipment boxes, and
// an id the catalogue lacks kept as its own entry so that it is written back unchanged.

#include <string>

#include "catalogue/unpack.h"
#include "document/catalogue_lists.h"
#include "window/window_controls.h"

namespace velgarin {

// Refills the catalogue lists, both general pools, the five equipment boxes and the skill
// pool from the catalogue, each control in one go.
void fill_from_catalogue(const CatalogueSource& source, CatalogueLists& lists,
                         const WindowControls& controls);

// The index of the box's item with this id; an id the catalogue lacks is appended as its
// own number, so it shows and is written back unchanged.
int combo_index_for_id(ComboBox& box, int id);

}  // namespace velgarin
