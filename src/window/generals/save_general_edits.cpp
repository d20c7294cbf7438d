// Every general's changed boxes and skill list gathered into one edit, the level never
// written, a box that holds no number named.
#include "window/generals/save_general_edits.h"

#include "window/number_text.h"
#include "window/page_model.h"
#include "window/save_command.h"
#include "window/window_messages.h"

namespace velgarin {

namespace {

// Names a box together with its general, so a refusal built by box_number tells the user which of
// many generals to go back to.
Message box_of(const std::string& general, std::string_view box) {
    return Message(window_text("window.box-of-general"),
                   {{"general", general}, {"box", std::string(box)}});
}

}  // namespace

Result<Edit> general_page_edit(const ProgramState& state) {
    Edit edit;
    const MessageText& outcome = window_text("window.nothing-saved");
    for (const TypedValue& value : unsaved_values(state.pages, state.document)) {
        // The other pages' values name no general.
        if (page_of(value) != kGeneralsPage)
            continue;
        // One index serves both arrays: slots[g] holds the box texts of the general at
        // document.generals[g].
        const std::size_t g = value.general;
        const GeneralSlot& slot = state.pages.generals.slots[g];
        const std::string& name = state.document.generals[g].name;
        // Three kinds are copied into the edit; a value of another kind on this page matches no
        // branch and leaves the edit as it was.
        if (value.kind == TypedValue::Kind::bonus) {
            const Result<long long> number = box_number(box_of(name, kBonusNames[value.index]),
                                                        slot.bonuses[value.index], outcome);
            // The first unreadable box ends the loop, and the edit gathered so far is dropped with
            // it, so no half-filled edit gets out.
            if (!number)
                return number.failure();
            edit.of_general(g).bonuses[value.index] = number.value();
        } else if (value.kind == TypedValue::Kind::equipment) {
            const Result<long long> number =
                box_number(box_of(name, kEquipmentNames[value.index]),
                           slot.general_equipment[value.index], outcome);
            if (!number)
                return number.failure();
            edit.of_general(g).equipment[value.index] = number.value();
        } else if (value.kind == TypedValue::Kind::skills) {
            // The list goes in whole, not as single additions and removals, and needs no parsing
            // because the slot holds the skills themselves, not box text.
            edit.of_general(g).skills = slot.general_skills;
        }
    }
    return edit;
}

std::optional<Failure> unreadable_bonus_box(const ProgramState& state, std::size_t g,
                                            const MessageText& outcome) {
    const General& general = state.document.generals[g];
    const GeneralSlot& slot = state.pages.generals.slots[g];
    for (std::size_t a = 0; a < kBonusCount; ++a) {
        const std::string& text = slot.bonuses[a];
        // A box still showing the stored text is skipped before box_number sees it, so only a
        // changed text can cause a refusal.
        if (text == stored_text(general.bonuses[a]))
            continue;
        if (const Result<long long> number =
                box_number(box_of(general.name, kBonusNames[a]), text, outcome);
            !number)
            return number.failure();
    }
    return std::nullopt;
}

Status save_general_edits(ProgramState& state) {
    // A refused edit is handed on as the Result it came in, so its reason travels through
    // save_edit's argument.
    return save_edit(state, general_page_edit(state));
}

}  // namespace velgarin
