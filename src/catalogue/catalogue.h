#pragma once
// The game's generals, equipment, skills and weapon names as the pick lists offer them, and
// what the layers above look up in them.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace velgarin {

enum class EquipmentKind { weapon, shield, helmet, armour, accessory };
inline constexpr std::size_t kEquipmentKinds = 5;

struct CatalogueEntry {
    int id;
    std::string name;
};

struct CatalogueGeneral {
    std::string name;
    int actor_id;
    std::string record_pattern;  // hex text of the bytes that start the general's record
};

// The game's generals, equipment and skills, in the order the pick lists show them.
struct Catalogue {
    std::vector<CatalogueGeneral> generals;
    std::array<std::vector<CatalogueEntry>, kEquipmentKinds> equipment;
    std::vector<CatalogueEntry> skills;

    const std::vector<CatalogueEntry>& of(EquipmentKind kind) const {
        return equipment[static_cast<std::size_t>(kind)];
    }
};

const Catalogue& builtin_catalogue();

// The one-byte value by which the game's own editor named a general in its lists; shown,
// never written (ids 118..122 share theirs with 123..127).
long long general_code(long long actor_id);

// The Marshal string of the actor id with one instance variable, as hex text:
// 2 -> "4922063206".
std::string record_pattern(int actor_id);

// The hidden weapon page's own id-to-name table (not the catalogue's weapon list); empty
// for an id it lacks.
std::string weapon_name(long long weapon_id);
const std::vector<CatalogueEntry>& weapon_name_table();

// The pinyin of a name of the built-in catalogue: its readings, each its syllables apart
// ("zhao yun"), '|' between readings ("ceng yi|zeng yi"); empty for a name it lacks.
std::string_view pinyin_of(std::string_view name);

// The 98 weapons the hidden weapon page offers, in its order.
const std::vector<CatalogueEntry>& weapon_pool_presets();

}  // namespace velgarin
