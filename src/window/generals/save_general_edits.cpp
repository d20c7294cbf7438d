#include "window/generals/save_general_edits.h"

#include "window/number_text.h"
#include "window/save_command.h"
#include "window/window_messages.h"

namespace velgarin {

namespace {

// Calls `changed` with each value of a general whose text differs from the document's, until
// a call returns false.
template <class Visit>
void each_changed_box(const ProgramState& state, Visit changed) {
    const std::vector<General>& generals = state.document.generals;
    for (std::size_t g = 0; g < std::min(generals.size(), state.pages.generals.slots.size()); ++g) {
        const General& general = generals[g];
        const GeneralSlot& slot = state.pages.generals.slots[g];
        for (std::size_t a = 0; a < kAttributeCount; ++a) {
            if (slot.general_stats[a] == stored_text(general.bonuses[a]))
                continue;
            if (!changed(
                    g, kBonusNames[a], slot.general_stats[a], [a](GeneralEdit & edit) -> auto& {
                        return edit.bonuses[a];
                    }))
                return;
        }
        for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
            if (slot.general_equipment[e] == stored_text(general.equipment[e]))
                continue;
            if (!changed(
                    g, kEquipmentNames[e],
                    slot.general_equipment[e], [e](GeneralEdit & edit) -> auto& {
                        return edit.equipment[e];
                    }))
                return;
        }
    }
}

Message box_of(const std::string& general, std::string_view box) {
    return Message(window_text("window.box-of-general"),
                   {{"general", general}, {"box", std::string(box)}});
}

bool skills_changed(const ProgramState& state, std::size_t g) {
    return state.pages.generals.slots[g].general_skills != state.document.generals[g].skills;
}

std::size_t general_count(const ProgramState& state) {
    return std::min(state.document.generals.size(), state.pages.generals.slots.size());
}

}  // namespace

Result<Edit> general_page_edit(const ProgramState& state) {
    Edit edit;
    std::optional<Failure> failed;
    each_changed_box(
        state, [&](std::size_t g, std::string_view box, const std::string& text, auto field) {
            const std::optional<long long> number = whole_number(text);
            if (!number) {
                failed = not_a_whole_number(box_of(state.document.generals[g].name, box), text,
                                            window_text("window.nothing-saved"));
                return false;
            }
            field(edit.of_general(g)) = *number;
            return true;
        });
    if (failed)
        return *failed;
    for (std::size_t g = 0; g < general_count(state); ++g) {
        if (skills_changed(state, g))
            edit.of_general(g).skills = state.pages.generals.slots[g].general_skills;
    }
    return edit;
}

std::optional<Failure> unreadable_bonus_box(const ProgramState& state, std::size_t g,
                                            const MessageText& outcome) {
    const General& general = state.document.generals[g];
    const GeneralSlot& slot = state.pages.generals.slots[g];
    for (std::size_t a = 0; a < kAttributeCount; ++a) {
        const std::string& text = slot.general_stats[a];
        if (text != stored_text(general.bonuses[a]) && !whole_number(text))
            return not_a_whole_number(box_of(general.name, kBonusNames[a]), text, outcome);
    }
    return std::nullopt;
}

bool general_page_changed(const ProgramState& state) {
    bool changed = false;
    each_changed_box(state, [&](std::size_t, std::string_view, const std::string&, auto) {
        changed = true;
        return false;
    });
    for (std::size_t g = 0; g < general_count(state) && !changed; ++g)
        changed = skills_changed(state, g);
    return changed;
}

Status save_general_edits(ProgramState& state) {
    const Result<Edit> edit = general_page_edit(state);
    if (!edit)
        return edit.failure();
    return save_edit(state, edit.value());
}

}  // namespace velgarin
