#include "document/write_edit.h"

#include <algorithm>
#include <string_view>

#include "document/edit_rules.h"
#include "document/party_fields.h"
#include "document/roster_fields.h"
#include "save/codecs.h"
#include "save/history.h"
#include "save/marshal_check.h"
#include "save/replace_file.h"
#include "save/save_file.h"
#include "save/save_lock.h"
#include "save/search.h"

namespace velgarin {

namespace {

constexpr std::uint8_t kFixnum = 0x69;
constexpr std::uint8_t kArray = 0x5B;
constexpr Bytes::value_type kLinkToFirstObject[] = {0x40, 0x06};
struct Restriction {
    std::string_view name;
    const MessageText& lifted;
};
constexpr Restriction kRestrictions[] = {
    {"@cant_join_actors", document_text("change.join-unlocked")},
    {"@cant_remove_actors", document_text("change.leave-unlocked")},
};

Leaf integer_leaf(long long value) {
    return {LeafKind::integer, value};
}

// The splice that puts a new code in place of a stored integer's code.
Splice code_splice(const StoredInt& stored, Bytes code) {
    return {stored.at + 1, stored.length, std::move(code)};
}

// Equipment ids above 122 take the 02 form, as the game's editor wrote them.
Bytes equipment_code(long long id) {
    if (id > 122)
        return encode_prefixed_int(static_cast<std::uint32_t>(id), 2);
    return encode_small_int(static_cast<std::int32_t>(id));
}

// The elements of a list (or the keys and values of a hash) that an edit from `was` to `now`
// changes; `stored` counts the elements the save holds, those after an end mark included.
void intend_elements(std::size_t at, const std::vector<Leaf>& was, const std::vector<Leaf>& now,
                     std::size_t stored, const std::string& what, PlannedEdit& plan) {
    const std::size_t reach = std::max({was.size(), now.size(), stored});
    for (std::size_t i = 0; i < reach; ++i) {
        if (i >= now.size()) {
            plan.intent.push_back({{at, i}, Leaf{}, what + "[" + std::to_string(i) + "]"});
        } else if (i >= was.size() || was[i] != now[i]) {
            plan.intent.push_back({{at, i}, now[i], what + "[" + std::to_string(i) + "]"});
        }
    }
}

void intend_length(std::size_t at, std::size_t stored, std::size_t now, const std::string& what,
                   PlannedEdit& plan) {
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
};
constexpr ListLines kGeneralListLines{document_text("change.general-replaced"),
                                      document_text("change.general-added"),
                                      document_text("change.general-removed")};
constexpr ListLines kPartyListLines{document_text("change.replaced"), document_text("change.added"),
                                    document_text("change.removed")};

// A line per place of a list that changed: replaced, added at the end or gone from it.
// `named` says whose list it is.
template <class Id, class NameOf>
void list_lines(const std::vector<Id>& was, const std::vector<Id>& now, NameOf name_of,
                const ListLines& texts, const std::vector<MessageArg>& named, PlannedEdit& plan) {
    for (std::size_t i = 0; i < std::max(was.size(), now.size()); ++i) {
        std::vector<MessageArg> args = named;
        args.emplace_back("value", i + 1);
        if (i >= now.size()) {
            args.emplace_back("was", name_of(was[i]));
            plan.lines.push_back(Message(texts.removed, std::move(args)));
        } else if (i >= was.size()) {
            args.emplace_back("now", name_of(now[i]));
            plan.lines.push_back(Message(texts.added, std::move(args)));
        } else if (was[i] != now[i]) {
            args.emplace_back("was", name_of(was[i]));
            args.emplace_back("now", name_of(now[i]));
            plan.lines.push_back(Message(texts.replaced, std::move(args)));
        }
    }
}

void plan_party(const SaveDocument& document, const Edit& edit, PlannedEdit& plan) {
    for (std::size_t v = 0; v < kPartyValues; ++v) {
        const PartyField& field = kPartyFields[v];
        const auto& wanted = edit.party[v];
        const auto& stored = document.party[v];
        if (!wanted || !stored || stored->value == *wanted)
            continue;
        plan.splices.push_back(code_splice(
            *stored,
            field.written_width > 0
                ? encode_prefixed_int(static_cast<std::uint32_t>(*wanted), field.written_width)
                : encode_small_int(static_cast<std::int32_t>(*wanted))));
        plan.intent.push_back(
            {{stored->type_at(), kItself}, integer_leaf(*wanted), field.json_key});
        plan.lines.push_back(
            Message(document_text("change.value"),
                    {{"what", Message(field.label)}, {"was", stored->value}, {"now", *wanted}}));
    }
}

void plan_skills(const SaveDocument& document, const General& general,
                 const std::vector<long long>& skills, PlannedEdit& plan) {
    plan.splices.push_back({general.skills_at + 2, general.skills_body, skill_array_body(skills)});
    const std::string what = general.name + " 技能";
    intend_elements(general.skills_at, integer_leaves(general.skills), integer_leaves(skills),
                    general.skills.size(), what, plan);
    intend_length(general.skills_at, general.skills.size(), skills.size(), what, plan);
    const NameIndex& names = *document.catalogue.skill_names;
    list_lines(
        general.skills, skills, [&](long long id) { return name_or_id(names, id); },
        kGeneralListLines,
        {{"general", general.name}, {"what", Message(document_text("value.skills"))}}, plan);
}

void plan_general(const SaveDocument& document, const GeneralEdit& edit, PlannedEdit& plan) {
    const General& general = document.generals.at(edit.general);
    const auto line = [&](std::string_view what, std::string was, std::string now) {
        return Message(
            document_text("change.general-value"),
            {{"general", general.name}, {"what", std::string(what)}, {"was", was}, {"now", now}});
    };
    for (std::size_t a = 0; a < kAttributeCount; ++a) {
        const auto& wanted = edit.bonuses[a];
        const StoredInt& stored = general.bonuses[a];
        if (!wanted || *wanted == stored.value)
            continue;
        plan.splices.push_back(
            code_splice(stored, encode_small_int(static_cast<std::int32_t>(*wanted))));
        plan.intent.push_back({{general.params_at, a + 2},
                               integer_leaf(*wanted),
                               general.name + " " + std::string(kBonusNames[a])});
        plan.lines.push_back(
            line(kBonusNames[a], std::to_string(stored.value), std::to_string(*wanted)));
    }
    const auto& equipment_names = *document.catalogue.equipment_names;
    for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
        const auto& wanted = edit.equipment[e];
        const StoredInt& stored = general.equipment[e];
        if (!wanted || *wanted == stored.value)
            continue;
        plan.splices.push_back(code_splice(stored, equipment_code(*wanted)));
        plan.intent.push_back({{stored.type_at(), kItself},
                               integer_leaf(*wanted),
                               general.name + " " + std::string(kEquipmentNames[e])});
        plan.lines.push_back(line(kEquipmentNames[e], name_or_id(equipment_names[e], stored.value),
                                  name_or_id(equipment_names[e], *wanted)));
    }
    if (edit.skills && *edit.skills != general.skills)
        plan_skills(document, general, *edit.skills, plan);
}

// The element of a roster member: its own bytes while its place holds the same general.
Bytes member_element(const RosterList& list, std::size_t i, int code) {
    if (i < list.members.size() && list.members[i].code == code)
        return list.members[i].element;
    if (code < 123)
        return {kFixnum, static_cast<std::uint8_t>(code)};
    Bytes element{kFixnum};
    const Bytes id =
        code <= 255 ? Bytes{0x01, static_cast<std::uint8_t>(code)} : encode_small_int(code);
    element.insert(element.end(), id.begin(), id.end());
    return element;
}

// The battle-member list beside the team holds one link per member; an empty one stays.
Status plan_battle_members(const SaveDocument& document, std::size_t members, PlannedEdit& plan) {
    const auto& count = document.battle_members;
    if (!count || count->value <= 0 || static_cast<std::size_t>(count->value) == members)
        return success();
    const ArraySpan& span = *document.battle_span;
    // Every element takes at least a byte: a larger count is not the list it claims to be.
    if (static_cast<std::uint64_t>(count->value) > span.end - span.count)
        return Failure{document_text("roster.battle-length")};
    Bytes bytes = encode_count(static_cast<std::int32_t>(members));
    for (std::size_t i = 0; i < members; ++i)
        bytes.insert(bytes.end(), std::begin(kLinkToFirstObject), std::end(kLinkToFirstObject));
    plan.splices.push_back({span.count, span.end - span.count, std::move(bytes)});
    const auto was = static_cast<std::size_t>(count->value);
    // Links to the first object, as the game writes them; members past the new length go.
    const std::vector<Leaf> links(members, Leaf{LeafKind::object_link, 1});
    const std::vector<Leaf> kept(std::min(was, members), Leaf{LeafKind::object_link, 1});
    intend_elements(span.type_offset(), kept, links, was, "@initialize_battle_members", plan);
    intend_length(span.type_offset(), was, members, "@initialize_battle_members", plan);
    plan.lines.push_back(
        Message(document_text("change.battle-members"), {{"was", was}, {"now", members}}));
    return success();
}

Status plan_roster(const SaveDocument& document, Roster roster, const std::vector<int>& codes,
                   PlannedEdit& plan) {
    const RosterList& list = document.roster(roster);
    const std::vector<int> was = list.codes();
    if (codes == was || !list.span)
        return success();
    const ArraySpan& span = *list.span;
    Bytes array = encode_count(static_cast<std::int32_t>(codes.size()));
    std::vector<Leaf> now;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const Bytes element = member_element(list, i, codes[i]);
        array.insert(array.end(), element.begin(), element.end());
        now.push_back(integer_leaf(i < list.members.size() && list.members[i].code == codes[i]
                                       ? list.members[i].actor_id
                                       : actor_id_of_code(codes[i])));
    }
    plan.splices.push_back({span.count, span.end - span.count, std::move(array)});
    std::vector<Leaf> before;
    for (const RosterMember& member : list.members)
        before.push_back(integer_leaf(member.actor_id));
    const RosterField& field = roster_field(roster);
    const std::string what(field.ivar);
    intend_elements(span.type_offset(), before, now, list.stored_length, what, plan);
    intend_length(span.type_offset(), list.stored_length, codes.size(), what, plan);
    list_lines(
        was, codes, [&](int code) { return general_name_for_code(document.catalogue, code); },
        kPartyListLines, {{"what", Message(field.label)}}, plan);
    if (roster == Roster::team) {
        const Status battle = plan_battle_members(document, codes.size(), plan);
        if (!battle) {
            return Failure{{document_text("roster.not-saved"),
                            {{"what", Message(field.name)}, {"reason", battle.failure().message}}}};
        }
    }
    return success();
}

void plan_weapons(const SaveDocument& document,
                  const std::vector<std::pair<long long, long long>>& rows, PlannedEdit& plan) {
    const WeaponStock& stock = document.weapons;
    if (rows == stock.rows || !stock.span)
        return;
    // Every key takes the 02 form, as the game's editor wrote it.
    Bytes hash = encode_count(static_cast<std::int32_t>(rows.size()));
    std::vector<Leaf> was, now;
    for (const auto& [id, count] : rows) {
        const Bytes key = encode_prefixed_int(static_cast<std::uint32_t>(id), 2);
        const Bytes amount = encode_count(static_cast<std::int32_t>(count));
        hash.push_back(kFixnum);
        hash.insert(hash.end(), key.begin(), key.end());
        hash.push_back(kFixnum);
        hash.insert(hash.end(), amount.begin(), amount.end());
        now.insert(now.end(), {integer_leaf(id), integer_leaf(count)});
    }
    for (const auto& [id, count] : stock.rows)
        was.insert(was.end(), {integer_leaf(id), integer_leaf(count)});
    const ArraySpan& span = *stock.span;
    plan.splices.push_back({span.count, span.end - span.count, std::move(hash)});
    // Parts 2i and 2i + 1 of a hash are its entry's key and value; the length counts entries.
    intend_elements(span.type_offset(), was, now, 2 * stock.stored_length, "@weapons", plan);
    intend_length(span.type_offset(), stock.stored_length, rows.size(), "@weapons", plan);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const long long before = r < stock.rows.size() && stock.rows[r].first == rows[r].first
                                     ? stock.rows[r].second
                                     : 0;
        if (before == rows[r].second)
            continue;
        plan.lines.push_back(Message(document_text("change.replaced"),
                                     {{"what", Message(document_text("value.weapons"))},
                                      {"value", weapon_name(static_cast<int>(rows[r].first))},
                                      {"was", before},
                                      {"now", rows[r].second}}));
    }
}

// One restriction array's elements, each replaced by the integer 1.
Status plan_unlock(ByteView image, const Restriction& restriction, PlannedEdit& plan) {
    const std::string_view name = restriction.name;
    const ByteView pattern(reinterpret_cast<const std::uint8_t*>(name.data()), name.size());
    const Found marker = find_bytes(image, pattern);
    const std::vector<MessageArg> named = {{"what", std::string(name)}};
    if (!marker)
        return Failure{{document_text("page.marker-missing"), named}};
    const std::size_t type = *marker - 1 + name.size();  // 0-based
    if (type >= image.size() || image[type] != kArray)
        return Failure{{document_text("unlock.not-array"), named}};
    const auto count = decode_small_int(image.subspan(type + 1));
    if (!count || count->value < 0)
        return Failure{{document_text("unlock.length-unreadable"), named}};

    const std::size_t first = type + 1 + count->length;
    std::size_t at = first;
    Bytes ones;
    std::size_t lifted = 0;
    for (long long n = 0; n < count->value; ++n) {
        const auto id = fixnum_at(image, at);
        if (!id)
            return Failure{{document_text("unlock.not-integers"), named}};
        if (id->value != 1) {
            const auto i = static_cast<std::size_t>(n);
            plan.intent.push_back(
                {{type, i}, integer_leaf(1), std::string(name) + "[" + std::to_string(i) + "]"});
            ++lifted;
        }
        at += 1 + id->length;
        ones.insert(ones.end(), {kFixnum, 0x06});
    }
    plan.splices.push_back({first + 1, at - first, std::move(ones)});
    if (lifted > 0) {
        plan.lines.push_back(Message(restriction.lifted, {{"count", lifted}}));
    }
    return success();
}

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

// One line for the history: the first change, and how many more there were.
std::string summary_of(const std::vector<Message>& lines, Language language) {
    if (lines.empty())
        return {};
    std::string summary = render(lines.front(), language);
    if (lines.size() > 1)
        summary += " (+" + std::to_string(lines.size() - 1) + ")";
    return summary;
}

}  // namespace

Bytes skill_array_body(const std::vector<long long>& skills) {
    Bytes body = encode_count(static_cast<std::int32_t>(skills.size()));
    for (long long id : skills) {
        body.push_back(kFixnum);
        const Bytes code = encode_small_int(static_cast<std::int32_t>(id));
        body.insert(body.end(), code.begin(), code.end());
    }
    return body;
}

Result<PlannedEdit> plan_edit(const SaveDocument& document, const Edit& edit) {
    if (auto refusal = edit_refusal(document, edit))
        return *refusal;
    PlannedEdit plan;
    plan_party(document, edit, plan);
    for (const GeneralEdit& general : edit.generals)
        plan_general(document, general, plan);
    for (Roster roster : {Roster::team, Roster::office}) {
        const auto& codes = edit.rosters[static_cast<std::size_t>(roster)];
        if (!codes)
            continue;
        const Status planned = plan_roster(document, roster, *codes, plan);
        if (!planned)
            return planned.failure();
    }
    if (edit.weapons)
        plan_weapons(document, *edit.weapons, plan);
    if (edit.unlock) {
        for (const Restriction& restriction : kRestrictions) {
            const Status done = plan_unlock(document.image, restriction, plan);
            if (!done)
                return Failure{
                    {document_text("unlock.nothing"), {{"reason", done.failure().message}}}};
        }
    }
    return plan;
}

Result<std::vector<ValueChange>> intended_changes(ByteView image, ByteView patched,
                                                  std::vector<IntendedChange> intent) {
    std::sort(intent.begin(), intent.end(),
              [](const IntendedChange& a, const IntendedChange& b) { return a.key < b.key; });
    std::vector<bool> reached(intent.size(), false);
    std::vector<ValueChange> changes;
    std::optional<Message> fault;
    compare_images(image, patched, [&](const ValueChange& change) {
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
    });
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

Result<Written> write_edit(const std::string& file, const SaveDocument& document, const Edit& edit,
                           const WriteOptions& options) {
    const auto not_saved = [&file](Message reason, bool io_error = false) {
        return Failure{
            {document_text("save.not-saved"), {{"file", file}, {"reason", std::move(reason)}}},
            io_error};
    };
    Result<PlannedEdit> plan = plan_edit(document, edit);
    if (!plan)
        return not_saved(plan.failure().message);
    Result<Bytes> patched = apply_splices(document.image, plan.value().splices);
    if (!patched)
        return not_saved(patched.failure().message);
    // Every later read would refuse a larger file: the save would be lost to the editor.
    if (patched.value().size() > kMaxSaveSize) {
        return not_saved(Message(document_text("save.too-large"),
                                 {{"count", patched.value().size()}, {"limit", "64 MiB"}}));
    }
    const Result<WellFormed> checked = check_well_formed(patched.value());
    if (!checked) {
        return not_saved(Message(document_text("save.not-well-formed"),
                                 {{"reason", checked.failure().message}}));
    }
    const Result<std::vector<ValueChange>> changes =
        intended_changes(document.image, patched.value(), std::move(plan.value().intent));
    if (!changes)
        return not_saved(changes.failure().message);
    Written written{std::move(plan.value().lines), std::nullopt};
    if (changes.value().empty()) {
        written.lines.clear();
        return written;
    }
    if (options.dry_run)
        return written;

    const std::filesystem::path path = path_from_utf8(file);
    const Result<SaveLock> lock = SaveLock::take(path);
    if (!lock)
        return lock.failure();
    // Another editor, or the game, may have saved over the file since it was read; never
    // overwrite the newer save.
    if (file_holds_other_than(path, document.image))
        return not_saved(Message(document_text("save.changed-on-disk")));
    std::optional<std::filesystem::path> version;
    if (options.keep_history) {
        Result<std::optional<std::filesystem::path>> kept =
            keep_version(path, document.image, summary_of(written.lines, options.history_language));
        if (!kept)
            return not_saved(kept.failure().message, true);
        version = kept.value();
    }
    Status replaced = success();
    if (options.backup) {
        // A file of its own, in one step: a link or an older copy there is replaced, never
        // written through.
        const std::filesystem::path backup = path_from_utf8(file + ".bak");
        if (auto failed = replace_file_atomically(backup, document.image, &path)) {
            replaced = Failure{{document_text("save.backup-failed"),
                                {{"file", file + ".bak"}, {"reason", *failed}}},
                               true};
        }
    }
    if (replaced)
        replaced = write_back(path, checked.value());
    if (!replaced) {
        if (version)
            discard_version(*version);
        return replaced.failure();
    }
    written.image = std::move(patched).value();
    return written;
}

}  // namespace velgarin
