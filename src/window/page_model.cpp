#include "window/page_model.h"

#include "window/number_text.h"

namespace velgarin {

namespace {

bool same_generals(const SaveDocument& one, const SaveDocument& other) {
    if (one.generals.size() != other.generals.size())
        return false;
    for (std::size_t g = 0; g < one.generals.size(); ++g) {
        if (one.generals[g].actor_id != other.generals[g].actor_id)
            return false;
    }
    return true;
}

}  // namespace

std::string loaded_party_text(const SaveDocument& document, std::size_t value) {
    return stored_text(document.party[value]);
}

PageModel pages_of(const SaveDocument& document) {
    PageModel pages;
    pages.generals = general_tables(document);
    for (std::size_t r = 0; r < kRosters; ++r)
        pages.rosters[r] = document.rosters[r].members();
    for (std::size_t v = 0; v < kPartyValues; ++v)
        pages.party[v] = loaded_party_text(document, v);
    pages.weapons = document.weapons.rows;
    return pages;
}

void keep_typed(PageModel& loaded, const SaveDocument& document, const PageModel& typed_in,
                const SaveDocument& typed_over, const std::vector<TypedValue>& typed) {
    const bool generals_match = same_generals(document, typed_over) &&
                                loaded.generals.slots.size() == typed_in.generals.slots.size();
    for (const TypedValue& value : typed) {
        if (value.kind == TypedValue::Kind::party) {
            loaded.party[value.index] = typed_in.party[value.index];
            continue;
        }
        if (!generals_match || value.general >= loaded.generals.slots.size())
            continue;
        GeneralSlot& slot = loaded.generals.slots[value.general];
        const GeneralSlot& from = typed_in.generals.slots[value.general];
        switch (value.kind) {
        case TypedValue::Kind::bonus:
            slot.general_stats[value.index] = from.general_stats[value.index];
            break;
        case TypedValue::Kind::equipment:
            slot.general_equipment[value.index] = from.general_equipment[value.index];
            break;
        case TypedValue::Kind::shown_general:
            loaded.generals.current_general_slot = value.general + 1;
            break;
        case TypedValue::Kind::party:
            break;
        }
    }
}

}  // namespace velgarin
