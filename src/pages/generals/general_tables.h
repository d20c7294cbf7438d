#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "pages/name_index.h"
#include "pages/window_controls.h"
#include "save/bytes.h"
#include "save/message.h"

namespace velgarin {

inline constexpr std::size_t kStatColumns = 7;  // 武 技 智 防 速 攻, then the level
inline constexpr std::size_t kLevelColumn = 6;
// The largest skill or equipment id the editor writes: the reach of the two-byte form.
inline constexpr long long kLargestId = 65535;

// One general found in the save: where its fields lie and the values the pane edits.
// Image positions count in the save image, record positions from the record's first byte.
struct GeneralSlot {
    std::string name;
    int actor_id = 0;

    Position record_start = 0;  // image position of the record pattern
    Position record_end = 0;    // image position of the 8th object after it
    Bytes record;

    Position anchor = 0;  // the second string of the record; links count from here
    int anchor_correction = 0;
    Position attributes = 0;  // the eight-element attribute array
    Position level_link = 0;
    std::array<Position, kEquipmentKinds> equipment_links{};
    Position skill_link = 0;  // its array's count code is at skill_link + 4
    Position next_link = 0;   // the field after the skill array; ends the skill bytes

    // The values as the load read them, as the game reads them: an edit is what differs.
    std::array<long long, kAttributeCount> loaded_bonuses{};
    std::array<long long, kEquipmentKinds> loaded_equipment{};
    std::vector<long long> loaded_skills;

    // Decimal texts, as the boxes show them.
    std::array<std::string, kStatColumns> general_stats;
    std::array<std::string, kEquipmentKinds> general_equipment;
    std::vector<std::string> general_skills;

    // Why this general's edits cannot be written back, when they cannot.
    std::optional<Message> unwritable;
};

struct GeneralTables {
    std::vector<GeneralSlot> slots;  // slot s is slots[s - 1] and list entry s - 1
    std::size_t current_general_slot = 1;
    // The catalogue's skill names by id, from the open that read these records.
    std::shared_ptr<const NameIndex> skill_names = std::make_shared<const NameIndex>();

    GeneralSlot* slot(std::size_t s) {
        return s >= 1 && s <= slots.size() ? &slots[s - 1] : nullptr;
    }
};

}  // namespace velgarin
