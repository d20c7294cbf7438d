#include "pages/generals/record_parser.h"

#include "pages/generals/general_pane.h"
#include "pages/number_text.h"
#include "pages/page_messages.h"
#include "save/codecs.h"
#include "save/search.h"

namespace velgarin {

namespace {

constexpr std::uint8_t kLink = 0x3B;
constexpr std::uint8_t kFixnum = 0x69;
constexpr std::uint8_t kArray = 0x5B;
constexpr std::size_t kMaxCandidates = 99;
constexpr std::size_t kObjectsAfterRecord = 8;
constexpr std::size_t kAnchorTries = 5;

// Link ordinals counted from the anchor, for a record whose name is not empty.
constexpr std::size_t kLevelOrdinal = 11;
constexpr std::size_t kFirstEquipmentOrdinal = 16;
constexpr std::size_t kEquipmentOrdinalStep = 3;
constexpr std::size_t kSkillsOrdinal = 29;
constexpr std::size_t kNextFieldOrdinal = 30;

Found next_link(ByteView data, Position from) {
    const std::uint8_t link[] = {kLink};
    return find_bytes(data, ByteView(link), from);
}

// A byte Ruby reads as a whole integer code on its own (not a length prefix).
bool is_one_byte_code(std::uint8_t byte) {
    return !(byte >= 1 && byte <= 4) && byte < 0xFC;
}

// The record byte at a 1-based position, which the caller has checked lies inside.
std::uint8_t at(ByteView data, Position p) {
    return data[p - 1];
}

// Whether the first `follower` byte after `link` lies exactly `distance` bytes on; looks
// no further than that, where a search for the follower could run to the record's end.
bool first_follower_at(ByteView data, Position link, std::size_t distance, std::uint8_t follower) {
    const Position wanted = link + distance;
    if (distance == 0 || wanted > data.size())
        return false;
    for (Position p = link + 1; p < wanted; ++p) {
        if (at(data, p) == follower)
            return false;
    }
    return at(data, wanted) == follower;
}

struct Located {
    Position start;
    Position end;
};

// Where each catalogue general's record starts: the first of its pattern's first few
// occurrences with an object six bytes before, all found in one pass over the image.
std::vector<Found> record_starts(ByteView image, const CatalogueLists& catalogue) {
    std::vector<Bytes> patterns;
    for (const std::string& pattern : catalogue.record_patterns)
        patterns.push_back(hex_to_bytes(pattern));
    const std::uint8_t object[] = {0x6F};
    return find_anchored_each(image, patterns, kAnchorTries, -6, ByteView(object));
}

std::optional<Located> locate_record(ByteView image, Found start) {
    if (!start)
        return std::nullopt;
    const Found end = nth_occurrence(tail_after(image, *start), "6F3B", kObjectsAfterRecord);
    if (!end)
        return std::nullopt;
    return Located{*start, *start + *end};
}

// An integer code as Ruby reads it, at a record position the caller has checked.
long long ruby_value(ByteView record, Position code) {
    const auto decoded = decode_small_int(record.subspan(code - 1));
    return decoded ? decoded->value : 0;
}

struct StoredEquipment {
    long long value;
    bool rewritable;
};

std::optional<StoredEquipment> read_equipment(ByteView record, Position code) {
    const auto decoded = decode_small_int(record.subspan(code - 1));
    if (!decoded)
        return std::nullopt;
    return StoredEquipment{decoded->value, decoded->value >= 0};
}

// The skill array's body as Ruby reads it: the count, then that many integers filling the
// body exactly. Any integer form is read at its true value.
struct SkillList {
    std::vector<long long> ids;
    bool complete;
};

SkillList read_skills(ByteView body) {
    SkillList skills{{}, false};
    const auto count = body.empty() ? std::nullopt : decode_small_int(body);
    if (!count || count->value < 0)
        return skills;
    std::size_t at = count->length;
    for (long long j = 0; j < count->value; ++j) {
        const auto id = fixnum_at(body, at);
        if (!id)
            return skills;
        skills.ids.push_back(id->value);
        at += 1 + id->length;
    }
    skills.complete = at == body.size();
    return skills;
}

// Every element of the eight-element array is "i" and a one-byte code, so the six bonuses
// can be rewritten as one fixed 11-byte block.
bool attribute_block_rewritable(ByteView record, Position array) {
    for (Position p = array + 2; p <= array + 16; p += 2) {
        if (at(record, p) != kFixnum || !is_one_byte_code(at(record, p + 1)))
            return false;
    }
    return true;
}

std::optional<GeneralSlot> decode_record(Bytes record, const std::string& name, int actor_id,
                                         Located where) {
    GeneralSlot slot;
    slot.name = name;
    slot.actor_id = actor_id;
    slot.record_start = where.start;
    slot.record_end = where.end;
    const ByteView data(record);

    const Found anchor = find_bytes(data, "4922", 5);
    const Found attributes = find_bytes(data, "5B0D", 1);
    if (!anchor || !attributes || *attributes + 17 > data.size())
        return std::nullopt;
    slot.anchor = *anchor;
    slot.attributes = *attributes;
    slot.anchor_correction = take_bytes(data, *anchor, 4) == Bytes{0x49, 0x22, 0x00, 0x06} ? 2 : 0;
    const std::size_t c = static_cast<std::size_t>(slot.anchor_correction);

    const Found level = find_field(data, kLevelOrdinal - c, *anchor, 4, kLink);
    if (!level)
        return std::nullopt;
    slot.level_link = *level;
    for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
        const Found link = find_field(data, kFirstEquipmentOrdinal + kEquipmentOrdinalStep * e - c,
                                      *anchor, 3, kFixnum);
        if (!link || *link + 4 > data.size())
            return std::nullopt;
        slot.equipment_links[e] = *link;
    }
    const Found skills = find_field(data, kSkillsOrdinal - c, *anchor, 3, kArray);
    const Found next = find_field(data, kNextFieldOrdinal - c, *anchor, 3, kFixnum);
    if (!skills || !next || *skills + 4 > *next)
        return std::nullopt;
    // The fields lie in this order inside the general's own object; a search that ran on
    // into the next object (a record missing a field) would find another general's bytes.
    if (*attributes + 17 >= slot.equipment_links[0])
        return std::nullopt;
    for (std::size_t e = 1; e < kEquipmentKinds; ++e) {
        if (slot.equipment_links[e - 1] + 4 >= slot.equipment_links[e])
            return std::nullopt;
    }
    if (slot.equipment_links[kEquipmentKinds - 1] + 4 >= *skills)
        return std::nullopt;
    slot.skill_link = *skills;
    slot.next_link = *next;

    for (std::size_t a = 1; a <= kAttributeCount; ++a) {
        slot.loaded_bonuses[a - 1] = ruby_value(data, *attributes + 5 + 2 * a);
        slot.general_stats[a - 1] = decimal_text(slot.loaded_bonuses[a - 1]);
    }
    slot.general_stats[kLevelColumn] = decimal_text(ruby_value(data, *level + 3));
    if (!attribute_block_rewritable(data, *attributes)) {
        slot.unwritable = Message(page_text("general.attributes-unwritable"));
    }

    for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
        const auto stored = read_equipment(data, slot.equipment_links[e] + 4);
        if (!stored)
            return std::nullopt;
        slot.loaded_equipment[e] = stored->value;
        slot.general_equipment[e] = decimal_text(stored->value);
        if (!stored->rewritable)
            slot.unwritable = Message(page_text("general.equipment-unwritable"));
    }

    const SkillList skill_list = read_skills(data.subspan(*skills + 3, *next - *skills - 4));
    slot.loaded_skills = skill_list.ids;
    for (long long id : skill_list.ids) {
        slot.general_skills.push_back(decimal_text(id));
        if (id < 0 || id > kLargestId)
            slot.unwritable = Message(page_text("general.skill-id-unwritable"));
    }
    if (!skill_list.complete)
        slot.unwritable = Message(page_text("general.skills-unreadable"));
    slot.record = std::move(record);
    return slot;
}

}  // namespace

Found find_field(ByteView data, std::size_t ordinal, Position start, std::size_t distance,
                 std::uint8_t follower) {
    if (ordinal == 0)
        return std::nullopt;
    Found candidate = next_link(data, start);
    for (std::size_t i = 1; i < ordinal && candidate; ++i)
        candidate = next_link(data, *candidate + 1);
    for (std::size_t tested = 0; tested < kMaxCandidates && candidate; ++tested) {
        if (first_follower_at(data, *candidate, distance, follower))
            return candidate;
        candidate = next_link(data, *candidate + 1);
    }
    return std::nullopt;
}

void parse_general_records(ByteView image, const CatalogueLists& catalogue, GeneralTables& tables,
                           const WindowControls& controls) {
    tables.current_general_slot = 1;
    tables.slots.clear();
    tables.skill_names = catalogue.skill_names;
    const std::vector<Found> starts = record_starts(image, catalogue);
    for (std::size_t place = 0; place < kGeneralPlaces; ++place) {
        if (catalogue.general_names[place].empty())
            continue;
        const auto where = locate_record(image, starts[place]);
        if (!where)
            continue;
        auto slot = decode_record(take_bytes(image, where->start, where->end - where->start),
                                  catalogue.general_names[place],
                                  read_whole<int>(catalogue.actor_ids[place]), *where);
        if (slot)
            tables.slots.push_back(std::move(*slot));
    }
    controls.generals->clear();
    for (const GeneralSlot& slot : tables.slots)
        controls.generals->append(slot.name, 0);
    if (!tables.slots.empty())
        show_first_general(tables, controls);
}

}  // namespace velgarin
