// Every pool and equipment box refilled from the catalogue as it stands now, each entry named
// as its list names it.
#include "window/catalogue_fill.h"

#include <algorithm>
#include <vector>

#include "window/entry_names.h"
#include "window/number_text.h"

namespace velgarin {

// Reads the catalogue once and passes that one snapshot through to the controls: the name lists
// are rebuilt from it first, then each pool and equipment box is filled with entries labelled
// against those lists. Every fill replaces what a control held, so an entry that
// combo_index_for_id appended for an unlisted id is gone after a refill until a slot with that id
// is shown again.
void fill_from_catalogue(const CatalogueSource& source, CatalogueLists& lists,
                         const WindowControls& controls) {
    const std::shared_ptr<const Catalogue> catalogue = source.read();
    lists = catalogue_lists(*catalogue);
    std::vector<ListEntry> generals;
    // Stops at the shorter of the catalogue's list and kGeneralPlaces, so generals beyond that
    // limit appear in neither pool.
    for (std::size_t place = 0; place < std::min(catalogue->generals.size(), kGeneralPlaces);
         ++place) {
        const CatalogueGeneral& general = catalogue->generals[place];
        generals.push_back(
            {listed_name(general.name, general.actor_id, lists.general_names_by_actor_id),
             general.actor_id});
    }
    controls.team_pool->fill(generals);
    controls.office_pool->fill(generals);
    for (std::size_t kind = 0; kind < kEquipmentKinds; ++kind) {
        std::vector<ListEntry> items;
        for (const CatalogueEntry& item : catalogue->equipment[kind]) {
            items.push_back(
                {listed_name(item.name, item.id, (*lists.equipment_names)[kind]), item.id});
        }
        controls.equipment[kind]->fill(items);
    }
    std::vector<ListEntry> skills;
    for (const CatalogueEntry& skill : catalogue->skills)
        skills.push_back({listed_name(skill.name, skill.id, *lists.skill_names), skill.id});
    controls.skill_pool->fill(skills);
}

int combo_index_for_id(ComboBox& box, int id) {
    for (int index = 0; index < box.count(); ++index) {
        if (box.value(index) == id)
            return index;
    }
    // The new entry goes last, so its index is count() - 1: a box of 5 items returns 5. A second
    // call with the same id finds it in the loop and adds nothing.
    box.append(decimal_text(id), id);
    return box.count() - 1;
}

}  // namespace velgarin
