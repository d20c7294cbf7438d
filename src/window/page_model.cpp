#include "window/page_model.h"

#include <algorithm>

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

std::size_t page_of(const TypedValue& value) {
    switch (value.kind) {
    case TypedValue::Kind::roster:
        return 1 + value.index;
    case TypedValue::Kind::party:
        return 3;
    default:
        return kGeneralsPage;
    }
}

std::vector<TypedValue> unsaved_values(const PageModel& pages, const SaveDocument& document) {
    using Kind = TypedValue::Kind;
    std::vector<TypedValue> values;
    const PageModel loaded = pages_of(document);
    for (std::size_t g = 0; g < std::min(pages.generals.slots.size(), loaded.generals.slots.size());
         ++g) {
        const GeneralSlot& now = pages.generals.slots[g];
        const GeneralSlot& was = loaded.generals.slots[g];
        for (std::size_t a = 0; a < kAttributeCount; ++a) {
            if (now.general_stats[a] != was.general_stats[a])
                values.push_back({Kind::bonus, g, a});
        }
        for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
            if (now.general_equipment[e] != was.general_equipment[e])
                values.push_back({Kind::equipment, g, e});
        }
        if (now.general_skills != was.general_skills)
            values.push_back({Kind::skills, g, 0});
    }
    for (std::size_t v = 0; v < kPartyValues; ++v) {
        if (pages.party[v] != loaded.party[v])
            values.push_back({Kind::party, 0, v});
    }
    for (std::size_t r = 0; r < kRosters; ++r) {
        if (pages.rosters[r] != loaded.rosters[r])
            values.push_back({Kind::roster, 0, r});
    }
    return values;
}

bool keep_typed(PageModel& loaded, const SaveDocument& document, const PageModel& typed_in,
                const SaveDocument& typed_over, const std::vector<TypedValue>& typed) {
    const bool generals_match = same_generals(document, typed_over) &&
                                loaded.generals.slots.size() == typed_in.generals.slots.size();
    bool kept_all = true;
    for (const TypedValue& value : typed) {
        if (value.kind == TypedValue::Kind::party) {
            loaded.party[value.index] = typed_in.party[value.index];
            continue;
        }
        if (value.kind == TypedValue::Kind::roster) {
            loaded.rosters[value.index] = typed_in.rosters[value.index];
            continue;
        }
        if (!generals_match || value.general >= loaded.generals.slots.size()) {
            kept_all &= value.kind == TypedValue::Kind::shown_general;
            continue;
        }
        GeneralSlot& slot = loaded.generals.slots[value.general];
        const GeneralSlot& from = typed_in.generals.slots[value.general];
        switch (value.kind) {
            case TypedValue::Kind::bonus:
                slot.general_stats[value.index] = from.general_stats[value.index];
                break;
            case TypedValue::Kind::equipment:
                slot.general_equipment[value.index] = from.general_equipment[value.index];
                break;
            case TypedValue::Kind::skills:
                slot.general_skills = from.general_skills;
                break;
            case TypedValue::Kind::shown_general:
                loaded.generals.current_general_slot = value.general + 1;
                break;
            case TypedValue::Kind::party:
            case TypedValue::Kind::roster:
                break;
        }
    }
    return kept_all;
}

}  // namespace velgarin
