/*
 * Moves three numbers between the save and their edit boxes. One table, kFields, drives every
 * step: loading decodes each code behind its marker and puts it through the box's edit rule, and
 * saving encodes the box texts back into splices. Positions come from state.markers, so the
 * markers must belong to the current image.
 */
#include "pages/party/party_values.h"

#include <array>

#include "pages/number_text.h"
#include "pages/page_messages.h"
#include "pages/program_state.h"
#include "pages/save_command.h"
#include "save/codecs.h"
#include "save/splice.h"

namespace velgarin {

namespace {

struct ValueField {
    Marker marker;
    std::size_t code_offset;  // the code follows the name and its "i"
    long long limit;
    std::size_t written_width;  // bytes after the 03 prefix; 0 for the one-byte form
    EditBox* WindowControls::*box;
};

// The order must match PartyValue, whose values index this array. Each limit also fits its written
// form: 16777215 is the largest number three bytes hold, and 90 fits the one-byte form.
constexpr std::array<ValueField, 3> kFields = {{
    {Marker::gold, 6, 999999, 3, &WindowControls::gold},
    {Marker::expbook, 9, 16777215, 3, &WindowControls::training},
    {Marker::talent_cap, 13, 90, 0, &WindowControls::talent_cap},
}};

struct StoredCode {
    Position position;
    long long value;
    std::size_t length;
};

std::optional<StoredCode> stored_code(const ProgramState& state, const ValueField& field) {
    const Found marker = state.markers[field.marker];
    if (!marker)
        return std::nullopt;
    const Position code = *marker + field.code_offset;
    // Positions count from 1, so a code at image.size() is the last byte, and the decoder starts
    // at code - 1.
    if (code > state.image.size())
        return std::nullopt;
    const auto decoded = decode_small_int(ByteView(state.image).subspan(code - 1));
    if (!decoded)
        return std::nullopt;
    return StoredCode{code, decoded->value, decoded->length};
}

Bytes new_code(const ValueField& field, const EditBox& box) {
    const std::string text = box.text();
    const auto value = read_whole<long long>(text);
    if (field.written_width > 0)
        return encode_prefixed_int(static_cast<std::uint32_t>(value), field.written_width);
    // Marshal writes 0 as the single byte 00; 1 to 122 are stored as the value plus 5, so 90 is
    // 5F.
    if (text == "0")
        return {0x00};
    return encode_count(static_cast<std::int32_t>(value));
}

}  // namespace

void load_party_values(const ProgramState& state, const WindowControls& controls) {
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        EditBox& box = *(controls.*kFields[i].box);
        const auto code = stored_code(state, kFields[i]);
        box.set_text(code ? decimal_text(code->value) : std::string());
        // A stored value above the limit shows as the limit: gold of 1200000 appears as 999999,
        // and the next save counts that as a change. A missing value skips the rule, which would
        // turn its empty box into "0".
        if (code)
            on_party_value_changed(static_cast<PartyValue>(i), controls);
    }
}

void on_party_value_changed(PartyValue value, const WindowControls& controls) {
    const ValueField& field = kFields[static_cast<std::size_t>(value)];
    EditBox& box = *(controls.*field.box);
    if (box.text().empty() || read_number(box.text()) < -kLimitTolerance)
        box.set_text("0");
    if (exceeds(read_number(box.text()), static_cast<double>(field.limit)))
        box.set_text(decimal_text(field.limit));
}

Result<PageEdit> party_value_splices(const ProgramState& state, const WindowControls& controls) {
    PageEdit edit;
    for (const ValueField& field : kFields) {
        const auto code = stored_code(state, field);
        const std::string name(marker_pattern(field.marker));
        // One missing marker or unreadable code refuses the whole edit, so the three values are
        // written together or not at all.
        if (!code)
            return Failure{{page_text("page.marker-missing"), {{"what", name}}}};
        const EditBox& box = *(controls.*field.box);
        edit.splices.push_back({code->position, code->length, new_code(field, box)});
        const auto value = read_whole<long long>(box.text());
        // The splice is added even for an equal value, since its bytes may change form; intent
        // lists only values that differ.
        if (value != code->value) {
            // The code follows the value's "i", the last byte of the marker.
            edit.intent.push_back({{code->position - 2, kItself},
                                   integer_leaf(value),
                                   name.substr(0, name.size() - 1)});
        }
    }
    return edit;
}

Status save_party_values(ProgramState& state, const WindowControls& controls) {
    return save_page(state, [&] { return party_value_splices(state, controls); });
}

}  // namespace velgarin
