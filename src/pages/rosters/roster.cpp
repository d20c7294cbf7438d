/*
 * Shows the two rosters, lets the user add or replace members, and builds the edit that writes
 * them back. Loading decodes an array into the list box and keeps each member's code and original
 * bytes in state.rosters. The click handlers change only the boxes, never the state. On saving,
 * roster_splices compares the list box with what was loaded, so load_roster_list must have run on
 * the same image first. A team save also resizes the battle-member list in the same edit.
 */
#include "pages/rosters/roster.h"

#include "pages/catalogue_fill.h"
#include "pages/number_text.h"
#include "pages/page_messages.h"
#include "pages/program_state.h"
#include "pages/rosters/roster_layout.h"
#include "pages/save_command.h"
#include "save/codecs.h"
#include "save/splice.h"

namespace velgarin {

namespace {

constexpr std::uint8_t kFixnum = 0x69;
// The second byte is 1 in Marshal's one-byte form, which stores the value plus 5.
constexpr Bytes::value_type kObjectLink[] = {0x40, 0x06};  // a link to object 1

struct RosterPage {
    ListBox* list;
    ListBox* pool;
    EditBox* count;
    int add_limit;  // the add button stops here; a double-click does not
    const MessageText& name;
};

RosterPage page_of(Roster roster, const WindowControls& controls) {
    if (roster == Roster::team)
        return {controls.team, controls.team_pool, controls.team_count, 7,
                page_text("roster.team")};
    return {controls.office, controls.office_pool, controls.office_count, 60,
            page_text("roster.office")};
}

Failure not_saved(const RosterPage& page, Message reason) {
    return Failure{{page_text("roster.not-saved"),
                    {{"what", Message(page.name)}, {"reason", std::move(reason)}}}};
}

LoadedRoster& loaded(ProgramState& state, Roster roster) {
    return state.rosters[static_cast<std::size_t>(roster)];
}

// A one-byte code is the general code itself; the prefixed forms hold the actor id.
int general_code_of(std::uint8_t first_code_byte, long long id) {
    // First bytes 1 to 4 and FC to FF are length prefixes, and 0 is zero itself. So 0A gives code
    // 10 although it decodes to 5, while 01 C8 gives 200, the decoded id.
    const bool one_byte = first_code_byte > 4 && first_code_byte < 0xFC;
    return static_cast<int>(one_byte ? first_code_byte : id);
}

// Both place and code must match: a general loaded at another index counts as new here.
bool keeps_member(const LoadedRoster& roster, std::size_t i, int code) {
    return i < roster.members.size() && roster.members[i].code == code;
}

Bytes element_for(const RosterPage& page, int index, const LoadedRoster& roster) {
    const int code = page.list->value(index);
    const auto i = static_cast<std::size_t>(index);
    // An unchanged member gets back the very bytes it was read from, so saving does not alter its
    // stored form.
    if (keeps_member(roster, i, code))
        return roster.members[i].element;
    // A small code is already the encoded byte: 10 is written as 69 0A, which reads back as actor
    // id 5. From 123 on the code is the id itself behind a prefix, so 200 becomes 69 01 C8.
    if (code < 123)
        return {kFixnum, static_cast<std::uint8_t>(code)};
    Bytes element{kFixnum};
    const Bytes id =
        code <= 255 ? Bytes{0x01, static_cast<std::uint8_t>(code)} : encode_small_int(code);
    element.insert(element.end(), id.begin(), id.end());
    return element;
}

// Returns nothing when the pick may go ahead. append_picked and replace_selected use the pool's
// selection unchecked, so the click handlers call this first.
std::optional<Failure> pick_refusal(const ProgramState& state, const RosterPage& page) {
    if (state.chosen_file.empty())
        return Failure{page_text("page.no-save")};
    const int picked = page.pool->selected();
    if (picked < 0)
        return Failure{page_text("roster.none-in-pool")};
    const std::string name = page.pool->text(picked);
    for (int i = 0; i < page.list->count(); ++i) {
        // Duplicates are found by the shown name, not by the code.
        if (page.list->text(i) == name)
            return Failure{{page_text("roster.already-in"),
                            {{"general", name}, {"what", Message(page.name)}}}};
    }
    return std::nullopt;
}

void append_picked(const RosterPage& page) {
    const int picked = page.pool->selected();
    page.list->append(page.pool->text(picked), page.pool->value(picked));
    // The add button reads its limit from this box, so it has to follow the list.
    page.count->set_text(decimal_text(page.list->count()));
}

void replace_selected(const RosterPage& page) {
    const int picked = page.pool->selected();
    page.list->set_text(page.list->selected(), page.pool->text(picked));
    // Text and value change together: the duplicate check reads the text, while saving reads the
    // value.
    page.list->set_value(page.list->selected(), page.pool->value(picked));
}

// The battle-member list beside the team holds one link per member; an empty one stays.
Status resize_battle_members(const ProgramState& state, int members, PageEdit& edit) {
    const Result<ArraySpan> span =
        array_span(state.markers, Marker::battle_members, 27, Marker::items);
    if (!span)
        return span.failure();
    const auto count = decode_small_int(ByteView(state.image).subspan(span.value().count - 1));
    // An unreadable count is treated like an empty list: nothing is added to the edit, and the
    // roster itself can still be saved.
    if (!count || count->value <= 0)
        return success();
    // Every element takes at least a byte: a larger count is not the list it claims to be.
    if (static_cast<std::uint64_t>(count->value) > span.value().end - span.value().count)
        return Failure{page_text("roster.battle-length")};
    // The list is rebuilt whole, whatever its elements were: three members give the count and then
    // 40 06 three times.
    Bytes bytes = encode_count(members);
    for (int i = 0; i < members; ++i)
        bytes.insert(bytes.end(), std::begin(kObjectLink), std::end(kObjectLink));
    edit.splices.push_back(
        Splice{span.value().count, span.value().end - span.value().count, std::move(bytes)});

    const std::size_t at = span.value().type_offset();
    const auto was = static_cast<std::size_t>(count->value);
    const auto now = static_cast<std::size_t>(members);
    if (now != was) {
        edit.intent.push_back(
            {{at, kLength}, integer_leaf(members), "@initialize_battle_members.size"});
    }
    // Links to the first object, as the game writes them; members past the new length go.
    for (std::size_t i = std::min(was, now); i < std::max(was, now); ++i) {
        // Only the places by which the lengths differ are listed. Going from 4 to 6 members, [4]
        // and [5] must become links; going from 6 to 4, the same two must be absent.
        edit.intent.push_back({{at, i},
                               i < now ? Leaf{LeafKind::object_link, 1} : Leaf{},
                               "@initialize_battle_members[" + std::to_string(i) + "]"});
    }
    return success();
}

}  // namespace

void load_roster_count(ProgramState& state, Roster roster, const WindowControls& controls) {
    const RosterPage page = page_of(roster, controls);
    const Result<ArraySpan> span = roster_span(state.markers, roster);
    const auto count = span
                           ? decode_small_int(ByteView(state.image).subspan(span.value().count - 1))
                           : std::nullopt;
    // This is the stored length, which can be larger than the list shown when an id of 0 ends the
    // list early. A negative length shows as 0, an unreadable one as an empty box.
    page.count->set_text(count ? decimal_text(std::max<long long>(count->value, 0))
                               : std::string());
}

void load_roster_list(ProgramState& state, Roster roster, const WindowControls& controls) {
    const RosterPage page = page_of(roster, controls);
    LoadedRoster& result = loaded(state, roster);
    // Clearing the old result first keeps a failed load from leaving earlier members behind. From
    // here on, each failure sets unreadable, which makes roster_splices refuse to save.
    result = LoadedRoster{};
    page.list->clear();
    const Result<ArraySpan> span = roster_span(state.markers, roster);
    if (!span) {
        result.unreadable = span.failure().message;
        return;
    }
    const ByteView image(state.image);
    // Cut to the array's own span, with the count's first byte at index 0, so the offsets below
    // are relative to the count and not to the image.
    const ByteView elements =
        image.subspan(span.value().count - 1, span.value().end - span.value().count);
    const auto count = decode_small_int(elements);
    if (!count || count->value < 0) {
        result.unreadable =
            Message(page_text("roster.length-unreadable"), {{"what", Message(page.name)}});
        return;
    }
    result.array_at = span.value().type_offset();
    result.stored_length = static_cast<std::size_t>(count->value);
    std::size_t at = count->length;
    for (long long n = 0; n < count->value; ++n) {
        // An element is the type byte at `at` and its code from at + 1. For 69 01 C8 the value is
        // 200 and the length 2, so the next element starts 3 bytes on.
        const auto code = fixnum_at(elements, at);
        if (!code) {
            // Members read before the bad element stay in the list box, but the roster can no
            // longer be saved.
            result.unreadable =
                Message(page_text("roster.members-unreadable"), {{"what", Message(page.name)}});
            return;
        }
        if (code->value == 0)
            return;  // an actor id of 0 ends the list, as the game's editor had it
        const int general = general_code_of(elements[at + 1], code->value);
        const Bytes element(elements.begin() + static_cast<long>(at),
                            elements.begin() + static_cast<long>(at + 1 + code->length));
        page.list->append(general_name_for_code(state.catalogue, general), general);
        result.members.push_back({general, element, code->value});
        at += 1 + code->length;
    }
}

Status on_roster_add_clicked(const ProgramState& state, Roster roster,
                             const WindowControls& controls) {
    const RosterPage page = page_of(roster, controls);
    if (state.chosen_file.empty())
        return Failure{page_text("page.no-save")};
    // Compares the count box, not the list, with the limit: 7 for the team and 60 for the office.
    // The test for an open save comes before it, so that reason is reported first.
    if (read_number(page.count->text()) >= page.add_limit) {
        return Failure{
            {page_text("roster.full"), {{"what", Message(page.name)}, {"count", page.add_limit}}}};
    }
    if (auto refusal = pick_refusal(state, page))
        return *refusal;
    append_picked(page);
    return success();
}

Status on_roster_replace_clicked(const ProgramState& state, Roster roster,
                                 const WindowControls& controls) {
    const RosterPage page = page_of(roster, controls);
    if (auto refusal = pick_refusal(state, page))
        return *refusal;
    // Needed because replace_selected writes to the selected row without testing that there is
    // one.
    if (page.list->selected() < 0)
        return Failure{{page_text("roster.none-selected"), {{"what", Message(page.name)}}}};
    replace_selected(page);
    return success();
}

Status on_roster_pool_double_clicked(const ProgramState& state, Roster roster,
                                     const WindowControls& controls) {
    const RosterPage page = page_of(roster, controls);
    if (auto refusal = pick_refusal(state, page))
        return *refusal;
    // With a row selected the pick takes its place and the length stays; otherwise it is appended
    // without a look at add_limit.
    if (page.list->selected() >= 0) {
        replace_selected(page);
    } else {
        append_picked(page);
    }
    return success();
}

Result<PageEdit> roster_splices(const ProgramState& state, Roster roster,
                                const WindowControls& controls) {
    const RosterPage page = page_of(roster, controls);
    const LoadedRoster& before = state.rosters[static_cast<std::size_t>(roster)];
    const Result<ArraySpan> span = roster_span(state.markers, roster);
    if (!span)
        return not_saved(page, span.failure().message);
    // A partly read list would drop the members that could not be decoded, so it is refused here.
    if (before.unreadable)
        return not_saved(page, *before.unreadable);

    // The count follows the list, so the array always holds as many elements as it says.
    const std::string name = roster == Roster::team ? "@actors" : "@actors2";
    PageEdit edit;
    Bytes array = encode_count(page.list->count());
    for (int i = 0; i < page.list->count(); ++i) {
        const Bytes element = element_for(page, i, before);
        array.insert(array.end(), element.begin(), element.end());
        const int code = page.list->value(i);
        const auto at = static_cast<std::size_t>(i);
        if (!keeps_member(before, at, code)) {
            // The intent names the actor id, the value a reader gets back, while the list holds
            // the general code: 69 0A reads as 5, not 10.
            edit.intent.push_back({{before.array_at, at},
                                   integer_leaf(actor_id_of_code(code)),
                                   name + "[" + std::to_string(i) + "]"});
        }
    }
    edit.splices.push_back(
        {span.value().count, span.value().end - span.value().count, std::move(array)});
    const auto length = static_cast<std::size_t>(page.list->count());
    // Compared with the stored length, not the members read: if a 0 ended a list of 5 after 3
    // members, saving writes 3 and reports the new size. Members that fall off the end are
    // reported through the size alone.
    if (length != before.stored_length) {
        edit.intent.push_back(
            {{before.array_at, kLength}, integer_leaf(page.list->count()), name + ".size"});
    }
    // Both arrays go into one edit, so the team is not saved if the battle-member list is missing
    // or its length is refused.
    if (roster == Roster::team) {
        const Status battle = resize_battle_members(state, page.list->count(), edit);
        if (!battle)
            return not_saved(page, battle.failure().message);
    }
    return edit;
}

Status save_roster(ProgramState& state, Roster roster, const WindowControls& controls) {
    // The edit is built inside the callback, from the boxes and state as they are when save_page
    // calls it.
    return save_page(state, [&] { return roster_splices(state, roster, controls); });
}

}  // namespace velgarin
