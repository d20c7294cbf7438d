/*
 * Builds the JSON tree of a loaded save from two sources in the session: the texts its window
 * shows (gold, list names, weapon cells) and the state behind them (roster elements, general
 * slots, raw image). save_json gathers the parts from the helpers and fixes the order of the
 * top-level keys, which ordered_json keeps as inserted. The session is only read. Gold, stat and
 * equipment texts go through number_or_null, so an empty one becomes null, while lists start out
 * as arrays, so one without entries comes out as [].
 */
#include "save_json.h"

#include "pages/number_text.h"
#include "pages/rosters/roster_layout.h"
#include "save/codecs.h"

namespace velgarin::cli {

namespace {

using nlohmann::ordered_json;

// Entry a names column a of a slot's general_stats, so the order must follow those columns and
// there must be at least kAttributeCount entries. The level has a column of its own, kLevelColumn,
// and is written apart from the bonuses.
constexpr const char* kBonusKeys[] = {"武", "技", "智", "防", "速", "攻"};
constexpr const char* kEquipmentKeys[] = {"兵", "盾", "盔", "甲", "饰"};

// Empty text means there is no value to show, which must stay distinct from a stored 0: "" gives
// null, "0" gives 0.
ordered_json number_or_null(const std::string& text) {
    if (text.empty())
        return nullptr;
    return read_whole<long long>(text);
}

// Ids and codes come from the loaded roster but names from the list box, matched by index alone:
// row i of `list` must show member i, or names end up beside the wrong ids.
ordered_json roster_json(const Session& session, Roster roster, const ListBox& list) {
    ordered_json members = ordered_json::array();
    const LoadedRoster& loaded = session.state.rosters[static_cast<std::size_t>(roster)];
    for (std::size_t i = 0; i < loaded.members.size(); ++i) {
        const RosterMember& member = loaded.members[i];
        // Decoding starts after the element's first byte. An element that does not decode still
        // gets an entry, with actor_id 0, so the output keeps one object per member.
        const auto id = decode_small_int(ByteView(member.element).subspan(1));
        members.push_back({{"actor_id", id ? id->value : 0},
                           {"code", member.code},
                           {"name", list.text(static_cast<int>(i))}});
    }
    return members;
}

// Reads just the length of the battle-member array, not its elements. Null when the array cannot
// be located or its count does not decode.
ordered_json battle_members_json(const Session& session) {
    const Result<ArraySpan> span =
        array_span(session.state.markers, Marker::battle_members, 27, Marker::items);
    if (!span)
        return nullptr;
    // Image positions count from 1 and subspan offsets from 0, hence the - 1: a count code at
    // position 128 is byte 127 of the image.
    const auto count =
        decode_small_int(ByteView(session.state.image).subspan(span.value().count - 1));
    if (!count)
        return nullptr;
    return count->value;
}

ordered_json general_json(const GeneralSlot& slot) {
    // Both start as null and turn into objects when the first key is assigned.
    ordered_json bonuses, equipment;
    for (std::size_t a = 0; a < kAttributeCount; ++a)
        bonuses[kBonusKeys[a]] = number_or_null(slot.general_stats[a]);
    for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
        equipment[kEquipmentKeys[e]] = number_or_null(slot.general_equipment[e]);
    }
    // Made an array up front: a default ordered_json is null and would stay null for a general
    // without skills.
    ordered_json skills = ordered_json::array();
    for (const std::string& id : slot.general_skills)
        skills.push_back(read_whole<long long>(id));
    // nlohmann turns a braced list into an object when each element is a pair led by a string; one
    // entry of another shape would make the whole value an array.
    return {{"name", slot.name},
            {"actor_id", slot.actor_id},
            {"level", number_or_null(slot.general_stats[kLevelColumn])},
            {"bonuses", bonuses},
            {"equipment", equipment},
            {"skills", skills}};
}

// Takes each weapon from its row in the stock list: the id from the row's data, the name from
// column 0 and the count from column 1. A change to those columns must be followed here.
ordered_json weapons_json(const Session& session) {
    ordered_json weapons = ordered_json::array();
    const MemoryReportList& stock = session.window.weapon_stock;
    for (int row = 0; row < stock.row_count(); ++row) {
        weapons.push_back({{"id", stock.row_data(row)},
                           {"name", stock.cell(row, 0)},
                           {"count", read_whole<long long>(stock.cell(row, 1))}});
    }
    return weapons;
}

}  // namespace

ordered_json save_json(const Session& session) {
    const MemoryWindow& window = session.window;
    ordered_json generals = ordered_json::array();
    for (const GeneralSlot& slot : session.state.generals.slots)
        generals.push_back(general_json(slot));
    return {{"file", session.state.chosen_file},
            {"team", roster_json(session, Roster::team, window.team)},
            {"battle_members", battle_members_json(session)},
            {"office", roster_json(session, Roster::office, window.office)},
            {"gold", number_or_null(window.gold.text())},
            {"training", number_or_null(window.training.text())},
            {"talent_cap", number_or_null(window.talent_cap.text())},
            {"generals", generals},
            {"weapons", weapons_json(session)}};
}

}  // namespace velgarin::cli
