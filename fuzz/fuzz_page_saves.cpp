// Loads arbitrary bytes, makes one fixed edit on each page through its handlers and builds
// that page's save in memory. Every save is refused with a reason, or replaces only bytes
// the page owns; on a well-formed save the result is well-formed, or the write-back's
// check refuses it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_target.h"
#include "page_harness.h"
#include "pages/generals/general_pane.h"
#include "pages/generals/save_general_edits.h"
#include "pages/generals/skill_editing.h"
#include "pages/party/party_values.h"
#include "pages/rosters/roster.h"
#include "pages/rosters/unlock.h"
#include "pages/weapons/weapon_stock.h"
#include "save/marshal_check.h"
#include "save/search.h"

namespace velgarin::fuzz {
namespace {

using Region = std::pair<Position, Position>;  // [first, past the last)

void require(bool condition) {
    if (!condition)
        __builtin_trap();
}

Region between(const MarkerTable& markers, Marker first, Marker next) {
    if (!markers[first] || !markers[next])
        return {0, 0};
    return {*markers[first], *markers[next]};
}

// The bytes from a marker to the end of the value right after it.
Region after(const MarkerTable& markers, Marker marker) {
    if (!markers[marker])
        return {0, 0};
    return {*markers[marker], *markers[marker] + marker_pattern(marker).size() + 6};
}

Region after_text(ByteView image, std::string_view text) {
    const Found at = find_bytes(
        image, ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return at ? Region{*at, image.size() + 1} : Region{0, 0};
}

void check(const LoadedBytes& loaded, const Result<std::vector<Splice>>& splices,
           const std::vector<Region>& owned) {
    if (!splices) {
        require(!splices.reason().empty());
        return;
    }
    for (const Splice& splice : splices.value()) {
        bool inside = false;
        for (const auto& [first, past] : owned)
            inside =
                inside || (splice.position >= first && splice.position + splice.length <= past);
        require(inside);
    }
    const Result<Bytes> patched = apply_splices(loaded.state.image, splices.value());
    if (!patched)
        return;
    (void)check_marshal(patched.value());
}

}  // namespace
}  // namespace velgarin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velgarin;
    using namespace velgarin::fuzz;
    LoadedBytes loaded(data, size);
    ProgramState& state = loaded.state;
    MemoryWindow& window = loaded.window;
    const auto& controls = window.controls();
    const MarkerTable& markers = state.markers;

    window.team_pool.select(16);
    (void)on_roster_pool_double_clicked(state, Roster::team, controls);
    check(loaded, roster_splices(state, Roster::team, controls),
          {between(markers, Marker::actors, Marker::actors2),
           between(markers, Marker::battle_members, Marker::items)});
    window.office_pool.select(57);
    (void)on_roster_add_clicked(state, Roster::office, controls);
    check(loaded, roster_splices(state, Roster::office, controls),
          {between(markers, Marker::actors2, Marker::boost)});

    window.gold.set_text("123456");
    on_party_value_changed(PartyValue::gold, controls);
    check(loaded, party_value_splices(state, controls),
          {after(markers, Marker::gold), after(markers, Marker::expbook),
           after(markers, Marker::talent_cap)});
    check(loaded, unlock_splices(state),
          {after_text(state.image, "@cant_join_actors"),
           after_text(state.image, "@cant_remove_actors")});

    window.weapon_pool.select(3);
    (void)on_weapon_add_clicked(state, controls);
    check(loaded, weapon_stock_splices(state, controls),
          {between(markers, Marker::weapons, Marker::armors)});

    window.attributes[0].set_text("77");
    on_bonus_changed(state.generals, 0, controls);
    window.skill_pool.select(40);
    (void)on_add_skill_clicked(state.generals, controls);
    GeneralEdits edits = general_edit_splices(state.generals);
    std::vector<std::pair<Position, Position>> records;
    for (const GeneralSlot& slot : state.generals.slots)
        records.emplace_back(slot.record_start, slot.record_end);
    check(loaded, Result<std::vector<Splice>>(std::move(edits.splices)), records);
    return 0;
}
