// Each rule once: ranges, pick lists, duplicates, caps, the story's locks, values two owners
// share, and the notes on what the game may make of a roster.
#include "document/edit_rules.h"

#include <algorithm>

#include "document/party_fields.h"
#include "document/roster_fields.h"

namespace velgarin {

namespace {

// The story's lock lists by their place in SaveDocument::restrictions.
constexpr std::size_t kCantJoin = 0;
// A member in this list cannot be taken out of the team: story_keeps refuses it. The list at
// kCantJoin refuses nothing and only leads member_notes to add a note.
constexpr std::size_t kCantRemove = 1;

// A value equal to the stored one is skipped before its range is looked at, so a save that already
// holds a number past the limit can still be saved with that number left alone.
std::optional<Failure> party_refusal(const SaveDocument& document, const Edit& edit) {
    for (std::size_t v = 0; v < kPartyValues; ++v) {
        const PartyField& field = kPartyFields[v];
        const auto& wanted = edit.party[v];
        const auto& stored = document.party[v];
        if (!wanted || (stored && stored->value == *wanted))
            continue;
        // With nothing stored there is no place to write to. The reason is read without a check,
        // so party_absent[v] must be filled wherever party[v] is empty.
        if (!stored)
            return Failure{*document.party_absent[v]};
        // Both ends are allowed: 0 and field.limit itself pass, -1 and field.limit + 1 do not.
        if (*wanted < 0 || *wanted > field.limit) {
            return Failure{
                {document_text("rule.value-range"),
                 {{"what", Message(field.label)}, {"value", *wanted}, {"limit", field.limit}}}};
        }
    }
    return std::nullopt;
}

// Counts a wanted value as a change when nothing is stored for it, not only when the two differ.
// general_refusal depends on that to turn away such an edit of a read-only general before it
// dereferences the stored value.
template <std::size_t N>
bool changes(const std::array<std::optional<long long>, N>& wanted,
             const std::array<std::optional<StoredInt>, N>& stored) {
    for (std::size_t i = 0; i < N; ++i) {
        if (wanted[i] && (!stored[i] || stored[i]->value != *wanted[i]))
            return true;
    }
    return false;
}

// The lists are compared in order, so turning {3, 5} into {5, 3} is a change although the same
// skills are held.
bool changes_skills(const General& general, const GeneralEdit& edit) {
    return edit.skills && *edit.skills != general.skills;
}

// Checks one general's edit by itself; arrays shared with other generals are left to
// shared_refusal. An index past the save's generals throws std::out_of_range here instead of
// giving a Failure.
std::optional<Failure> general_refusal(const SaveDocument& document, const GeneralEdit& edit) {
    const General& general = document.generals.at(edit.general);
    // A read-only general may be named in an edit as long as each value set equals the stored one,
    // so a page that hands back everything it shows is not refused.
    if (general.read_only && general_edit_changes(general, edit)) {
        return Failure{{document_text("general.read-only"),
                        {{"general", general.name}, {"reason", *general.read_only}}}};
    }
    for (std::size_t a = 0; a < kBonusCount; ++a) {
        const auto& wanted = edit.bonuses[a];
        // The stored bonus is dereferenced, so a general without a read_only reason must have each
        // of its bonuses stored. The equipment loop below needs the same.
        if (!wanted || *wanted == general.bonuses[a]->value)
            continue;
        if (*wanted < 0 || *wanted > kMaxBonus) {
            return Failure{{document_text("rule.bonus-range"),
                            {{"general", general.name},
                             {"what", std::string(kBonusNames[a])},
                             {"value", *wanted},
                             {"limit", kMaxBonus}}}};
        }
    }
    for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
        const auto& wanted = edit.equipment[e];
        if (!wanted || *wanted == general.equipment[e]->value)
            continue;
        // The range is tested before the cast, because a long long too large for an int would be
        // narrowed and could match some other item's id. Each kind has its own name table, so an
        // id valid for one kind may be refused for another.
        const bool offered =
            *wanted >= 0 && *wanted <= kLargestId &&
            (*document.catalogue.equipment_names)[e].find(static_cast<int>(*wanted));
        if (!offered) {
            return Failure{{document_text("rule.equipment-absent"),
                            {{"general", general.name},
                             {"what", std::string(kEquipmentNames[e])},
                             {"value", *wanted}}}};
        }
    }
    // The ids are first checked for range, even those the general already holds, since
    // skills_allowed looks up only the new ones. An unchanged list skips both checks.
    if (changes_skills(general, edit)) {
        for (long long id : *edit.skills) {
            if (id < 0 || id > kLargestId)
                return Failure{{document_text("general.skill-unstorable"), {{"value", id}}}};
        }
        const Status allowed = skills_allowed(document, edit.general, *edit.skills);
        if (!allowed)
            return allowed.failure();
    }
    return std::nullopt;
}

// One of a general's arrays that other values may hold too, and what an edit makes of it.
struct SharedArray {
    // Names the array in the refusal. It is a reference, so the text must outlive the table row.
    const MessageText& name;
    // Which of the general's lists this row is about, as a member pointer, so that one loop in
    // shared_refusal serves every row.
    std::optional<StoredList> General::*list;
    // Whether the edit really alters this array. Setting values to what is stored gives false, and
    // the sharing is then of no interest.
    bool (*changed)(const General&, const GeneralEdit&);
    // The array's full contents once the edit is made. A null edit stands for a general the edit
    // does not name and gives the stored contents.
    std::vector<long long> (*after)(const General&, const GeneralEdit*);
};

// Builds the whole array from single values, since holders must agree on all of it. Stored bonuses
// 10 and 20 with only the second set to 25 give 10 and 25. A bonus the edit leaves unset is read
// from the general, so it must be stored.
std::vector<long long> bonuses_after(const General& general, const GeneralEdit* edit) {
    std::vector<long long> values;
    for (std::size_t a = 0; a < kBonusCount; ++a)
        values.push_back(edit && edit->bonuses[a] ? *edit->bonuses[a] : general.bonuses[a]->value);
    return values;
}

// A skill edit is the whole list already, so nothing is merged; an edit without one leaves the
// stored list.
std::vector<long long> skills_after(const General& general, const GeneralEdit* edit) {
    return edit && edit->skills ? *edit->skills : general.skills;
}

// Each row joins a list to the test and the result that belong to it, and these must stay matched.
// Equipment has no row, so shared_refusal does not look at it.
const SharedArray kSharedArrays[] = {
    {document_text("value.params"), &General::params,
     [](const General& g, const GeneralEdit& e) { return changes(e.bonuses, g.bonuses); },
     bonuses_after},
    {document_text("value.skill-list"), &General::skill_list, changes_skills, skills_after},
};

// An array two generals share (Marshal writes it once and links to it after) changes for
// both: every value that holds it must be named, and all must want the same.
std::optional<Failure> shared_refusal(const SaveDocument& document, const Edit& edit) {
    // Starts from each edited general and looks for the others that hold the same array. A general
    // that is only a holder needs no turn of his own, as the inner loop reaches him.
    for (const GeneralEdit& one : edit.generals) {
        const General& general = document.generals.at(one.general);
        for (const SharedArray& shared : kSharedArrays) {
            const auto& list = general.*shared.list;
            if (!list || list->holders < 2 || !shared.changed(general, one))
                continue;
            // The result the other holders are measured against, taken from the first edited
            // general that touches the array.
            const std::vector<long long> wanted = shared.after(general, &one);
            std::size_t generals_holding = 0;
            // Goes over all the save's generals, not just the edited ones, because a holder the
            // edit leaves out would be changed without being asked for. The edited general meets
            // himself here too and adds to the count.
            for (std::size_t h = 0; h < document.generals.size(); ++h) {
                const General& holder = document.generals[h];
                const auto& held = holder.*shared.list;
                // Two lists are the same array when they sit at the same place in the save; equal
                // contents at different places are separate arrays and may differ freely.
                if (!held || held->at != list->at)
                    continue;
                ++generals_holding;
                const GeneralEdit* named = edit.general_edit(h);
                // Results are compared, not edits: a holder whose stored values already match what
                // is wanted needs no edit of his own.
                if (shared.after(holder, named) == wanted)
                    continue;
                // A holder with an edit wants something else; one without an edit was merely not
                // named. The two get different messages because the user mends them differently.
                return Failure{{named ? document_text("general.shared-differently")
                                      : document_text("general.shared"),
                                {{"general", general.name},
                                 {"other", holder.name},
                                 {"what", Message(shared.name)}}}};
            }
            // Some holder is not a general. With 3 holders and 2 generals found, one other value
            // in the save would change along with them, and no edit can name it.
            if (generals_holding < list->holders) {
                return Failure{{document_text("general.shared"),
                                {{"general", general.name},
                                 {"other", Message(document_text("general.other-holder"))},
                                 {"what", Message(shared.name)}}}};
            }
        }
    }
    return std::nullopt;
}

// The common test for a list that is to be rewritten: it must be readable and have one holder, or
// the other holder would change too. A list that is absent without a reason passes, so callers
// needing one must test for that themselves.
std::optional<Failure> list_refusal(const std::optional<Message>& unreadable,
                                    const std::optional<StoredList>& list, std::string_view name) {
    if (unreadable)
        return Failure{*unreadable};
    if (list && list->holders > 1)
        return Failure{{document_text("list.shared"), {{"what", std::string(name)}}}};
    return std::nullopt;
}

// Compares all rows first, so an unchanged stock passes even when its list could not be rewritten.
// Only then come the list itself, the order of its rows and the counts.
std::optional<Failure> weapons_refusal(const SaveDocument& document, const Edit& edit) {
    if (!edit.weapons || *edit.weapons == document.weapons.rows)
        return std::nullopt;
    // The reason found is wrapped, so the message says both that the weapons are not saved and
    // why.
    if (auto refusal =
            list_refusal(document.weapons.unreadable, document.weapons.list, kWeaponsIvar))
        return Failure{{document_text("weapon.not-saved"), {{"reason", refusal->message}}}};
    const auto& stored = document.weapons.rows;
    const auto& wanted = *edit.weapons;
    // An edit sets counts and adds weapons: every weapon the stock holds stays in its place,
    // and each is held once.
    bool keeps = wanted.size() >= stored.size();
    // With stock (3, 1), (7, 2), the wanted rows (3, 5), (7, 2), (9, 1) pass. Swapping the first
    // two fails at r = 0, and adding (3, 4) at the end fails at r = 2, where the id is looked for
    // among all earlier rows. A shorter list has failed on its size before the loop.
    for (std::size_t r = 0; keeps && r < wanted.size(); ++r) {
        keeps = r < stored.size()
                    ? wanted[r].first == stored[r].first
                    : std::none_of(wanted.begin(), wanted.begin() + static_cast<long>(r),
                                   [&](const auto& row) { return row.first == wanted[r].first; });
    }
    if (!keeps)
        return Failure{document_text("weapon.entries-kept")};
    // Reached only once the rows are known to line up, so row r of the wanted list and row r of
    // the stock are the same weapon.
    for (std::size_t r = 0; r < wanted.size(); ++r) {
        const auto& [id, count] = wanted[r];
        // Untouched rows are not judged: an unknown id or a count past the cap that the save
        // already holds does not block a change to another row.
        if (r < stored.size() && stored[r] == wanted[r])
            continue;
        // The stock's row has no count that can be written over, so a new count for it is refused.
        // Added rows have no stored entry and must not be looked up here.
        if (r < stored.size() && !document.weapons.stored[r].count)
            return Failure{{document_text("weapon.count-object"), {{"value", id}}}};
        // A count set is one of a weapon the game has.
        if (weapon_name(id).empty())
            return Failure{{document_text("rule.weapon-id"), {{"value", id}}}};
        // The lowest count is 1, so a weapon cannot be dropped by setting it to 0, in line with
        // the rule that each stored entry stays.
        if (count < 1 || count > kMaxWeaponCount) {
            return Failure{{document_text("rule.weapon-count"),
                            {{"what", id}, {"value", count}, {"limit", kMaxWeaponCount}}}};
        }
    }
    return std::nullopt;
}

// The battle-member list follows the team's length: it must be one the editor can rewrite.
std::optional<Failure> battle_refusal(const SaveDocument& document, std::size_t members) {
    // `members` is the length the team will have after the edit, not the one it has now.
    const auto& battle = document.battle;
    if (!battle) {
        // An absent list with a reason blocks the change of team; one absent without a reason
        // leaves nothing to keep in step.
        if (document.battle_unreadable)
            return Failure{*document.battle_unreadable};
        return std::nullopt;
    }
    // An empty list, or one that already has the new length, need not be rewritten, so its form
    // does not matter. With 4 entries, a team of 4 passes here whoever is in it, while a team of 5
    // goes on to the checks below.
    if (battle->list.length == 0 || battle->list.length == members)
        return std::nullopt;
    if (!battle->links_only)
        return Failure{document_text("battle.not-links")};
    // Only sharing is left to test, as an unreadable list was dealt with above.
    return list_refusal(std::nullopt, battle->list, kBattleMembersIvar);
}

// Three questions in turn for each roster: can its list be rewritten, do the rules allow the new
// members, and can the battle list follow. Each is asked only if the one before it passed.
std::optional<Failure> roster_refusal(const SaveDocument& document, const Edit& edit) {
    for (Roster roster : {Roster::team, Roster::office}) {
        const auto& ids = edit.rosters[static_cast<std::size_t>(roster)];
        const IntegerList& list = document.roster(roster);
        // An unreadable list is never taken as unchanged, even if the wanted ids equal what
        // members() gives for it; it goes on to be refused with its reason.
        if (!ids || (!list.unreadable && *ids == list.members()))
            continue;
        const RosterField& field = roster_field(roster);
        // Must come before roster_allowed, which works from the list's members and would judge an
        // unreadable list by them.
        auto refusal = list_refusal(list.unreadable, list.list, field.ivar);
        if (!refusal) {
            // The add button's cap is the pages' and the JSON's: a double-click may go past it.
            if (Status allowed = roster_allowed(document, roster, *ids, false); !allowed)
                return allowed.failure();
        }
        // Only the team has a battle list tied to its length.
        if (!refusal && roster == Roster::team)
            refusal = battle_refusal(document, ids->size());
        // Reasons about the lists are wrapped with the roster's name, while a failure from
        // roster_allowed has been returned as it stands, since it already tells which rule was
        // broken.
        if (refusal) {
            return Failure{{document_text("roster.not-saved"),
                            {{"what", Message(field.name)}, {"reason", refusal->message}}}};
        }
    }
    return std::nullopt;
}

// Lifting the locks touches every restriction list, so one that cannot be rewritten refuses the
// whole unlock; the first such list gives the reason.
std::optional<Failure> unlock_refusal(const SaveDocument& document, const Edit& edit) {
    if (!edit.unlock)
        return std::nullopt;
    for (std::size_t r = 0; r < kRestrictionLists; ++r) {
        const IntegerList& list = document.restrictions[r];
        if (auto refusal = list_refusal(list.unreadable, list.list, kRestrictionFields[r].ivar))
            return Failure{{document_text("unlock.nothing"), {{"reason", refusal->message}}}};
    }
    return std::nullopt;
}

// `skills` is the list being put together, which may differ from what the general holds in the
// save; `general` only supplies the name for the message. The range test guards the cast to int.
std::optional<Failure> skill_pick_refusal(const SaveDocument& document, const General& general,
                                          const std::vector<long long>& skills, long long id) {
    const std::string* name = id < 0 || id > kLargestId
                                  ? nullptr
                                  : document.catalogue.skill_names->find(static_cast<int>(id));
    if (!name)
        return Failure{{document_text("rule.no-skill-id"), {{"value", id}}}};
    if (std::find(skills.begin(), skills.end(), id) != skills.end())
        return Failure{
            {document_text("skill.already-has"), {{"general", general.name}, {"what", *name}}}};
    return std::nullopt;
}

// An id the catalogue lacks is recognised by the placeholder name general_name_for_id gives, so
// this literal must stay the same as the one used there. As with skills, duplicates are sought in
// the list passed in, not in the save.
std::optional<Failure> member_pick_refusal(const SaveDocument& document, Roster roster,
                                           const std::vector<long long>& ids, long long id) {
    if (general_name_for_id(document.catalogue, id) == "未知")
        return Failure{{document_text("rule.unknown-general"), {{"value", id}}}};
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
        return Failure{{document_text("roster.already-in"),
                        {{"general", general_name_for_id(document.catalogue, id)},
                         {"what", Message(roster_field(roster).name)}}}};
    }
    return std::nullopt;
}

// What a value that is no integer is, by its Marshal type byte.
struct TypeKind {
    // Compared as a raw byte of the Marshal format, such as 'f' for a float.
    std::uint8_t type;
    const MessageText& kind;
};
// A hash has two type bytes, without and with a default value, and both get the same name.
// Integers, 'i', have no row because no_member_at handles them before asking.
constexpr TypeKind kTypeKinds[] = {
    {'l', document_text("kind.bignum")}, {'f', document_text("kind.float")},
    {'"', document_text("kind.string")}, {':', document_text("kind.symbol")},
    {'0', document_text("kind.nil")},    {'T', document_text("kind.true")},
    {'F', document_text("kind.false")},  {'[', document_text("kind.array")},
    {'{', document_text("kind.hash")},   {'}', document_text("kind.hash")},
    {'o', document_text("kind.object")},
};

// A type byte without a row gets a general wording instead of failing, so any byte may be passed.
Message kind_of(std::uint8_t type) {
    for (const TypeKind& row : kTypeKinds) {
        if (row.type == type)
            return Message(row.kind);
    }
    return Message(document_text("kind.other"));
}

// Why a roster has no member at `position`. A list the save holds with values other than
// ids has no members to edit: what stands at that place in it says why.
Failure no_member_at(const SaveDocument& document, Roster roster, std::size_t position) {
    // Positions count from 0 in the code and from 1 in messages, hence the + 1 below.
    const Message what(roster_field(roster).name);
    const IntegerList& stored = document.roster(roster);
    // element_types has one byte for each stored element, so it can describe a place even where
    // members() has nothing to give. If the third element is a float, position 2 is reported as
    // place 3 with kind.float.
    if (stored.unreadable && position < stored.element_types.size()) {
        const std::uint8_t type = stored.element_types[position];
        if (type != 'i') {
            return Failure{{document_text("roster.not-an-id"),
                            {{"what", what}, {"value", position + 1}, {"reason", kind_of(type)}}}};
        }
        // The element asked for is an integer, so the fault lies elsewhere in the list and the
        // list's own reason is given.
        return Failure{
            {document_text("roster.not-saved"), {{"what", what}, {"reason", *stored.unreadable}}}};
    }
    return Failure{{document_text("rule.no-member-at"), {{"what", what}, {"value", position + 1}}}};
}

// A general the story keeps in the team (@cant_remove_actors) stays there.
std::optional<Failure> story_keeps(const SaveDocument& document, Roster roster, long long id) {
    // The office is not held by the story's list, so anyone may leave it as far as this check
    // goes.
    if (roster != Roster::team)
        return std::nullopt;
    const auto kept = document.restrictions[kCantRemove].members();
    if (std::find(kept.begin(), kept.end(), id) == kept.end())
        return std::nullopt;
    return Failure{{document_text("roster.story-keeps"),
                    {{"general", general_name_for_id(document.catalogue, id)}}}};
}

// An actor id written as decimal digits, of the reach a save's integers have.
std::optional<long long> actor_id_of(const std::string& text) {
    // Only digits pass: an empty text, a sign or a space gives no id. This also keeps std::stoll
    // below from throwing on text it cannot read.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // Leading zeros do not count towards the length, so "007" is 7 and a long run of zeros before
    // a short number is still accepted. A text of zeros alone has no first digit to start from and
    // is 0.
    const std::size_t first = text.find_first_not_of('0');
    if (first == std::string::npos)
        return 0;
    // Ten digits reach past any integer a list of the save holds.
    if (text.size() - first > 10)
        return std::nullopt;
    // At most ten digits are left, and 9999999999 fits a long long, so the conversion cannot
    // overflow.
    return std::stoll(text.substr(first));
}

}  // namespace

// Tells a real change from an edit that repeats what is stored, and writes nothing itself.
// Bonuses, equipment and skills are the only things compared, so a new kind of value in
// GeneralEdit must be added here for read-only generals to stay guarded.
bool general_edit_changes(const General& general, const GeneralEdit& edit) {
    return changes(edit.bonuses, general.bonuses) || changes(edit.equipment, general.equipment) ||
           changes_skills(general, edit);
}

// Gives the first refusal met, or none when the whole edit may be written. The single generals
// come before shared_refusal, so a read-only general or a value out of range is reported as such
// and not as a quarrel between holders.
std::optional<Failure> edit_refusal(const SaveDocument& document, const Edit& edit) {
    if (auto refusal = party_refusal(document, edit))
        return refusal;
    for (const GeneralEdit& general : edit.generals) {
        if (auto refusal = general_refusal(document, general))
            return refusal;
    }
    if (auto refusal = shared_refusal(document, edit))
        return refusal;
    if (auto refusal = roster_refusal(document, edit))
        return refusal;
    if (auto refusal = unlock_refusal(document, edit))
        return refusal;
    return weapons_refusal(document, edit);
}

// Works on the caller's list and changes it only on success. The skill is judged before the cap,
// so adding one already present to a full list reports the duplicate.
Status add_skill(const SaveDocument& document, std::size_t general, std::vector<long long>& skills,
                 long long id) {
    const General& owner = document.generals.at(general);
    if (auto refusal = skill_pick_refusal(document, owner, skills, id))
        return *refusal;
    if (skills.size() >= static_cast<std::size_t>(kMaxSkillsByAdding)) {
        return Failure{{document_text("skill.list-full"),
                        {{"general", owner.name}, {"count", kMaxSkillsByAdding}}}};
    }
    skills.push_back(id);
    return success();
}

// The caller sets which skills may give way through `first_replaceable`; ids below it stay. As the
// whole list is searched for duplicates, putting a skill in its own place is refused too.
Status replace_skill(const SaveDocument& document, std::size_t general,
                     std::vector<long long>& skills, std::size_t position, long long id,
                     int first_replaceable) {
    const General& owner = document.generals.at(general);
    // Must be tested before skills[position] is read further down.
    if (position >= skills.size()) {
        return Failure{{document_text("rule.no-skill-at"),
                        {{"general", owner.name}, {"value", position + 1}}}};
    }
    if (auto refusal = skill_pick_refusal(document, owner, skills, id))
        return *refusal;
    // The message names the highest id that cannot be replaced: with first_replaceable 51 it says
    // 50.
    if (skills[position] < first_replaceable) {
        return Failure{{document_text("skill.select-replaceable"),
                        {{"general", owner.name}, {"limit", first_replaceable - 1}}}};
    }
    skills[position] = id;
    return success();
}

// Goes from text to a catalogue entry and from its name to the save, so there are two ways to
// fail: the catalogue does not know the general, or the save does not hold him. Generals in the
// save are matched by name, and the first match wins.
Result<std::size_t> general_named(const SaveDocument& document, const std::string& name_or_id) {
    const auto place = document.catalogue.general_place(name_or_id);
    if (!place)
        return Failure{{document_text("rule.unknown-general"), {{"value", name_or_id}}}};
    const std::string& name = document.catalogue.general_names[*place];
    for (std::size_t g = 0; g < document.generals.size(); ++g) {
        if (document.generals[g].name == name)
            return g;
    }
    return Failure{{document_text("rule.general-absent"), {{"general", name}}}};
}

// Only the catalogue is asked, so the id returned may belong to someone in neither roster; the
// roster functions decide what may be done with it.
Result<long long> roster_member_named(const SaveDocument& document, const std::string& name_or_id) {
    const auto place = document.catalogue.general_place(name_or_id);
    if (!place)
        return Failure{{document_text("rule.unknown-general"), {{"value", name_or_id}}}};
    return std::stoll(document.catalogue.actor_ids[*place]);
}

// Judges a whole new list against the one in the save, whatever steps led to it. An identical list
// passes at once, so a save with a repeated skill can keep it; any changed list must be free of
// repeats.
Status skills_allowed(const SaveDocument& document, std::size_t general,
                      const std::vector<long long>& skills) {
    const General& owner = document.generals.at(general);
    if (skills == owner.skills)
        return success();
    std::vector<long long> listed;
    // `listed` grows with the ids accepted so far. A held skill is checked only for repeats, so
    // one the catalogue does not know may stay; a new skill must be known and not yet listed.
    for (long long id : skills) {
        const bool held =
            std::find(owner.skills.begin(), owner.skills.end(), id) != owner.skills.end();
        if (held && std::find(listed.begin(), listed.end(), id) != listed.end()) {
            return Failure{{document_text("skill.already-has"),
                            {{"general", owner.name},
                             {"what", name_or_id(*document.catalogue.skill_names, id)}}}};
        }
        if (!held) {
            if (auto refusal = skill_pick_refusal(document, owner, listed, id))
                return *refusal;
        }
        listed.push_back(id);
    }
    // A story skill must stay at its own index, not merely in the list. With S such a skill, {a,
    // S, b} may become {b, S, a} but not {S, a, b}.
    for (std::size_t i = 0; i < owner.skills.size(); ++i) {
        const bool kept = i < skills.size() && skills[i] == owner.skills[i];
        if (owner.skills[i] < kFirstReplaceableByDoubleClick && !kept) {
            return Failure{{document_text("skill.story-kept"),
                            {{"general", owner.name},
                             {"what", name_or_id(*document.catalogue.skill_names, owner.skills[i])},
                             {"limit", kFirstReplaceableByDoubleClick}}}};
        }
    }
    // The cap is for lists that grow. One already longer than the cap may be reordered or
    // shortened, even if it is still over the cap afterwards.
    if (skills.size() > owner.skills.size() &&
        skills.size() > static_cast<std::size_t>(kMaxSkillsByAdding)) {
        return Failure{{document_text("skill.list-full"),
                        {{"general", owner.name}, {"count", kMaxSkillsByAdding}}}};
    }
    return success();
}

// Fits a wanted list around the story skills, so that those keep the places skills_allowed insists
// on. With S a story skill, held {a, S, b} and wanted {c, d} give {c, S, d}, and `kept` is {S}
// because the wanted list had d in that place.
SkillsAroundStory skills_around_story(const std::vector<long long>& held,
                                      const std::vector<long long>& wanted) {
    // Places past the end of the held list are never story places, so the main loop may run on
    // beyond it.
    const auto story = [&](std::size_t place) {
        return place < held.size() && held[place] < kFirstReplaceableByDoubleClick;
    };
    std::size_t last_story = 0;  // one past the last story skill's place
    std::vector<long long> story_skills;
    for (std::size_t place = 0; place < held.size(); ++place) {
        if (story(place)) {
            last_story = place + 1;
            story_skills.push_back(held[place]);
        }
    }
    // Story skills are taken out of the wanted list, since the loop below puts them in at their
    // own places; leaving them in would list them twice.
    std::vector<long long> coming;
    for (long long id : wanted) {
        if (std::find(story_skills.begin(), story_skills.end(), id) == story_skills.end())
            coming.push_back(id);
    }
    SkillsAroundStory result;
    std::size_t next = 0;
    // Runs until the wanted skills are used up and the last story place is filled, whichever comes
    // later.
    for (std::size_t place = 0; next < coming.size() || place < last_story; ++place) {
        // When the wanted skills run out before a story place, the held skill fills the gap, or
        // the story skill would move up: held {a, S} with nothing wanted stays {a, S}. Here
        // `place` is below last_story, so held[place] exists.
        if (story(place) || next == coming.size()) {
            result.skills.push_back(held[place]);
            if (place >= wanted.size() || wanted[place] != held[place])
                result.kept.push_back(held[place]);
        } else {
            result.skills.push_back(coming[next++]);
        }
    }
    return result;
}

// Replays the difference between the save's roster and the new one through replace_member,
// remove_member and add_member on a scratch list, so each of their rules applies to a whole list
// as to single steps. Order is not judged: the same members rearranged need no steps and pass.
Status roster_allowed(const SaveDocument& document, Roster roster,
                      const std::vector<long long>& ids, bool capped) {
    std::vector<long long> list = document.roster(roster).members();
    // Each member of the new list stands for one the list holds, as long as it holds him.
    std::vector<long long> gone = list;
    std::vector<long long> coming;
    // Matching uses each held member once. An id written twice finds its match the first time and
    // lands in `coming` the second, where it is refused as already in the list.
    for (long long id : ids) {
        const auto kept = std::find(gone.begin(), gone.end(), id);
        if (kept != gone.end())
            gone.erase(kept);
        else
            coming.push_back(id);
    }
    // Looked up afresh for each step, because a removal shifts the places of the members after it.
    const auto place = [&list](long long id) {
        return static_cast<std::size_t>(std::find(list.begin(), list.end(), id) - list.begin());
    };
    // In the place of one gone, a new member keeps the list's length: the add button's cap
    // is only for a list that grows, and the team's last member may give way to another.
    const std::size_t replaced = std::min(gone.size(), coming.size());
    // From {1, 2, 3} to {2, 4, 5, 6}, 1 and 3 are gone and 4, 5 and 6 are coming: 4 takes the
    // place of 1, 5 that of 3, and 6 is left to be added. After this, at most one of the two loops
    // below has work.
    for (std::size_t i = 0; i < replaced; ++i) {
        if (Status done = replace_member(document, roster, list, place(gone[i]), coming[i]); !done)
            return done;
    }
    // Removing one by one lets the rule on the team's last member act: emptying a team of two
    // fails at the second step.
    for (std::size_t i = replaced; i < gone.size(); ++i) {
        if (Status done = remove_member(document, roster, list, place(gone[i])); !done)
            return done;
    }
    // Only these members make the list longer, so `capped` matters here alone.
    for (std::size_t i = replaced; i < coming.size(); ++i) {
        if (Status done = add_member(document, roster, list, coming[i], capped); !done)
            return done;
    }
    return success();
}

// With `limited` false the roster's cap is ignored, but an unknown or repeated general is still
// refused. The cap is tested first, so a full list says so whatever the id. `ids` changes only on
// success.
Status add_member(const SaveDocument& document, Roster roster, std::vector<long long>& ids,
                  long long id, bool limited) {
    const int limit = roster_field(roster).add_limit;
    if (limited && ids.size() >= static_cast<std::size_t>(limit)) {
        return Failure{{document_text("roster.full"),
                        {{"what", Message(roster_field(roster).name)}, {"count", limit}}}};
    }
    if (auto refusal = member_pick_refusal(document, roster, ids, id))
        return *refusal;
    ids.push_back(id);
    return success();
}

// Notes inform and never refuse. `office` comes from the caller, as the office may be changing in
// the same edit.
std::vector<Message> member_notes(const SaveDocument& document, Roster roster, long long id,
                                  const std::vector<long long>& office) {
    std::vector<Message> notes;
    const std::string name = general_name_for_id(document.catalogue, id);
    if (roster == Roster::team && std::find(office.begin(), office.end(), id) == office.end())
        notes.push_back(Message(document_text("roster.note-outside-office"), {{"general", name}}));
    // The lock is noted for either roster, so one member can get both notes.
    const auto locked = document.restrictions[kCantJoin].members();
    if (std::find(locked.begin(), locked.end(), id) != locked.end())
        notes.push_back(Message(document_text("roster.note-cant-join"), {{"general", name}}));
    return notes;
}

// The office is taken as it will be after the edit, so a general put in both lists at once gets no
// note about being outside it.
std::vector<Message> edit_notes(const SaveDocument& document, const Edit& edit) {
    const auto& office_edit = edit.rosters[static_cast<std::size_t>(Roster::office)];
    const std::vector<long long> office =
        office_edit ? *office_edit : document.roster(Roster::office).members();
    std::vector<Message> notes;
    std::vector<long long> named;  // a general new to both lists is named once
    for (Roster roster : {Roster::team, Roster::office}) {
        const auto& ids = edit.rosters[static_cast<std::size_t>(roster)];
        if (!ids)
            continue;
        const std::vector<long long> held = document.roster(roster).members();
        for (long long id : *ids) {
            // Members the save already has in this roster are not news, and one noted before is
            // not noted again, even if an id is repeated in one list.
            if (std::find(held.begin(), held.end(), id) != held.end() ||
                std::find(named.begin(), named.end(), id) != named.end())
                continue;
            named.push_back(id);
            for (Message& note : member_notes(document, roster, id, office))
                notes.push_back(std::move(note));
        }
    }
    return notes;
}

// The position is checked before ids[position] is read. Only the team must keep a member; the
// office may be emptied.
Status remove_member(const SaveDocument& document, Roster roster, std::vector<long long>& ids,
                     std::size_t position) {
    if (position >= ids.size())
        return no_member_at(document, roster, position);
    if (auto refusal = story_keeps(document, roster, ids[position]))
        return *refusal;
    if (roster == Roster::team && ids.size() == 1) {
        return Failure{{document_text("roster.last-member"),
                        {{"general", general_name_for_id(document.catalogue, ids[position])}}}};
    }
    ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(position));
    return success();
}

// Finds a member in the caller's list, which may hold changes not yet saved, from a name or an id.
Result<std::size_t> member_place(const SaveDocument& document, Roster roster,
                                 const std::vector<long long>& ids, const std::string& name_or_id) {
    const auto place = document.catalogue.general_place(name_or_id);
    // The catalogue goes first; plain digits are the fallback, so a member it does not know can
    // still be picked by id.
    const std::optional<long long> id =
        place ? std::stoll(document.catalogue.actor_ids[*place]) : actor_id_of(name_or_id);
    if (!id)
        return Failure{{document_text("rule.unknown-general"), {{"value", name_or_id}}}};
    const auto found = std::find(ids.begin(), ids.end(), *id);
    if (found != ids.end())
        return static_cast<std::size_t>(found - ids.begin());
    // A list that cannot be read has no members to look among.
    if (const IntegerList& stored = document.roster(roster); stored.unreadable) {
        return Failure{
            {document_text("roster.not-saved"),
             {{"what", Message(roster_field(roster).name)}, {"reason", *stored.unreadable}}}};
    }
    // Without a catalogue entry the message shows the parsed number, so "007" appears as 7.
    return Failure{
        {document_text("roster.not-in"),
         {{"general", place ? document.catalogue.general_names[*place] : std::to_string(*id)},
          {"what", Message(roster_field(roster).name)}}}};
}

// Tries the removal on a copy and lets skills_allowed judge the result, so the caller's list is
// untouched on refusal. The check is on places too: with S a story skill, taking a from {S, a} is
// allowed, but from {a, S} it is refused because S would move up.
Status remove_skill(const SaveDocument& document, std::size_t general,
                    std::vector<long long>& skills, std::size_t position) {
    const General& owner = document.generals.at(general);
    if (position >= skills.size()) {
        return Failure{{document_text("rule.no-skill-at"),
                        {{"general", owner.name}, {"value", position + 1}}}};
    }
    std::vector<long long> fewer = skills;
    fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(position));
    if (const Status allowed = skills_allowed(document, general, fewer); !allowed)
        return allowed;
    skills = std::move(fewer);
    return success();
}

// The length stays the same, so neither the cap nor the last-member rule applies, and a team of
// one can change its only member. A member cannot replace himself, as he counts as already in the
// list.
Status replace_member(const SaveDocument& document, Roster roster, std::vector<long long>& ids,
                      std::size_t position, long long id) {
    if (position >= ids.size())
        return no_member_at(document, roster, position);
    if (auto refusal = member_pick_refusal(document, roster, ids, id))
        return *refusal;
    // Put in another's place, he would leave the team as Delete would take him out.
    if (auto refusal = story_keeps(document, roster, ids[position]))
        return *refusal;
    ids[position] = id;
    return success();
}

}  // namespace velgarin
