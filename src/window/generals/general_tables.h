#pragma once
// What the 武将 page's boxes hold for each general: what the load showed and what the user
// changed since.

#include <array>
#include <string>
#include <vector>

#include "document/save_document.h"

namespace velgarin {

// What the 武将 page's boxes hold for one general: what the load showed, and what the user
// changed since. Its save is made of what differs from the document.
struct GeneralSlot {
    std::array<std::string, kBonusCount> bonuses;  // decimal texts, as the boxes show them
    std::string level;                             // shown, never edited
    std::array<std::string, kEquipmentKinds> general_equipment;
    std::vector<long long> general_skills;
};

struct GeneralTables {
    std::vector<GeneralSlot> slots;  // slot s is slots[s - 1], list entry s - 1 and general s - 1
    std::size_t current_general_slot = 1;

    GeneralSlot* slot(std::size_t s) {
        return s >= 1 && s <= slots.size() ? &slots[s - 1] : nullptr;
    }
};

// The boxes of every general of the document, as the load shows them: every value as stored.
GeneralTables general_tables(const SaveDocument& document);

}  // namespace velgarin
