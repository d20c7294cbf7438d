#include "pages/catalogue_fill.h"

#include "catalogue/table_file.h"
#include "pages/number_text.h"

namespace velgarin {

namespace {

int id_field(const TableFileReader& reader, std::string_view name) {
    return read_whole<int>(reader.field(name));
}

// Equipment fields by kind, in the order of WindowControls::equipment.
constexpr std::array<std::pair<std::string_view, std::string_view>, kEquipmentKinds>
    kEquipmentFields = {{
        {"兵", "兵编号"},
        {"盾", "盾编号"},
        {"盔", "盔编号"},
        {"甲", "甲编号"},
        {"饰", "饰编号"},
    }};

}  // namespace

void fill_from_catalogue(const CatalogueSource& source, CatalogueLists& lists,
                         const WindowControls& controls) {
    TableFileReader reader = source.open();
    controls.team_pool->clear();
    controls.office_pool->clear();
    for (ComboBox* box : controls.equipment)
        box->clear();
    controls.skill_pool->clear();
    lists = CatalogueLists{};

    std::size_t place = 0;
    for (reader.first(); !reader.past_end(); reader.next()) {
        const std::string name = reader.field("将");
        if (!name.empty() && place < kGeneralPlaces) {
            lists.general_names[place] = name;
            lists.record_patterns[place] = reader.field("将内存");
            lists.actor_ids[place] = reader.field("将编号");
            const int code = general_code(id_field(reader, "将编号"));
            controls.team_pool->append(name, code);
            controls.office_pool->append(name, code);
            ++place;
        }
        for (std::size_t kind = 0; kind < kEquipmentKinds; ++kind) {
            const std::string item = reader.field(kEquipmentFields[kind].first);
            if (!item.empty())
                controls.equipment[kind]->append(item,
                                                 id_field(reader, kEquipmentFields[kind].second));
        }
        const std::string skill = reader.field("技");
        if (!skill.empty())
            controls.skill_pool->append(skill, id_field(reader, "技编号"));
    }
    reader.close();
}

std::string general_name_for_code(const CatalogueLists& lists, int code) {
    for (std::size_t place = 0; place < kGeneralPlaces; ++place) {
        if (lists.actor_ids[place].empty())
            continue;
        const int actor_id = read_whole<int>(lists.actor_ids[place]);
        const bool matches = code <= 122 ? code == actor_id + 5 : code == actor_id;
        if (matches)
            return lists.general_names[place];
    }
    return "未知";
}

int combo_index_for_id(ComboBox& box, int id) {
    for (int index = 0; index < box.count(); ++index) {
        if (box.value(index) == id)
            return index;
    }
    box.append(decimal_text(id), id);
    return box.count() - 1;
}

std::string skill_name_for_id(const ListBox& skill_pool, const std::string& id_text) {
    const int id = read_whole<int>(id_text);
    for (int index = 0; index < skill_pool.count(); ++index) {
        if (skill_pool.value(index) == id)
            return skill_pool.text(index);
    }
    return id_text;
}

}  // namespace velgarin
