#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace velgarin {

inline constexpr std::size_t kGeneralPlaces = 99;

// What every open copies out of the catalogue for the record parser and the name lookup:
// one place per catalogue general, in catalogue order, empty after the last one.
struct CatalogueLists {
    std::array<std::string, kGeneralPlaces> general_names;
    std::array<std::string, kGeneralPlaces> record_patterns;
    std::array<std::string, kGeneralPlaces> actor_ids;
    // The skill pool's names by skill id (empty where no skill has the id): every general
    // shown looks up each of its skills, so the lookup is an index, not a walk of the pool.
    std::shared_ptr<const std::vector<std::string>> skill_names =
        std::make_shared<const std::vector<std::string>>();
};

}  // namespace velgarin
