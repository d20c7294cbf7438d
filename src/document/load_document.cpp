#include "document/document_messages.h"
#include "document/general_records.h"
#include "document/party_fields.h"
#include "document/roster_fields.h"
#include "document/save_document.h"
#include "save/codecs.h"

namespace velgarin {

namespace {

std::optional<StoredInt> party_value(const SaveDocument& document, const PartyField& field) {
    const Found marker = document.markers[field.marker];
    if (!marker)
        return std::nullopt;
    const std::size_t type = *marker - 1 + marker_pattern(field.marker).size() - 1;
    const auto code = fixnum_at(document.image, type);
    if (!code)
        return std::nullopt;
    return StoredInt{type + 1, code->length, code->value};
}

std::optional<ArraySpan> span_or(Result<ArraySpan> span, std::optional<Message>& unreadable) {
    if (span)
        return span.value();
    unreadable = span.failure().message;
    return std::nullopt;
}

// A one-byte code is the general code itself; the prefixed forms hold the actor id.
int general_code_of(std::uint8_t first_code_byte, long long id) {
    const bool one_byte = first_code_byte > 4 && first_code_byte < 0xFC;
    return static_cast<int>(one_byte ? first_code_byte : id);
}

RosterList read_roster(const SaveDocument& document, Roster roster) {
    RosterList list;
    const RosterField& field = roster_field(roster);
    const MessageText& name = field.name;
    list.span = span_or(array_span(document.markers, field.start, field.count_offset, field.next),
                        list.unreadable);
    if (!list.span)
        return list;
    const ByteView elements =
        ByteView(document.image).subspan(list.span->count - 1, list.span->end - list.span->count);
    const auto count = decode_small_int(elements);
    // Every element takes at least two bytes: a larger count is not the list it claims to be.
    if (!count || count->value < 0 ||
        static_cast<std::uint64_t>(count->value) > elements.size() / 2) {
        list.unreadable =
            Message(document_text("roster.length-unreadable"), {{"what", Message(name)}});
        return list;
    }
    list.stored_length = static_cast<std::size_t>(count->value);
    std::size_t at = count->length;
    for (long long n = 0; n < count->value; ++n) {
        const auto code = fixnum_at(elements, at);
        if (!code) {
            list.members.clear();
            list.unreadable =
                Message(document_text("roster.members-unreadable"), {{"what", Message(name)}});
            return list;
        }
        if (code->value == 0)
            return list;  // an actor id of 0 ends the list, as the game's editor had it
        const int general = general_code_of(elements[at + 1], code->value);
        list.members.push_back({general,
                                Bytes(elements.begin() + static_cast<long>(at),
                                      elements.begin() + static_cast<long>(at + 1 + code->length)),
                                code->value});
        at += 1 + code->length;
    }
    return list;
}

WeaponStock read_weapons(const SaveDocument& document) {
    WeaponStock stock;
    stock.span =
        span_or(array_span(document.markers, Marker::weapons, 9, Marker::armors), stock.unreadable);
    if (!stock.span)
        return stock;
    const ByteView pairs = ByteView(document.image)
                               .subspan(stock.span->count - 1, stock.span->end - stock.span->count);
    const auto count = decode_small_int(pairs);
    if (!count || count->value < 0 || static_cast<std::uint64_t>(count->value) > pairs.size() / 4) {
        stock.unreadable = Message(document_text("weapon.size-unreadable"));
        return stock;
    }
    stock.stored_length = static_cast<std::size_t>(count->value);
    std::size_t at = count->length;
    for (long long n = 0; n < count->value; ++n) {
        const auto id = fixnum_at(pairs, at);
        if (id && id->value == 0)
            return stock;  // an id of 0 ends the stock, as the game's editor had it
        const auto amount = id ? fixnum_at(pairs, at + 1 + id->length) : std::nullopt;
        if (!amount) {
            stock.rows.clear();
            stock.unreadable = Message(document_text("weapon.unreadable"));
            return stock;
        }
        stock.rows.emplace_back(id->value, amount->value);
        at += 2 + id->length + amount->length;
    }
    return stock;
}

void read_battle_members(SaveDocument& document) {
    std::optional<Message> unreadable;
    document.battle_span = span_or(
        array_span(document.markers, Marker::battle_members, 27, Marker::items), unreadable);
    if (!document.battle_span)
        return;
    const std::size_t at = document.battle_span->count - 1;
    const auto count = decode_small_int(ByteView(document.image).subspan(at));
    if (count)
        document.battle_members = StoredInt{at, count->length, count->value};
}

}  // namespace

SaveDocument load_document(Bytes image, CatalogueLists catalogue) {
    SaveDocument document;
    document.image = std::move(image);
    document.catalogue = std::move(catalogue);
    document.markers = relocate_markers(document.image);
    for (std::size_t v = 0; v < kPartyValues; ++v)
        document.party[v] = party_value(document, kPartyFields[v]);
    document.rosters[0] = read_roster(document, Roster::team);
    document.rosters[1] = read_roster(document, Roster::office);
    read_battle_members(document);
    document.weapons = read_weapons(document);
    document.generals = read_general_records(document.image, document.catalogue);
    return document;
}

std::string general_name_for_code(const CatalogueLists& lists, int code) {
    const std::string* name = lists.general_names_by_actor_id.find(actor_id_of_code(code));
    return name ? *name : "未知";
}

}  // namespace velgarin
