#include "window/generals/save_general_edits.h"

#include "window/number_text.h"
#include "window/save_command.h"

namespace velgarin {

Edit general_page_edit(const ProgramState& state) {
    Edit edit;
    const std::vector<General>& generals = state.document.generals;
    for (std::size_t g = 0; g < std::min(generals.size(), state.generals.slots.size()); ++g) {
        const General& general = generals[g];
        const GeneralSlot& slot = state.generals.slots[g];
        for (std::size_t a = 0; a < kAttributeCount; ++a) {
            if (slot.general_stats[a] != stored_text(general.bonuses[a]))
                edit.of_general(g).bonuses[a] = read_whole<long long>(slot.general_stats[a]);
        }
        for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
            if (slot.general_equipment[e] != stored_text(general.equipment[e]))
                edit.of_general(g).equipment[e] = read_whole<long long>(slot.general_equipment[e]);
        }
        if (slot.general_skills != general.skills)
            edit.of_general(g).skills = slot.general_skills;
    }
    return edit;
}

Status save_general_edits(ProgramState& state) {
    return save_edit(state, general_page_edit(state));
}

}  // namespace velgarin
