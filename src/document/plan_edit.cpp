// Each changed value's new code in its stored form, each list rewritten with its fewest
// change lines, and a value two generals share written once.
#include "document/plan_edit.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "document/edit_rules.h"
#include "document/list_changes.h"
#include "document/party_fields.h"
#include "document/roster_fields.h"
#include "marshal/codecs.h"

namespace velgarin {

namespace {

// Marshal's type byte for a small integer, the letter "i". It is written only in front of elements
// built from nothing; where a single code is replaced, the type byte already in the save stays.
constexpr std::uint8_t kFixnum = 0x69;

Leaf integer_leaf(long long value) {
    return {LeafKind::integer, value};
}

// The splice that puts a new code in place of a stored integer's code.
Splice code_splice(const StoredInt& stored, Bytes code) {
    // The run starts at the code itself, past the type byte, so the new code must also be one for
    // a small integer.
    return {stored.at, stored.length, std::move(code)};
}

// Equipment ids above 122 take the 02 form, as the game's editor wrote them.
Bytes equipment_code(long long id) {
    // 122 is the largest value Ruby writes in one byte, as value plus 5: 122 is 7F. Above it the
    // code is the prefix 02 and two bytes, low byte first, so 300 becomes 02 2C 01. An id of 200
    // also takes both bytes, 02 C8 00, where Ruby's own form would be 01 C8.
    if (id > 122)
        return encode_prefixed_int(static_cast<std::uint32_t>(id), 2);
    return encode_small_int(static_cast<std::int32_t>(id));
}

// The elements of a list (or the keys and values of a hash) that an edit from `was` to `now`
// changes; `stored` counts the elements the save holds, those after an end mark included.
void intend_elements(std::size_t at, const std::vector<Leaf>& was, const std::vector<Leaf>& now,
                     std::size_t stored, const std::string& what, PlannedEdit& plan) {
    // The longest of the three counts is walked, so an element the save holds past both lists
    // still gets its entry. With was {5, 7}, now {5} and stored 4, index 0 is unchanged and
    // indexes 1, 2 and 3 are marked as removed.
    const std::size_t reach = std::max({was.size(), now.size(), stored});
    for (std::size_t i = 0; i < reach; ++i) {
        // This test comes first because the branch below reads now[i]. An empty Leaf stands for an
        // element that must be gone afterwards.
        if (i >= now.size()) {
            plan.intent.push_back({{at, i}, Leaf{}, what + "[" + std::to_string(i) + "]"});
        } else if (i >= was.size() || was[i] != now[i]) {
            // Reached for an index past the old list or for a value that differs there; the size
            // test before was[i] keeps the read inside the old list.
            plan.intent.push_back({{at, i}, now[i], what + "[" + std::to_string(i) + "]"});
        }
    }
}

void intend_length(std::size_t at, std::size_t stored, std::size_t now, const std::string& what,
                   PlannedEdit& plan) {
    // The length has a key of its own beside the elements. It is measured against the count in the
    // save, which can be larger than the number of members shown.
    if (now != stored)
        plan.intent.push_back(
            {{at, kLength}, integer_leaf(static_cast<long long>(now)), what + ".size"});
}

template <class Id>
std::vector<Leaf> integer_leaves(const std::vector<Id>& ids) {
    std::vector<Leaf> leaves;
    for (Id id : ids)
        leaves.push_back(integer_leaf(id));
    return leaves;
}

// How a list's change lines read: a general's list names the general first.
struct ListLines {
    const MessageText& replaced;
    const MessageText& added;
    const MessageText& removed;
    const MessageText& moved;
};
// Both sets are filled in the order replaced, added, removed, moved. A swapped pair would still
// compile and give the wrong sentence.
constexpr ListLines kGeneralListLines{
    document_text("change.general-replaced"), document_text("change.general-added"),
    document_text("change.general-removed"), document_text("change.general-moved")};
constexpr ListLines kPartyListLines{document_text("change.replaced"), document_text("change.added"),
                                    document_text("change.removed"), document_text("change.moved")};

// A line per step of the smallest change from one list to the other, so that one general
// leaving the front of a list is one line, not one per place behind him. `named` says whose
// list it is.
template <class NameOf>
void list_lines(const std::vector<long long>& was, const std::vector<long long>& now,
                NameOf name_of, const ListLines& texts, const std::vector<MessageArg>& named,
                PlannedEdit& plan) {
    for (const ListChange& change : list_changes(was, now)) {
        // A fresh copy for each change, since the finished arguments are moved into the message at
        // the end of the loop.
        std::vector<MessageArg> args = named;
        // The replaced text is the starting choice, so its case below sets only arguments.
        const MessageText* text = &texts.replaced;
        switch (change.kind) {
            case ListChange::Kind::removed:
                text = &texts.removed;
                args.emplace_back("was", name_of(change.was));
                break;
            case ListChange::Kind::added:
                text = &texts.added;
                args.emplace_back("now", name_of(change.now));
                break;
            case ListChange::Kind::replaced:
                // Places count from 0 in the change and from 1 in the line: index 2 reads as place
                // 3. In this text "value" is the place, while in the moved text it is the name.
                args.emplace_back("value", change.to + 1);
                args.emplace_back("was", name_of(change.was));
                args.emplace_back("now", name_of(change.now));
                break;
            case ListChange::Kind::moved:
                text = &texts.moved;
                args.emplace_back("value", name_of(change.was));
                args.emplace_back("from", change.from + 1);
                args.emplace_back("to", change.to + 1);
                break;
        }
        plan.lines.push_back(Message(*text, std::move(args)));
    }
}

// The bytes of an image run.
Bytes bytes_at(ByteView image, std::size_t at, std::size_t length) {
    // Copies the run, so the result doesn't depend on the image. The whole run from at to at +
    // length must lie inside it.
    return Bytes(image.begin() + static_cast<long>(at),
                 image.begin() + static_cast<long>(at + length));
}

Bytes integer_element(long long id) {
    // Type byte first, then the code: 118 becomes 69 7B, and 300 becomes 69 02 2C 01.
    Bytes element{kFixnum};
    const Bytes code = encode_small_int(static_cast<std::int32_t>(id));
    element.insert(element.end(), code.begin(), code.end());
    return element;
}

// Builds the plan, writing a value two generals share once.
class Planner {
  public:
    // Both arguments are held by reference and must outlive the planner. Each step reads positions
    // from the document as it was loaded and appends to the plan; nothing here alters the image,
    // so an earlier step can't shift a later one's positions.
    Planner(const SaveDocument& document, PlannedEdit& plan) : document_(document), plan_(plan) {}

    void party(const Edit& edit) {
        for (std::size_t v = 0; v < kPartyValues; ++v) {
            const PartyField& field = kPartyFields[v];
            const auto& wanted = edit.party[v];
            const auto& stored = document_.party[v];
            // A value the edit leaves alone, one the save does not hold and one that is already
            // right are all passed over. The test of stored has to precede the read of its value.
            if (!wanted || !stored || stored->value == *wanted)
                continue;
            // With width 3, gold of 1000 is written as 03 E8 03 00; with width 0, a talent cap of
            // 90 is the single byte 5F. Three bytes reach 16777215, which is the highest limit
            // among the rows using that width.
            plan_.splices.push_back(code_splice(
                *stored,
                field.written_width > 0
                    ? encode_prefixed_int(static_cast<std::uint32_t>(*wanted), field.written_width)
                    : encode_small_int(static_cast<std::int32_t>(*wanted))));
            plan_.intent.push_back(
                {{stored->type_at(), kItself}, integer_leaf(*wanted), field.json_key});
            plan_.lines.push_back(Message(
                document_text("change.value"),
                {{"what", Message(field.label)}, {"was", stored->value}, {"now", *wanted}}));
        }
    }

    void general(const GeneralEdit& edit) {
        const General& general = document_.generals.at(edit.general);
        const auto line = [&](std::string_view what, std::string was, std::string now) {
            return Message(document_text("change.general-value"), {{"general", general.name},
                                                                   {"what", std::string(what)},
                                                                   {"was", was},
                                                                   {"now", now}});
        };
        // Unlike party, this follows the stored bonus without testing that it exists, so a bonus
        // the edit sets must be one the save holds. The same goes for equipment below. plan_edit
        // calls this only after edit_refusal has let the edit through.
        for (std::size_t a = 0; a < kBonusCount; ++a) {
            const auto& wanted = edit.bonuses[a];
            if (!wanted || *wanted == general.bonuses[a]->value)
                continue;
            const StoredInt& stored = *general.bonuses[a];
            // Two generals can point at the same stored code. Only the first adds the splice and
            // the intended value; a second splice would cover the same bytes. The first edit
            // therefore decides what is written, and edits to a shared value have to agree.
            if (first_time(stored.at)) {
                plan_.splices.push_back(
                    code_splice(stored, encode_small_int(static_cast<std::int32_t>(*wanted))));
                // The bonuses start at the third element of the params array, so bonus 0 is
                // checked at index 2 and bonus 1 at index 3.
                plan_.intent.push_back({{general.params->at, a + 2},
                                        integer_leaf(*wanted),
                                        general.name + " " + std::string(kBonusNames[a])});
            }
            // Outside the first_time test, so each general whose bonus changes gets a line even
            // when the bytes are shared.
            plan_.lines.push_back(
                line(kBonusNames[a], std::to_string(stored.value), std::to_string(*wanted)));
        }
        const auto& equipment_names = *document_.catalogue.equipment_names;
        for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
            const auto& wanted = edit.equipment[e];
            if (!wanted || *wanted == general.equipment[e]->value)
                continue;
            const StoredInt& stored = *general.equipment[e];
            plan_.splices.push_back(code_splice(stored, equipment_code(*wanted)));
            // An equipment value is checked as a value by itself, found by its type byte, and not
            // as an element of a list as the bonuses are.
            plan_.intent.push_back({{stored.type_at(), kItself},
                                    integer_leaf(*wanted),
                                    general.name + " " + std::string(kEquipmentNames[e])});
            plan_.lines.push_back(line(kEquipmentNames[e],
                                       name_or_id(equipment_names[e], stored.value),
                                       name_or_id(equipment_names[e], *wanted)));
        }
        if (edit.skills && *edit.skills != general.skills)
            skills(general, *edit.skills);
    }

    void roster(Roster roster, const std::vector<long long>& ids) {
        const IntegerList& list = document_.roster(roster);
        // Two views of the old list are used here: the members decide whether anything changed and
        // feed the change lines, while the raw elements, taken further down, feed the intended
        // values.
        const std::vector<long long> was = list.members();
        if (ids == was)
            return;
        const StoredList& array = *list.list;
        // The array's body opens with its count, so the count and every element are rebuilt
        // together and go in as one splice.
        Bytes bytes = encode_count(static_cast<std::int32_t>(ids.size()));
        std::vector<Leaf> before, now;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // A member the list held keeps its bytes; a new one takes Ruby's form, so 118 is
            // the one byte 0x7B and comes back as 118.
            const auto held = std::find_if(list.elements.begin(), list.elements.end(),
                                           [&](const StoredInt& e) { return e.value == ids[i]; });
            // The extra byte in the length is the type byte, which lies before the code. Copying
            // both keeps a wider form that an id was stored in, where encoding it again could give
            // other bytes.
            const Bytes element = held != list.elements.end()
                                      ? bytes_at(document_.image, held->type_at(), held->length + 1)
                                      : integer_element(ids[i]);
            bytes.insert(bytes.end(), element.begin(), element.end());
            now.push_back(integer_leaf(ids[i]));
        }
        // Taken from every stored element, not from was, so that the comparison goes by the places
        // the elements really have in the array.
        for (const StoredInt& element : list.elements)
            before.push_back(integer_leaf(element.value));
        plan_.splices.push_back({array.body, array.end - array.body, std::move(bytes)});
        const RosterField& field = roster_field(roster);
        const std::string what(field.ivar);
        intend_elements(array.at, before, now, array.length, what, plan_);
        intend_length(array.at, array.length, ids.size(), what, plan_);
        list_lines(
            was, ids, [&](long long id) { return general_name_for_id(document_.catalogue, id); },
            kPartyListLines, {{"what", Message(field.label)}}, plan_);
        // Only the team has a list beside it that must match its size. The early return above
        // means this runs only when the team itself changed.
        if (roster == Roster::team)
            battle_members(ids.size());
    }

    // The rules keep every row the stock holds in its place: an edit sets counts and adds
    // weapons after the last entry. Only those codes are written, so every other entry keeps
    // its bytes, whatever it holds, and no object after the hash is renumbered.
    void weapons(const std::vector<std::pair<long long, long long>>& rows) {
        const WeaponStock& stock = document_.weapons;
        if (rows == stock.rows)
            return;
        const StoredList& list = *stock.list;
        const std::string what(kWeaponsIvar);
        Bytes added;
        // Counts every entry of the hash, including ones that have no row in the stock. In a hash
        // of 5 entries a new weapon is entry 5, checked as parts 10 and 11.
        std::size_t entries = list.length;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const auto& [id, count] = rows[r];
            // Rows are matched to the stock by position, not by id, which is why the edit must
            // keep the held rows in front and in order. A row past them is new and counts as 0
            // before.
            const bool held = r < stock.rows.size();
            const long long before = held ? stock.rows[r].second : 0;
            if (held && before == count)
                continue;
            const std::string named = what + "{" + std::to_string(id) + "}";
            const Bytes amount = encode_count(static_cast<std::int32_t>(count));
            if (held) {
                // The entry's own place in the hash is used, since it can differ from the row
                // number: the count of entry 3 is part 7.
                const WeaponEntry& entry = stock.stored[r];
                plan_.splices.push_back(code_splice(*entry.count, amount));
                plan_.intent.push_back(
                    {{list.at, 2 * entry.entry + 1}, integer_leaf(count), named});
            } else {
                // A new key takes Ruby's own form, as a new roster member does.
                for (const Bytes& code :
                     {encode_small_int(static_cast<std::int32_t>(id)), amount}) {
                    // Key and count each go in as type byte and code, in that order, and gather in
                    // one run for all new weapons.
                    added.push_back(kFixnum);
                    added.insert(added.end(), code.begin(), code.end());
                }
                // Parts 2i and 2i + 1 of a hash are its entry's key and value.
                plan_.intent.push_back({{list.at, 2 * entries}, integer_leaf(id), named});
                plan_.intent.push_back({{list.at, 2 * entries + 1}, integer_leaf(count), named});
                ++entries;
            }
            plan_.lines.push_back(Message(document_text("change.replaced"),
                                          {{"what", Message(document_text("value.weapons"))},
                                           {"value", weapon_name(id)},
                                           {"was", before},
                                           {"now", count}}));
        }
        // With no entry added, the hash's length code is left as it is.
        if (entries == list.length)
            return;
        // The old length code is measured because it is not one byte at every size: 122 entries
        // take 7F, 123 take 01 7B.
        const std::size_t length_code =
            decode_small_int(ByteView(document_.image).subspan(list.body))->length;
        plan_.splices.push_back(
            {list.body, length_code, encode_count(static_cast<std::int32_t>(entries))});
        // A splice of length 0 replaces nothing and inserts the new entries straight after the
        // last one.
        plan_.splices.push_back({list.end, 0, std::move(added)});
        intend_length(list.at, list.length, entries, what, plan_);
    }

    // Every element of the story's lock lists becomes the integer 1.
    void unlock() {
        for (std::size_t r = 0; r < kRestrictionLists; ++r) {
            const IntegerList& list = document_.restrictions[r];
            std::size_t lifted = 0;
            for (std::size_t i = 0; i < list.elements.size(); ++i) {
                const StoredInt& id = list.elements[i];
                // An element that is already 1 needs no write, so unlocking a second time plans
                // nothing and gives no line.
                if (id.value == 1)
                    continue;
                // Each code is replaced in place and the list keeps its length, so no change of
                // length is recorded.
                plan_.splices.push_back(code_splice(id, encode_small_int(1)));
                plan_.intent.push_back(
                    {{list.list->at, i},
                     integer_leaf(1),
                     std::string(kRestrictionFields[r].ivar) + "[" + std::to_string(i) + "]"});
                ++lifted;
            }
            if (lifted > 0)
                plan_.lines.push_back(Message(kRestrictionFields[r].lifted, {{"count", lifted}}));
        }
    }

  private:
    // True the first time a position is seen and false afterwards; asking also records it, so it
    // must be called once per write.
    bool first_time(std::size_t at) { return planned_.insert(at).second; }

    void skills(const General& general, const std::vector<long long>& skills) {
        const StoredList& list = *general.skill_list;
        // The array's position identifies it, so two generals sharing one skill array get one
        // splice. The change lines below are still made for both.
        if (first_time(list.at)) {
            plan_.splices.push_back({list.body, list.end - list.body, skill_array_body(skills)});
            const std::string what = general.name + " 技能";
            // The shown skills also serve as the stored count here, unlike in roster, where the
            // array's own length is passed.
            intend_elements(list.at, integer_leaves(general.skills), integer_leaves(skills),
                            general.skills.size(), what, plan_);
            intend_length(list.at, general.skills.size(), skills.size(), what, plan_);
        }
        const NameIndex& names = *document_.catalogue.skill_names;
        list_lines(
            general.skills, skills, [&](long long id) { return name_or_id(names, id); },
            kGeneralListLines,
            {{"general", general.name}, {"what", Message(document_text("value.skills"))}}, plan_);
    }

    // The battle-member list beside the team holds one link per member; an empty one stays.
    // Members kept keep their links; a new one links where the last one does.
    void battle_members(std::size_t members) {
        const auto& battle = document_.battle;
        // A list that already has the team's new size is left untouched, even if the team's
        // members changed.
        if (!battle || battle->list.length == 0 || battle->list.length == members)
            return;
        const StoredList& list = battle->list;
        Bytes bytes = encode_count(static_cast<std::int32_t>(members));
        std::vector<Leaf> now;
        for (std::size_t i = 0; i < members; ++i) {
            // Places past the last old link reuse it, so there must be at least one link. With 3
            // links and a team of 5 the sources are 0, 1, 2, 2, 2; with a team of 2 they are 0 and
            // 1.
            const std::size_t from = std::min(i, battle->links.size() - 1);
            const auto& [at, length] = battle->links[from];
            const Bytes link = bytes_at(document_.image, at, length);
            bytes.insert(bytes.end(), link.begin(), link.end());
            // The intended value names the object the copied link points to, so a repeated link is
            // expected to reach the same object again.
            now.push_back({LeafKind::object_link, battle->targets[from]});
        }
        plan_.splices.push_back({list.body, list.end - list.body, std::move(bytes)});
        std::vector<Leaf> was;
        for (long long target : battle->targets)
            was.push_back({LeafKind::object_link, target});
        const std::string what(kBattleMembersIvar);
        intend_elements(list.at, was, now, list.length, what, plan_);
        intend_length(list.at, list.length, members, what, plan_);
        plan_.lines.push_back(Message(document_text("change.battle-members"),
                                      {{"was", list.length}, {"now", members}}));
    }

    const SaveDocument& document_;
    PlannedEdit& plan_;
    // Positions in the image as read. Bonus codes and skill arrays share the set, and it lasts for
    // the whole edit, so the same planner has to serve every general.
    std::set<std::size_t> planned_;  // arrays and codes already written
};

}  // namespace

// For {3, 118} the result is 07 69 08 69 7B: the count 2, then each id behind its type byte. The
// array's own type byte is not included, so this fits a splice that starts at the list's body.
Bytes skill_array_body(const std::vector<long long>& skills) {
    Bytes body = encode_count(static_cast<std::int32_t>(skills.size()));
    for (long long id : skills) {
        const Bytes element = integer_element(id);
        body.insert(body.end(), element.begin(), element.end());
    }
    return body;
}

Result<PlannedEdit> plan_edit(const SaveDocument& document, const Edit& edit) {
    // Has to come before any planning: the planner checks no limits and narrows values to 32 bits
    // as it encodes them.
    if (auto refusal = edit_refusal(document, edit))
        return *refusal;
    PlannedEdit plan;
    Planner planner(document, plan);
    planner.party(edit);
    for (const GeneralEdit& general : edit.generals)
        planner.general(general);
    // The splices collect in the order of these steps, not by position in the image; weapons, for
    // one, adds the hash's length code after the counts that lie behind it. Whatever applies them
    // can't take the list as sorted.
    for (Roster roster : {Roster::team, Roster::office}) {
        if (const auto& ids = edit.rosters[static_cast<std::size_t>(roster)])
            planner.roster(roster, *ids);
    }
    if (edit.weapons)
        planner.weapons(*edit.weapons);
    if (edit.unlock)
        planner.unlock();
    // An edit that matches what the save holds gives a plan with no splices, intended values or
    // lines, not a failure.
    return plan;
}

}  // namespace velgarin
