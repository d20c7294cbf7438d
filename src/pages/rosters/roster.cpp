#include "pages/rosters/roster.h"

#include "pages/catalogue_fill.h"
#include "pages/number_text.h"
#include "pages/page_regions.h"
#include "pages/program_state.h"
#include "pages/rosters/roster_layout.h"
#include "pages/save_command.h"
#include "save/codecs.h"
#include "save/splice.h"

namespace velgarin {

namespace {

constexpr std::uint8_t kFixnum = 0x69;
constexpr Bytes::value_type kObjectLink[] = {0x40, 0x06};  // a link to object 1

struct RosterPage {
    ListBox* list;
    ListBox* pool;
    EditBox* count;
    int add_limit;  // the add button stops here; a double-click does not
    const char* name;
};

RosterPage page_of(Roster roster, const WindowControls& controls) {
    if (roster == Roster::team)
        return {controls.team, controls.team_pool, controls.team_count, 7, "the team"};
    return {controls.office, controls.office_pool, controls.office_count, 60,
            "the formation office"};
}

LoadedRoster& loaded(ProgramState& state, Roster roster) {
    return state.rosters[static_cast<std::size_t>(roster)];
}

// A one-byte code is the general code itself; the prefixed forms hold the actor id.
int general_code_of(std::uint8_t first_code_byte, long long id) {
    const bool one_byte = first_code_byte > 4 && first_code_byte < 0xFC;
    return static_cast<int>(one_byte ? first_code_byte : id);
}

Bytes element_for(const RosterPage& page, int index, const LoadedRoster& roster) {
    const int code = page.list->value(index);
    const auto i = static_cast<std::size_t>(index);
    if (i < roster.members.size() && roster.members[i].code == code)
        return roster.members[i].element;
    if (code < 123)
        return {kFixnum, static_cast<std::uint8_t>(code)};
    Bytes element{kFixnum};
    const Bytes id =
        code <= 255 ? Bytes{0x01, static_cast<std::uint8_t>(code)} : encode_small_int(code);
    element.insert(element.end(), id.begin(), id.end());
    return element;
}

std::optional<Failure> pick_refusal(const ProgramState& state, const RosterPage& page) {
    if (state.chosen_file.empty())
        return Failure{"no save is open"};
    const int picked = page.pool->selected();
    if (picked < 0)
        return Failure{"no general is selected in the pool"};
    const std::string name = page.pool->text(picked);
    for (int i = 0; i < page.list->count(); ++i) {
        if (page.list->text(i) == name)
            return Failure{name + " is already in " + page.name};
    }
    return std::nullopt;
}

void append_picked(const RosterPage& page) {
    const int picked = page.pool->selected();
    page.list->append(page.pool->text(picked), page.pool->value(picked));
    page.count->set_text(decimal_text(page.list->count()));
}

void replace_selected(const RosterPage& page) {
    const int picked = page.pool->selected();
    page.list->set_text(page.list->selected(), page.pool->text(picked));
    page.list->set_value(page.list->selected(), page.pool->value(picked));
}

// The battle-member list beside the team holds one link per member; an empty one stays.
Result<std::optional<Splice>> battle_members_splice(const ProgramState& state, int members) {
    const Result<ArraySpan> span =
        array_span(state.markers, Marker::battle_members, 27, Marker::items);
    if (!span)
        return span.failure();
    const auto count = decode_small_int(ByteView(state.image).subspan(span.value().count - 1));
    if (!count || count->value == 0)
        return std::optional<Splice>();
    Bytes bytes = encode_count(members);
    for (int i = 0; i < members; ++i)
        bytes.insert(bytes.end(), std::begin(kObjectLink), std::end(kObjectLink));
    return std::optional<Splice>(
        Splice{span.value().count, span.value().end - span.value().count, std::move(bytes)});
}

}  // namespace

void load_roster_count(ProgramState& state, Roster roster, const WindowControls& controls) {
    const RosterPage page = page_of(roster, controls);
    const Result<ArraySpan> span = roster_span(state.markers, roster);
    const auto count = span
                           ? decode_small_int(ByteView(state.image).subspan(span.value().count - 1))
                           : std::nullopt;
    page.count->set_text(count ? decimal_text(std::max<long long>(count->value, 0))
                               : std::string());
}

void load_roster_list(ProgramState& state, Roster roster, const WindowControls& controls) {
    const RosterPage page = page_of(roster, controls);
    LoadedRoster& result = loaded(state, roster);
    result = LoadedRoster{};
    page.list->clear();
    const Result<ArraySpan> span = roster_span(state.markers, roster);
    if (!span) {
        result.unreadable = span.reason();
        return;
    }
    const ByteView image(state.image);
    const ByteView elements =
        image.subspan(span.value().count - 1, span.value().end - span.value().count);
    const auto count = decode_small_int(elements);
    if (!count) {
        result.unreadable = std::string("the length of ") + page.name + " cannot be read";
        return;
    }
    std::size_t at = count->length;
    for (long long n = 0; n < count->value; ++n) {
        const auto code = fixnum_at(elements, at);
        if (!code) {
            result.unreadable = std::string("the members of ") + page.name + " cannot be read";
            return;
        }
        if (code->value == 0)
            return;  // an actor id of 0 ends the list, as the game's editor had it
        const int general = general_code_of(elements[at + 1], code->value);
        const Bytes element(elements.begin() + static_cast<long>(at),
                            elements.begin() + static_cast<long>(at + 1 + code->length));
        page.list->append(general_name_for_code(state.catalogue, general), general);
        result.members.push_back({general, element});
        at += 1 + code->length;
    }
}

Status on_roster_add_clicked(const ProgramState& state, Roster roster,
                             const WindowControls& controls) {
    const RosterPage page = page_of(roster, controls);
    if (state.chosen_file.empty())
        return Failure{"no save is open"};
    if (read_number(page.count->text()) >= page.add_limit) {
        return Failure{std::string(page.name) + " already holds " + decimal_text(page.add_limit) +
                       " generals"};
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
    if (page.list->selected() < 0)
        return Failure{std::string("no general of ") + page.name + " is selected"};
    replace_selected(page);
    return success();
}

Status on_roster_pool_double_clicked(const ProgramState& state, Roster roster,
                                     const WindowControls& controls) {
    const RosterPage page = page_of(roster, controls);
    if (auto refusal = pick_refusal(state, page))
        return *refusal;
    if (page.list->selected() >= 0) {
        replace_selected(page);
    } else {
        append_picked(page);
    }
    return success();
}

Result<std::vector<Splice>> roster_splices(const ProgramState& state, Roster roster,
                                           const WindowControls& controls) {
    const RosterPage page = page_of(roster, controls);
    const LoadedRoster& before = state.rosters[static_cast<std::size_t>(roster)];
    const Result<ArraySpan> span = roster_span(state.markers, roster);
    if (!span)
        return Failure{std::string(page.name) + " not saved, " + span.reason()};
    if (before.unreadable)
        return Failure{std::string(page.name) + " not saved, " + *before.unreadable};

    // The count follows the list, so the array always holds as many elements as it says.
    Bytes array = encode_count(page.list->count());
    for (int i = 0; i < page.list->count(); ++i) {
        const Bytes element = element_for(page, i, before);
        array.insert(array.end(), element.begin(), element.end());
    }
    std::vector<Splice> splices{
        {span.value().count, span.value().end - span.value().count, std::move(array)}};
    if (roster == Roster::team) {
        Result<std::optional<Splice>> battle = battle_members_splice(state, page.list->count());
        if (!battle)
            return Failure{std::string(page.name) + " not saved, " + battle.reason()};
        if (battle.value())
            splices.push_back(std::move(*battle.value()));
    }
    return splices;
}

Status save_roster(ProgramState& state, Roster roster, const WindowControls& controls) {
    return save_page(
        state, [&] { return roster_splices(state, roster, controls); },
        [&](const std::vector<Splice>&) {
            return roster == Roster::team ? team_regions(state.markers)
                                          : office_regions(state.markers);
        });
}

}  // namespace velgarin
