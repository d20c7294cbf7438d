#pragma once

#include <array>
#include <string>

namespace velgarin {

inline constexpr std::size_t kGeneralPlaces = 99;

// What every open copies out of the catalogue for the record parser and the name lookup:
// one place per catalogue general, in catalogue order, empty after the last one.
struct CatalogueLists {
    std::array<std::string, kGeneralPlaces> general_names;
    std::array<std::string, kGeneralPlaces> record_patterns;
    std::array<std::string, kGeneralPlaces> actor_ids;
};

}  // namespace velgarin
