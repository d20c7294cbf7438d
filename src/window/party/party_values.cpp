#include "window/party/party_values.h"

#include "document/party_fields.h"
#include "window/number_text.h"
#include "window/program_state.h"
#include "window/save_command.h"

namespace velgarin {

namespace {

// The boxes, by PartyValue.
constexpr EditBox* WindowControls::*kBoxes[kPartyValues] = {
    &WindowControls::gold, &WindowControls::training, &WindowControls::talent_cap};

std::string loaded_text(const ProgramState& state, std::size_t v) {
    const auto& stored = state.document.party[v];
    return stored ? decimal_text(stored->value) : std::string();
}

}  // namespace

void load_party_values(const ProgramState& state, const WindowControls& controls) {
    for (std::size_t v = 0; v < kPartyValues; ++v)
        (controls.*kBoxes[v])->set_text(loaded_text(state, v));
}

void on_party_value_changed(PartyValue value, const WindowControls& controls) {
    const auto v = static_cast<std::size_t>(value);
    EditBox& box = *(controls.*kBoxes[v]);
    if (box.text().empty() || read_number(box.text()) < -kLimitTolerance)
        box.set_text("0");
    const long long limit = kPartyFields[v].limit;
    if (exceeds(read_number(box.text()), static_cast<double>(limit)))
        box.set_text(decimal_text(limit));
}

Edit party_page_edit(const ProgramState& state, const WindowControls& controls) {
    Edit edit;
    for (std::size_t v = 0; v < kPartyValues; ++v) {
        const std::string text = (controls.*kBoxes[v])->text();
        if (text != loaded_text(state, v))
            edit.party[v] = read_whole<long long>(text);
    }
    return edit;
}

Status save_party_values(ProgramState& state, const WindowControls& controls) {
    return save_edit(state, party_page_edit(state, controls));
}

}  // namespace velgarin
