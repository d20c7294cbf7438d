#pragma once
// What each open copies out of the catalogue: its generals by place and id, and the names
// each pick list offers, which every shown entry is named from.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "document/name_index.h"

namespace velgarin {

inline constexpr std::size_t kGeneralPlaces = 99;

// What every open copies out of the catalogue for finding generals, the pick lists' rules
// and the names shown: one place per catalogue general, in catalogue order, empty after
// the last one.
struct CatalogueLists {
    std::array<std::string, kGeneralPlaces> general_names;
    std::array<std::string, kGeneralPlaces> actor_ids;
    // The catalogue generals' names by actor id, for every roster member shown.
    NameIndex general_names_by_actor_id;
    // The names each pick list offers, by id: what an equipment box or the skill pool lets
    // a user choose. Shared: every open of one catalogue makes the same.
    std::shared_ptr<const std::array<NameIndex, kEquipmentKinds>> equipment_names =
        std::make_shared<const std::array<NameIndex, kEquipmentKinds>>();
    std::shared_ptr<const NameIndex> skill_names = std::make_shared<const NameIndex>();

    // The catalogue place of a general named by catalogue name or actor id.
    std::optional<std::size_t> general_place(const std::string& name_or_id) const;
};

CatalogueLists catalogue_lists(const Catalogue& catalogue);

}  // namespace velgarin
