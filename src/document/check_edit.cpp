// A patched image held to the edit's intent value by value, and the document read from it
// held to every value the edit sets, a refusal naming the value.
#include "document/check_edit.h"

#include <algorithm>

#include "document/party_fields.h"
#include "document/roster_fields.h"

namespace velgarin {

namespace {

// Gives a leaf's value for a refusal line: integer 5 is "5", a link to object 5 is "@5". Other
// kinds become "-", so the text alone does not tell those apart.
std::string text_of(const Leaf& leaf) {
    switch (leaf.kind) {
        case LeafKind::integer:
            return std::to_string(leaf.number);
        case LeafKind::object_link:
            return "@" + std::to_string(leaf.number);  // Marshal's own mark for a link
        default:
            return "-";
    }
}

// The values 3 and 7 give "[3, 7]", and an empty list gives "[]", distinct from the "-" of a
// missing value.
std::string text_of(const std::vector<long long>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i > 0 ? ", " : "") + std::to_string(values[i]);
    return text + "]";
}

std::string text_of(const std::optional<StoredInt>& value) {
    return value ? std::to_string(value->value) : "-";
}

// `what` is the value that was read back, `field` the place it was read from. Both are strings, so
// swapping them compiles and garbles the message.
Failure reads_otherwise(std::string what, std::string field) {
    return Failure{{document_text("save.reads-back-otherwise"),
                    {{"what", std::move(what)}, {"field", std::move(field)}}}};
}

// Returns the first mismatch, or nothing when the general holds what was asked. Values the edit
// leaves unset are not compared here. A wanted value that is now absent counts as a mismatch, the
// same as a different number.
std::optional<Failure> general_reads_otherwise(const General& was, const General& now,
                                               const GeneralEdit& edit) {
    for (std::size_t a = 0; a < kBonusCount; ++a) {
        const auto& wanted = edit.bonuses[a];
        if (wanted && (!now.bonuses[a] || now.bonuses[a]->value != *wanted))
            return reads_otherwise(text_of(now.bonuses[a]),
                                   was.name + " " + std::string(kBonusNames[a]));
    }
    for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
        const auto& wanted = edit.equipment[e];
        if (wanted && (!now.equipment[e] || now.equipment[e]->value != *wanted)) {
            return reads_otherwise(text_of(now.equipment[e]),
                                   was.name + " " + std::string(kEquipmentNames[e]));
        }
    }
    // The list is compared whole, so the same skills in another order are a mismatch too.
    if (edit.skills && now.skills != *edit.skills)
        return reads_otherwise(text_of(now.skills), was.name + " 技能");
    return std::nullopt;
}

}  // namespace

// Works in two directions: each reported change must be in the intent with the same value, and
// each intended change must have been reported. The first half catches a patch that touches
// something else, the second a patch that missed its target.
Result<std::vector<ValueChange>> intended_changes(const MarshalTree& image,
                                                  const MarshalTree& patched,
                                                  std::vector<IntendedChange> intent,
                                                  const KeptBytes* kept) {
    // The lookup below is a binary search by key, so the intent must be sorted by that same key.
    // `intent` is taken by value, which leaves the caller's order alone.
    std::sort(intent.begin(), intent.end(),
              [](const IntendedChange& a, const IntendedChange& b) { return a.key < b.key; });
    // Marks the intent entries met by a change. With two entries for one key, the search finds
    // just the first of them; the other stays unmarked and the edit is refused as not reached.
    std::vector<bool> reached(intent.size(), false);
    std::vector<ValueChange> changes;
    std::optional<Message> fault;
    const auto held_to_intent = [&](const ValueChange& change) {
        // A change without a key cannot be matched to any intent, so it is sent to end() and
        // refused as an extra change. Testing for end() first also keeps the missing key from
        // being dereferenced.
        const auto meant = !change.key
                               ? intent.end()
                               : std::lower_bound(intent.begin(), intent.end(), *change.key,
                                                  [](const IntendedChange& a, const ValueKey& key) {
                                                      return a.key < key;
                                                  });
        if (meant == intent.end() || meant->key != *change.key) {
            fault = Message(document_text("save.also-changes"), {{"what", describe(change)}});
            return false;
        }
        // The right place but the wrong value: the message names both what the patch writes and
        // what the field should have become.
        if (meant->value != change.now) {
            fault =
                Message(document_text("save.writes-otherwise"), {{"what", describe(change)},
                                                                 {"field", meant->what},
                                                                 {"value", text_of(meant->value)}});
            return false;
        }
        reached[static_cast<std::size_t>(meant - intent.begin())] = true;
        changes.push_back(change);
        return true;
    };
    compare_images(image, patched, held_to_intent, kept);
    // Must come before the reached check: after a fault the remaining entries may be unmarked
    // merely because the comparison ended early, and the real reason would be hidden.
    if (fault)
        return Failure{*fault};
    for (std::size_t i = 0; i < intent.size(); ++i) {
        if (!reached[i]) {
            return Failure{{document_text("save.not-reached"),
                            {{"field", intent[i].what}, {"value", text_of(intent[i].value)}}}};
        }
    }
    return changes;
}

// Checks the patched save by meaning: party values, generals, rosters, weapons and unlocks in
// turn, returning at the first mismatch. Parts the edit does not set are skipped, except that the
// generals listed before must still be found.
Status edit_reads_back(const SaveDocument& before, const SaveDocument& after, const Edit& edit) {
    for (std::size_t v = 0; v < kPartyValues; ++v) {
        const auto& wanted = edit.party[v];
        if (wanted && (!after.party[v] || after.party[v]->value != *wanted))
            return reads_otherwise(text_of(after.party[v]), kPartyFields[v].json_key);
    }
    // Covers all earlier generals, not just the edited ones. The loop after it relies on this: it
    // dereferences general_with_id without a check, which holds because each edited general comes
    // from `before`.
    for (const General& general : before.generals) {
        if (!general_with_id(after, general.actor_id))
            return Failure{{document_text("save.general-lost"), {{"general", general.name}}}};
    }
    for (const GeneralEdit& one : edit.generals) {
        // `one.general` is an index into before.generals, not an actor id. The general is then
        // found in `after` by id, so a changed order between the two documents does no harm.
        const General& was = before.generals.at(one.general);
        if (auto refusal = general_reads_otherwise(was, *general_with_id(after, was.actor_id), one))
            return *refusal;
    }
    // Members are compared as a whole list, so count and order must match as well as the ids.
    for (Roster roster : {Roster::team, Roster::office}) {
        const auto& wanted = edit.rosters[static_cast<std::size_t>(roster)];
        const std::vector<long long> now = after.roster(roster).members();
        if (wanted && now != *wanted)
            return reads_otherwise(text_of(now), std::string(roster_field(roster).ivar));
    }
    if (edit.weapons && after.weapons.rows != *edit.weapons)
        return reads_otherwise("-", std::string(kWeaponsIvar));
    // Runs only for an unlocking edit. Each element of each restriction list must then read 1; a
    // list without elements passes.
    for (std::size_t r = 0; edit.unlock && r < kRestrictionLists; ++r) {
        for (const StoredInt& id : after.restrictions[r].elements) {
            if (id.value != 1)
                return reads_otherwise(std::to_string(id.value),
                                       std::string(kRestrictionFields[r].ivar));
        }
    }
    return success();
}

}  // namespace velgarin
