#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "pages/name_index.h"

namespace velgarin {

inline constexpr std::size_t kGeneralPlaces = 99;

// What every open copies out of the catalogue for the record parser and the name lookup:
// one place per catalogue general, in catalogue order, empty after the last one.
struct CatalogueLists {
    std::array<std::string, kGeneralPlaces> general_names;
    std::array<std::string, kGeneralPlaces> record_patterns;
    std::array<std::string, kGeneralPlaces> actor_ids;
    // The catalogue generals' names by actor id, for every roster member shown.
    NameIndex general_names_by_actor_id;
    // The skill pool's names by skill id, for every skill of every general shown; shared
    // with the general tables of the open that made it.
    std::shared_ptr<const NameIndex> skill_names = std::make_shared<const NameIndex>();
};

}  // namespace velgarin
