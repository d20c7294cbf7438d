// The catalogue's generals set out in an open's own places, and its pick lists indexed by id.
#include "document/catalogue_lists.h"

#include <algorithm>

namespace velgarin {

// Unused places are skipped because their name and id are both empty, and an empty argument would
// otherwise match one. Ids are compared as text, so "7" finds actor 7 but "07" does not. The first
// matching place wins.
std::optional<std::size_t> CatalogueLists::general_place(const std::string& name_or_id) const {
    for (std::size_t place = 0; place < kGeneralPlaces; ++place) {
        if (general_names[place].empty())
            continue;
        if (general_names[place] == name_or_id || actor_ids[place] == name_or_id)
            return place;
    }
    return std::nullopt;
}

// Copies the generals into fixed places and builds the name indexes by id. Place i here is general
// i of the catalogue, which is what general_place returns.
CatalogueLists catalogue_lists(const Catalogue& catalogue) {
    CatalogueLists lists;
    // Bounded by both sizes: a shorter catalogue leaves the later places empty, and generals past
    // kGeneralPlaces are left out of the id index as well as the arrays.
    for (std::size_t place = 0; place < std::min(catalogue.generals.size(), kGeneralPlaces);
         ++place) {
        const CatalogueGeneral& general = catalogue.generals[place];
        lists.general_names[place] = general.name;
        lists.actor_ids[place] = std::to_string(general.actor_id);
        lists.general_names_by_actor_id.add(general.actor_id, general.name);
    }
    // Filled through a non-const pointer, then handed over as pointer to const: once shared
    // between copies of the lists, the index can no longer be changed through them.
    auto equipment = std::make_shared<std::array<NameIndex, kEquipmentKinds>>();
    for (std::size_t kind = 0; kind < kEquipmentKinds; ++kind) {
        for (const CatalogueEntry& item : catalogue.equipment[kind])
            (*equipment)[kind].add(item.id, item.name);
    }
    lists.equipment_names = std::move(equipment);
    auto skills = std::make_shared<NameIndex>();
    for (const CatalogueEntry& skill : catalogue.skills)
        skills->add(skill.id, skill.name);
    lists.skill_names = std::move(skills);
    return lists;
}

}  // namespace velgarin
