#pragma once
// The save document: every value the pages show or edit, as stored and where it lies, found
// by one walk of the stream as Ruby reads it.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/message.h"
#include "base/result.h"
#include "catalogue/catalogue.h"
#include "document/catalogue_lists.h"
#include "marshal/marshal_tree.h"

namespace velgarin {

inline constexpr std::size_t kBonusCount = 6;  // 武 技 智 防 速 攻
// A general's fields as the pages label them; the change lines, the JSON and the command
// line name them so too.
inline constexpr std::array<std::string_view, kBonusCount> kBonusNames = {"武", "技", "智",
                                                                          "防", "速", "攻"};
inline constexpr std::array<std::string_view, kEquipmentKinds> kEquipmentNames = {"兵", "盾", "盔",
                                                                                  "甲", "饰"};
// The largest skill or equipment id the editor writes: the reach of the two-byte form.
inline constexpr long long kLargestId = 65535;

// An integer as the save holds it: where its code lies and what Ruby reads it as. Offsets
// are 0-based in the image, everywhere in the document.
struct StoredInt {
    std::size_t at = 0;      // the code, right after its "i"
    std::size_t length = 0;  // bytes the code takes
    long long value = 0;

    // How the value comparison names it: by its "i".
    std::size_t type_at() const { return at - 1; }
};

// An array or hash the document may rewrite whole: where it is written, and who holds it.
struct StoredList {
    std::size_t at = 0;       // its type byte, as the value comparison names it
    std::size_t body = 0;     // its length code
    std::size_t end = 0;      // one past its last element
    std::size_t length = 0;   // elements; a hash's entries
    std::size_t holders = 1;  // where it is written, and each link to it
};

// One general found in the save, every value as stored; a value the walk could not find
// where the game keeps it is empty, and the general is then read-only.
struct General {
    std::string name;
    int actor_id = 0;
    std::optional<long long> level;
    std::optional<StoredList> params;  // the eight-element attribute array
    std::array<std::optional<StoredInt>, kBonusCount> bonuses{};
    std::array<std::optional<StoredInt>, kEquipmentKinds> equipment{};
    std::optional<StoredList> skill_list;
    std::vector<long long> skills;
    std::optional<Message> read_only;  // why none of its values can be changed
};

// An array of integers of the party: a roster or a story lock list.
struct IntegerList {
    std::vector<StoredInt> elements;
    std::optional<StoredList> list;
    std::optional<Message> unreadable;  // why it cannot be shown or changed
    // An array that holds other values than integers: each element's Marshal type, wrappers
    // and links followed ('l' for a Bignum), so that a refusal can say what stands there.
    std::vector<std::uint8_t> element_types;

    // A roster's members: its elements up to an actor id of 0, which ends the list as the
    // game's editor had it.
    std::vector<long long> members() const {
        std::vector<long long> ids;
        for (const StoredInt& element : elements) {
            if (element.value == 0)
                break;
            ids.push_back(element.value);
        }
        return ids;
    }
};

// The battle-member list beside the team: one link per member to an object written before.
struct BattleMembers {
    StoredList list;
    std::vector<std::pair<std::size_t, std::size_t>> links;  // each element's offset and length
    std::vector<long long> targets;                          // the object each links to
    bool links_only = true;
};

// Where the count of one row of the weapon stock is written: the hash entry Ruby takes it
// from, and its code when it is an "i". A count stored as a Bignum is an object of its own:
// rewriting it as an "i" would renumber every object after it.
struct WeaponEntry {
    std::size_t entry = 0;  // the entry's place among the hash's stored entries
    std::optional<StoredInt> count;
};

// The hidden weapon stock (@weapons): weapon id to count, as Ruby reads the hash: every entry
// in its place, an id of 0 included. A key stored twice is one row, in the place of its first
// entry with the count of its last, as Ruby's hash keeps it.
struct WeaponStock {
    std::vector<std::pair<long long, long long>> rows;
    std::vector<WeaponEntry> stored;  // one per row
    std::optional<StoredList> list;
    std::optional<Message> unreadable;
};

enum class Roster { team, office };
enum class PartyValue { gold, training, talent_cap };
inline constexpr std::size_t kPartyValues = 3;
inline constexpr std::size_t kRestrictionLists = 2;  // kept from joining, kept from leaving

// Every value the program shows or edits, as the save holds it, and where it lies. It is
// built from one walk of one image and stays true of that image only.
struct SaveDocument {
    Bytes image;
    KeptTree tree;  // the image's values, for an edit to compare with
    CatalogueLists catalogue;
    std::optional<Message> party_missing;  // why the save has no party the editor can change
    std::array<std::optional<StoredInt>, kPartyValues> party;       // by PartyValue
    std::array<std::optional<Message>, kPartyValues> party_absent;  // why a value is empty
    std::array<IntegerList, 2> rosters;                             // by Roster
    std::optional<BattleMembers> battle;                            // none: the team is saved alone
    std::optional<Message> battle_unreadable;                       // the party's list is no array
    std::array<IntegerList, kRestrictionLists> restrictions;
    WeaponStock weapons;
    std::vector<General> generals;  // in catalogue order, as the 武将 page lists them

    const IntegerList& roster(Roster r) const { return rosters[static_cast<std::size_t>(r)]; }
    const std::optional<StoredInt>& value(PartyValue v) const {
        return party[static_cast<std::size_t>(v)];
    }
    // The battle-member count the JSON shows: the list's length, when the party holds one.
    std::optional<long long> battle_members() const {
        if (!battle)
            return std::nullopt;
        return static_cast<long long>(battle->list.length);
    }
};

// Reads every value of the document in one walk of the image as Ruby reads it: the party
// object and its values, both rosters, the battle members, the story locks, the weapon
// stock and every catalogue general's object. An image that is not well-formed Marshal is
// refused with the reason. An image an edit made from another's takes what that image's
// tree holds where the edit left the bytes alone.
Result<SaveDocument> read_document(Bytes image, CatalogueLists catalogue,
                                   const EarlierImage* earlier = nullptr);

// The same for an image known to be well-formed, or an empty document when it is not.
SaveDocument load_document(Bytes image, CatalogueLists catalogue);

// The general of the document with this actor id, or none.
const General* general_with_id(const SaveDocument& document, int actor_id);

// The name of the catalogue general with this actor id, or "未知".
std::string general_name_for_id(const CatalogueLists& lists, long long actor_id);

}  // namespace velgarin
