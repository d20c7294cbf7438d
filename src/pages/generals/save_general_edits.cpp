/*
 * Turns the decimal texts in the generals' slots back into bytes and lays them over the places in
 * the image they were read from. A slot yields two things that must agree: splices for its bonus
 * block, equipment codes and skill array, and an intent that lists the values differing from the
 * load. Both go to the page save together. A slot is taken whole or refused whole, and a refusal
 * does not hold up the other generals.
 */
#include "pages/generals/save_general_edits.h"

#include "pages/number_text.h"
#include "pages/page_messages.h"
#include "save/codecs.h"

namespace velgarin {

namespace {

constexpr std::uint8_t kFixnum = 0x69;
constexpr const char* kBonusNames[kAttributeCount] = {"武", "技", "智", "防", "速", "攻"};
constexpr const char* kEquipmentNames[kEquipmentKinds] = {"兵", "盾", "盔", "甲", "饰"};

// Image position of a record position.
Position in_image(const GeneralSlot& slot, Position record_position) {
    // Both positions count from 1, hence the 1 taken off: position 1 of a record that starts at
    // 200 is image position 200.
    return slot.record_start + record_position - 1;
}

// Six one-byte codes with an "i" between neighbours, 11 bytes in all. The first bonus's own "i" is
// not part of the block, as the splice starts just behind it.
Result<Bytes> attribute_block(const GeneralSlot& slot) {
    Bytes block;
    for (std::size_t a = 0; a < kAttributeCount; ++a) {
        const std::string& text = slot.general_stats[a];
        const auto value = read_whole<long long>(text);
        if (value < 0 || value > 122)
            return Failure{{page_text("general.bonus-unstorable"), {{"value", text}}}};
        if (a > 0)
            block.push_back(kFixnum);
        // A one-byte code is the value plus 5, with 0 written as 0x00: 1 gives 0x06 and 122 gives
        // 0x7F, the highest such code, which is where the range check above stops.
        block.push_back(text == "0" ? 0x00 : static_cast<std::uint8_t>(value + 5));
    }
    return block;
}

// Equipment ids above 122 always take the 02 form, even those that would fit 01.
Result<Bytes> equipment_code(const std::string& text) {
    const auto value = read_whole<long long>(text);
    if (value < 0 || value > kLargestId)
        return Failure{{page_text("general.equipment-unstorable"), {{"value", text}}}};
    if (value == 0)
        return Bytes{0x00};
    if (value <= 122)
        return Bytes{static_cast<std::uint8_t>(value + 5)};
    return encode_prefixed_int(static_cast<std::uint32_t>(value), 2);
}

std::size_t stored_code_length(ByteView record, Position code) {
    const std::uint8_t b = record[code - 1];
    return b == 0x02 ? 3 : b == 0x01 ? 2 : 1;
}

// Ruby's own form, so the game reads back exactly the id: 118 is 0x7B, 123 is 01 7B.
Result<Bytes> skill_element(const std::string& text) {
    const auto value = read_whole<long long>(text);
    if (value < 0 || value > kLargestId)
        return Failure{{page_text("general.skill-unstorable"), {{"value", text}}}};
    Bytes element{kFixnum};
    const Bytes code = encode_small_int(static_cast<std::int32_t>(value));
    element.insert(element.end(), code.begin(), code.end());
    return element;
}

// 0-based image offset of a record position.
std::size_t image_offset(const GeneralSlot& slot, Position record_position) {
    // Value keys count from 0 while splices count from 1, so the intent goes through here and the
    // splices through in_image.
    return in_image(slot, record_position) - 1;
}

// Every box and list of the slot whose value differs from what the load read.
std::vector<IntendedChange> slot_intent(const GeneralSlot& slot) {
    std::vector<IntendedChange> intent;
    // Numbers are compared, not texts, so a value typed in again is no change. An unedited general
    // still gets its splices, but adds nothing to the intent.
    const auto changed = [&](ValueKey key, long long was, long long now, std::string what) {
        if (now != was)
            intent.push_back({key, integer_leaf(now), slot.name + " " + what});
    };
    const std::size_t params = image_offset(slot, slot.attributes);
    for (std::size_t a = 0; a < kAttributeCount; ++a) {
        // The bonuses are elements 2 to 7 of the eight-element array, so bonus a is part a + 2 of
        // it.
        changed({params, a + 2}, slot.loaded_bonuses[a],
                read_whole<long long>(slot.general_stats[a]), kBonusNames[a]);
    }
    for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
        // The value's type byte stands 3 after the link and is what the key names; its code, at 4
        // after the link, is what the splice replaces.
        changed({image_offset(slot, slot.equipment_links[e] + 3), kItself},
                slot.loaded_equipment[e], read_whole<long long>(slot.general_equipment[e]),
                kEquipmentNames[e]);
    }
    const std::size_t skills = image_offset(slot, slot.skill_link + 3);
    const std::vector<long long>& was = slot.loaded_skills;
    changed({skills, kLength}, static_cast<long long>(was.size()),
            static_cast<long long>(slot.general_skills.size()), "技能总数");
    // An entry past the loaded end has nothing to be compared with and is listed as it is. Adding
    // one skill to three gives a length change from 3 to 4 and a change of part 3, labelled 4.
    for (std::size_t j = 0; j < slot.general_skills.size(); ++j) {
        const long long now = read_whole<long long>(slot.general_skills[j]);
        if (j >= was.size() || was[j] != now) {
            intent.push_back(
                {{skills, j}, integer_leaf(now), slot.name + " 技能 " + std::to_string(j + 1)});
        }
    }
    return intent;
}

Result<std::vector<Splice>> slot_splices(const GeneralSlot& slot) {
    // This comes before any encoding because the offsets below count on the layout the load
    // checked: the bonus block spans 11 bytes only if the stored codes are one byte long.
    if (slot.unwritable)
        return Failure{*slot.unwritable};
    std::vector<Splice> splices;
    Result<Bytes> block = attribute_block(slot);
    if (!block)
        return block.failure();
    // Two bytes of array head, two elements of two bytes and one "i" come before the first bonus
    // code, hence 7. The braces evaluate left to right, so the size is read before the block is
    // moved out.
    splices.push_back(
        {in_image(slot, slot.attributes + 7), block.value().size(), std::move(block).value()});

    for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
        const Position code = slot.equipment_links[e] + 4;
        Result<Bytes> bytes = equipment_code(slot.general_equipment[e]);
        if (!bytes)
            return bytes.failure();
        // The old length comes from the record and the new one from the bytes, so the image may
        // grow or shrink: id 5 changed to 300 puts three bytes in place of one.
        splices.push_back({in_image(slot, code), stored_code_length(slot.record, code),
                           std::move(bytes).value()});
    }

    Result<Bytes> body = skill_array_body(slot.general_skills);
    if (!body)
        return body.failure();
    const Position body_start = slot.skill_link + 4;
    // The span runs from the count code up to the next link, which stays: links at 100 and 110
    // replace positions 104 to 109, six bytes.
    splices.push_back(
        {in_image(slot, body_start), slot.next_link - body_start, std::move(body).value()});
    return splices;
}

}  // namespace

Result<Bytes> skill_array_body(const std::vector<std::string>& skills) {
    // The count is taken from the same list as the elements, so the two agree; an empty list gives
    // a body of the count alone.
    Bytes body = encode_count(static_cast<std::int32_t>(skills.size()));
    for (const std::string& id : skills) {
        Result<Bytes> element = skill_element(id);
        if (!element)
            return element.failure();
        body.insert(body.end(), element.value().begin(), element.value().end());
    }
    return body;
}

GeneralEdits general_edit_splices(const GeneralTables& tables) {
    GeneralEdits edits;
    for (const GeneralSlot& slot : tables.slots) {
        Result<std::vector<Splice>> splices = slot_splices(slot);
        if (!splices) {
            edits.refused.push_back(
                Message(page_text("general.not-saved"),
                        {{"general", slot.name}, {"reason", splices.failure().message}}));
            // Skipping here also keeps the refused general out of the intent, which would
            // otherwise announce changes that no splice makes.
            continue;
        }
        for (Splice& splice : splices.value())
            edits.edit.splices.push_back(std::move(splice));
        for (IntendedChange& change : slot_intent(slot))
            edits.edit.intent.push_back(std::move(change));
    }
    return edits;
}

GeneralSaveOutcome save_general_edits(ProgramState& state) {
    GeneralEdits edits = general_edit_splices(state.generals);
    std::vector<Message> refused = std::move(edits.refused);
    // The lambda moves the local edit out, so it can deliver it once and must run before this
    // function returns.
    return {save_page(state, [&] { return Result<PageEdit>(std::move(edits.edit)); }),
            std::move(refused)};
}

}  // namespace velgarin
