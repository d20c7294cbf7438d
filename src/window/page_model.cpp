// The pages made from a document, compared with it value by value, and typed values carried to
// the same general after a reload.
#include "window/page_model.h"

#include <algorithm>

#include "window/number_text.h"

namespace velgarin {

// Builds the texts and lists the pages show from a document, finds what differs from a document by
// building a second set of pages and comparing the two, and carries those differences into pages
// built from another document. A TypedValue records only positions, not the value itself, so
// carrying one needs the pages and the document its positions came from as well as the new pair.
// Party values and rosters keep their index, while a general is found again by his actor id.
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

// The 1 steps over kGeneralsPage, so rosters 0 and 1 give pages 1 and 2, and the party values come
// after them on 3. That 3 holds only while kRosters is 2.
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
        for (std::size_t a = 0; a < kBonusCount; ++a) {
            if (now.bonuses[a] != was.bonuses[a])
                values.push_back({Kind::bonus, g, a});
        }
        for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
            if (now.general_equipment[e] != was.general_equipment[e])
                values.push_back({Kind::equipment, g, e});
        }
        // The skills are compared and carried as one value, so a single entry stands for them and
        // its index stays 0.
        if (now.general_skills != was.general_skills)
            values.push_back({Kind::skills, g, 0});
    }
    for (std::size_t v = 0; v < kPartyValues; ++v) {
        if (pages.party[v] != loaded.party[v])
            values.push_back({Kind::party, 0, v});
    }
    // Lists are compared in order, so the same ids in another order count as a change.
    for (std::size_t r = 0; r < kRosters; ++r) {
        if (pages.rosters[r] != loaded.rosters[r])
            values.push_back({Kind::roster, 0, r});
    }
    return values;
}

std::optional<std::size_t> same_general(const SaveDocument& before, std::size_t general,
                                        const SaveDocument& now) {
    // keep_place passes a slot number less 1, so slot 0 arrives here as a huge index and ends as
    // no general.
    if (general >= before.generals.size())
        return std::nullopt;
    const int actor_id = before.generals[general].actor_id;
    // Most reloads find the generals where they were.
    if (general < now.generals.size() && now.generals[general].actor_id == actor_id)
        return general;
    for (std::size_t g = 0; g < now.generals.size(); ++g) {
        if (now.generals[g].actor_id == actor_id)
            return g;
    }
    return std::nullopt;
}

bool keep_typed(PageModel& loaded, const SaveDocument& document, const PageModel& typed_in,
                const SaveDocument& typed_over, const std::vector<TypedValue>& typed) {
    bool kept_all = true;
    // A general who is gone costs only his own values: the loop goes on, so a false result still
    // leaves the others carried.
    for (const TypedValue& value : typed) {
        if (value.kind == TypedValue::Kind::party) {
            loaded.party[value.index] = typed_in.party[value.index];
            continue;
        }
        if (value.kind == TypedValue::Kind::roster) {
            loaded.rosters[value.index] = typed_in.rosters[value.index];
            continue;
        }
        const std::optional<std::size_t> to = same_general(typed_over, value.general, document);
        if (!to || *to >= loaded.generals.slots.size() ||
            value.general >= typed_in.generals.slots.size()) {
            kept_all = false;
            continue;
        }
        // With a general at 5 in typed_over and his actor id at 3 in document, the value goes from
        // slot 5 to slot 3.
        GeneralSlot& slot = loaded.generals.slots[*to];
        const GeneralSlot& from = typed_in.generals.slots[value.general];
        switch (value.kind) {
            case TypedValue::Kind::bonus:
                slot.bonuses[value.index] = from.bonuses[value.index];
                break;
            case TypedValue::Kind::equipment:
                slot.general_equipment[value.index] = from.general_equipment[value.index];
                break;
            case TypedValue::Kind::skills:
                slot.general_skills = from.general_skills;
                break;
            case TypedValue::Kind::party:
            case TypedValue::Kind::roster:
                break;
        }
    }
    return kept_all;
}

bool keep_place(PageModel& loaded, const SaveDocument& document, const PageModel& typed_in,
                const SaveDocument& typed_over, const std::vector<TypedValue>& typed) {
    const bool kept_all = keep_typed(loaded, document, typed_in, typed_over, typed);
    // current_general_slot counts from 1 and the generals from 0, hence the 1 taken off and put
    // back. When he is gone, loaded keeps the slot it came with.
    if (const std::optional<std::size_t> shown =
            same_general(typed_over, typed_in.generals.current_general_slot - 1, document))
        loaded.generals.current_general_slot = *shown + 1;
    return kept_all;
}

}  // namespace velgarin
