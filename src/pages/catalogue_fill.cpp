/*
 * Copies one read of the catalogue into the window's boxes and into the lookup lists, then answers
 * name and index questions from them. Boxes and lists are emptied before anything is appended, so
 * filling again does not double the entries. The lookups have a fallback for an id they do not
 * find: a fixed text, a new box entry or the id's own text.
 */
#include "pages/catalogue_fill.h"

#include <algorithm>

#include "pages/number_text.h"

namespace velgarin {

void fill_from_catalogue(const CatalogueSource& source, CatalogueLists& lists,
                         const WindowControls& controls) {
    const std::shared_ptr<const Catalogue> catalogue = source.read();
    controls.team_pool->clear();
    controls.office_pool->clear();
    for (ComboBox* box : controls.equipment)
        box->clear();
    controls.skill_pool->clear();
    lists = CatalogueLists{};

    // The arrays end at 99 places, so a general beyond that is left out of the pools as well;
    // unused places keep the empty strings of the reset above.
    for (std::size_t place = 0; place < std::min(catalogue->generals.size(), kGeneralPlaces);
         ++place) {
        const CatalogueGeneral& general = catalogue->generals[place];
        lists.general_names[place] = general.name;
        lists.record_patterns[place] = general.record_pattern;
        lists.actor_ids[place] = decimal_text(general.actor_id);
        lists.general_names_by_actor_id.add(general.actor_id, general.name);
        controls.team_pool->append(general.name, general_code(general.actor_id));
        controls.office_pool->append(general.name, general_code(general.actor_id));
    }
    for (std::size_t kind = 0; kind < kEquipmentKinds; ++kind) {
        for (const CatalogueEntry& item : catalogue->equipment[kind])
            controls.equipment[kind]->append(item.name, item.id);
    }
    // A new index is built and then swapped in, never the old one refilled, because general tables
    // from an earlier open may still share the old one.
    auto skill_names = std::make_shared<NameIndex>();
    for (const CatalogueEntry& skill : catalogue->skills) {
        controls.skill_pool->append(skill.name, skill.id);
        skill_names->add(skill.id, skill.name);
    }
    lists.skill_names = std::move(skill_names);
}

std::string general_name_for_code(const CatalogueLists& lists, int code) {
    const std::string* name = lists.general_names_by_actor_id.find(actor_id_of_code(code));
    return name ? *name : "未知";
}

int combo_index_for_id(ComboBox& box, int id) {
    for (int index = 0; index < box.count(); ++index) {
        if (box.value(index) == id)
            return index;
    }
    box.append(decimal_text(id), id);
    return box.count() - 1;
}

std::string skill_name_for_id(const NameIndex& skill_names, const std::string& id_text) {
    const std::string* name = skill_names.find(read_whole<int>(id_text));
    return name ? *name : id_text;
}

}  // namespace velgarin
