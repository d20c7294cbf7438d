#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "document/array_span.h"
#include "document/catalogue_lists.h"
#include "save/bytes.h"
#include "save/markers.h"
#include "save/message.h"

namespace velgarin {

inline constexpr std::size_t kAttributeCount = 6;  // 武 技 智 防 速 攻
// A general's fields as the pages label them; the change lines, the JSON and the command
// line name them so too.
inline constexpr std::array<std::string_view, kAttributeCount> kBonusNames = {"武", "技", "智",
                                                                              "防", "速", "攻"};
inline constexpr std::array<std::string_view, kEquipmentKinds> kEquipmentNames = {"兵", "盾", "盔",
                                                                                  "甲", "饰"};
// The largest skill or equipment id the editor writes: the reach of the two-byte form.
inline constexpr long long kLargestId = 65535;

// An integer as the save holds it: where its code lies and what Ruby reads it as.
struct StoredInt {
    std::size_t at = 0;      // 0-based offset of the code, right after its "i"
    std::size_t length = 0;  // bytes the code takes
    long long value = 0;

    // How the value comparison names it: by its "i".
    std::size_t type_at() const { return at - 1; }
};

// One general found in the save, every value as stored. Offsets are 0-based in the image.
struct General {
    std::string name;
    int actor_id = 0;
    Position record_start = 0;  // image position of the record pattern
    Position record_end = 0;    // image position of the 8th object after it

    std::optional<long long> level;
    std::size_t params_at = 0;  // the eight-element attribute array; bonuses are elements 2..7
    std::array<StoredInt, kAttributeCount> bonuses{};
    std::array<StoredInt, kEquipmentKinds> equipment{};
    std::size_t skills_at = 0;    // the skill array's type byte
    std::size_t skills_body = 0;  // bytes from its count code to the next field
    std::vector<long long> skills;
    std::optional<Message> skills_unwritable;  // why a new skill list cannot replace this one
};

// One listed member of the team or the office. Its original element bytes are written back
// while its place still holds the same general, so a member keeps its exact actor id (ids
// 118..122 share their one-byte codes with the general codes of ids 123..127).
struct RosterMember {
    int code;
    Bytes element;
    long long actor_id;  // as the game reads the element
};

// The team (@actors) or the formation office (@actors2).
struct RosterList {
    std::vector<RosterMember> members;
    std::optional<ArraySpan> span;
    std::size_t stored_length = 0;      // members after an id of 0 included
    std::optional<Message> unreadable;  // why this list cannot be edited, if it cannot

    // The members' general codes, in order: what a page's list holds.
    std::vector<int> codes() const {
        std::vector<int> codes;
        for (const RosterMember& member : members)
            codes.push_back(member.code);
        return codes;
    }
};

// The hidden weapon stock (@weapons): weapon id to count.
struct WeaponStock {
    std::vector<std::pair<long long, long long>> rows;
    std::optional<ArraySpan> span;
    std::size_t stored_length = 0;
    std::optional<Message> unreadable;
};

enum class Roster { team, office };
enum class PartyValue { gold, training, talent_cap };
inline constexpr std::size_t kPartyValues = 3;

// Every value the program shows or edits, as the save holds it, and where it lies. It is
// built from one image and stays true of that image only.
struct SaveDocument {
    Bytes image;
    MarkerTable markers;
    CatalogueLists catalogue;
    std::array<std::optional<StoredInt>, kPartyValues> party;  // by PartyValue; empty: not held
    std::array<RosterList, 2> rosters;                         // by Roster
    std::optional<StoredInt> battle_members;  // the count of @initialize_battle_members
    std::optional<ArraySpan> battle_span;
    WeaponStock weapons;
    std::vector<General> generals;  // in catalogue order, as the 武将 page lists them

    const RosterList& roster(Roster r) const { return rosters[static_cast<std::size_t>(r)]; }
    const std::optional<StoredInt>& value(PartyValue v) const {
        return party[static_cast<std::size_t>(v)];
    }
};

// Reads every value of the document from the image: the markers, the party's values, both
// rosters, the weapon stock and every catalogue general's record.
SaveDocument load_document(Bytes image, CatalogueLists catalogue);

// The name of the catalogue general a roster code stands for, or "未知".
std::string general_name_for_code(const CatalogueLists& lists, int code);

}  // namespace velgarin
