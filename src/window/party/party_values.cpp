// The party's boxes by value, and the edit made of those whose text is not what the load put
// there.
#include "window/party/party_values.h"

#include "document/party_fields.h"
#include "window/number_box.h"
#include "window/program_state.h"
#include "window/save_command.h"
#include "window/window_messages.h"

namespace velgarin {

namespace {

// The boxes, by PartyValue.
constexpr EditBox* WindowControls::*kBoxes[kPartyValues] = {
    &WindowControls::gold, &WindowControls::training, &WindowControls::talent_cap};

}  // namespace

void render_party_values(const ProgramState& state, const WindowControls& controls) {
    for (std::size_t v = 0; v < kPartyValues; ++v)
        (controls.*kBoxes[v])->set_text(state.pages.party[v]);
}

std::optional<Message> on_party_value_changed(ProgramState& state, PartyValue value,
                                              const WindowControls& controls) {
    // One index picks the box, the page's text, the limit and the label, so kBoxes, pages.party
    // and kPartyFields must all stay in PartyValue's order.
    const auto v = static_cast<std::size_t>(value);
    return number_box_typed(*(controls.*kBoxes[v]), state.pages.party[v],
                            {0, kPartyFields[v].limit}, Message(kPartyFields[v].label));
}

Result<Edit> party_page_edit(const ProgramState& state) {
    Edit edit;
    for (std::size_t v = 0; v < kPartyValues; ++v) {
        // Texts are compared, not numbers. A value the save does not hold loads as "" and is
        // skipped while untouched, but clearing a box that loaded "500" leaves a changed "", which
        // box_number refuses.
        if (state.pages.party[v] == loaded_party_text(state.document, v))
            continue;
        const Result<long long> number =
            box_number(Message(kPartyFields[v].label), state.pages.party[v],
                       window_text("window.nothing-saved"));
        // The first refused box ends the edit, so values already gathered from earlier boxes are
        // not saved either.
        if (!number)
            return number.failure();
        edit.party[v] = number.value();
    }
    return edit;
}

// A refused edit returns from save_edit before the last save's change lines and notes are cleared.
Status save_party_values(ProgramState& state) {
    return save_edit(state, party_page_edit(state));
}

}  // namespace velgarin
