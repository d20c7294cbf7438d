#include "document/general_records.h"

#include "document/document_messages.h"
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
constexpr std::size_t kAttributeElements = 8;
constexpr std::size_t kFirstBonusElement = 2;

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

// The integer whose "i" stands at a record position, as Ruby reads it, placed in the image.
std::optional<StoredInt> stored_int(ByteView record, Position type, std::size_t image_offset) {
    const auto code = fixnum_at(record, type - 1);
    if (!code)
        return std::nullopt;
    return StoredInt{image_offset + type + 1, code->length, code->value};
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

struct Fields {
    Position anchor;
    Position attributes;
    Position level;
    std::array<Position, kEquipmentKinds> equipment;
    Position skills;
    Position next;
};

// Where the fields lie in the record: the links after the anchor, in the order the game
// writes them inside the general's own object.
std::optional<Fields> find_fields(ByteView data) {
    const Found anchor = find_bytes(data, "4922", 5);
    const Found attributes = find_bytes(data, "5B0D", 1);
    if (!anchor || !attributes || *attributes + 17 > data.size())
        return std::nullopt;
    const std::size_t c = take_bytes(data, *anchor, 4) == Bytes{0x49, 0x22, 0x00, 0x06} ? 2 : 0;
    Fields fields{*anchor, *attributes, 0, {}, 0, 0};
    const Found level = find_field(data, kLevelOrdinal - c, *anchor, 4, kLink);
    if (!level)
        return std::nullopt;
    fields.level = *level;
    for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
        const Found link = find_field(data, kFirstEquipmentOrdinal + kEquipmentOrdinalStep * e - c,
                                      *anchor, 3, kFixnum);
        if (!link || *link + 4 > data.size())
            return std::nullopt;
        fields.equipment[e] = *link;
    }
    const Found skills = find_field(data, kSkillsOrdinal - c, *anchor, 3, kArray);
    const Found next = find_field(data, kNextFieldOrdinal - c, *anchor, 3, kFixnum);
    if (!skills || !next || *skills + 4 > *next)
        return std::nullopt;
    // A search that ran on into the next object (a record missing a field) would find
    // another general's bytes.
    if (*attributes + 17 >= fields.equipment[0])
        return std::nullopt;
    for (std::size_t e = 1; e < kEquipmentKinds; ++e) {
        if (fields.equipment[e - 1] + 4 >= fields.equipment[e])
            return std::nullopt;
    }
    if (fields.equipment[kEquipmentKinds - 1] + 4 >= *skills)
        return std::nullopt;
    fields.skills = *skills;
    fields.next = *next;
    return fields;
}

// The eight elements of the attribute array, walked as Ruby reads them; the bonuses are
// elements 2 to 7.
bool read_bonuses(ByteView data, Position array, std::size_t image_offset, General& general) {
    Position type = array + 2;
    for (std::size_t element = 0; element < kAttributeElements; ++element) {
        const auto value = stored_int(data, type, image_offset);
        if (!value)
            return false;
        if (element >= kFirstBonusElement)
            general.bonuses[element - kFirstBonusElement] = *value;
        type += 1 + value->length;
    }
    return true;
}

std::optional<General> decode_record(ByteView data, const std::string& name, int actor_id,
                                     Located where) {
    const auto fields = find_fields(data);
    if (!fields)
        return std::nullopt;
    // Record position p lies at image offset p + start - 2.
    const std::size_t offset = where.start - 2;
    General general;
    general.name = name;
    general.actor_id = actor_id;
    general.record_start = where.start;
    general.record_end = where.end;
    general.params_at = offset + fields->attributes;
    if (!read_bonuses(data, fields->attributes, offset, general))
        return std::nullopt;
    if (const auto level = stored_int(data, fields->level + 2, offset))
        general.level = level->value;
    for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
        const auto stored = stored_int(data, fields->equipment[e] + 3, offset);
        if (!stored)
            return std::nullopt;
        general.equipment[e] = *stored;
    }
    general.skills_at = offset + fields->skills + 3;
    general.skills_body = fields->next - (fields->skills + 4);
    const SkillList skills = read_skills(data.subspan(fields->skills + 3, general.skills_body));
    general.skills = skills.ids;
    if (!skills.complete)
        general.skills_unwritable = Message(document_text("general.skills-unreadable"));
    return general;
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

std::vector<General> read_general_records(ByteView image, const CatalogueLists& catalogue) {
    std::vector<General> generals;
    const std::vector<Found> starts = record_starts(image, catalogue);
    for (std::size_t place = 0; place < kGeneralPlaces; ++place) {
        if (catalogue.general_names[place].empty())
            continue;
        const auto where = locate_record(image, starts[place]);
        if (!where)
            continue;
        auto general = decode_record(image.subspan(where->start - 1, where->end - where->start),
                                     catalogue.general_names[place],
                                     std::stoi(catalogue.actor_ids[place]), *where);
        if (general)
            generals.push_back(std::move(*general));
    }
    return generals;
}

}  // namespace velgarin
