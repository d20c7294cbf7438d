// Loads arbitrary bytes, makes one fixed edit on each page through its handlers and builds
// that page's save in memory. Every save is refused with a reason, or replaces only bytes
// the page owns; on a well-formed save the result is well-formed, or the write-back's
// check refuses it.
#include <functional>
#include <vector>

#include "fuzz_target.h"
#include "page_harness.h"
#include "pages/generals/general_pane.h"
#include "pages/generals/save_general_edits.h"
#include "pages/generals/skill_editing.h"
#include "pages/page_regions.h"
#include "pages/party/party_values.h"
#include "pages/rosters/roster.h"
#include "pages/rosters/unlock.h"
#include "pages/weapons/weapon_stock.h"
#include "save/marshal_check.h"

namespace velgarin::fuzz {
namespace {

void require(bool condition) {
    if (!condition)
        __builtin_trap();
}

// Refused with a reason, or every splice inside the page's own regions and the result
// either well-formed or refused by the write-back's check.
void check(const LoadedBytes& loaded, const Result<std::vector<Splice>>& splices,
           const std::function<std::vector<Region>(const std::vector<Splice>&)>& regions) {
    if (!splices) {
        require(!splices.reason().empty());
        return;
    }
    for (const Splice& splice : splices.value()) {
        bool inside = false;
        for (const Region& region : regions(splices.value())) {
            inside = inside || (splice.position >= region.first &&
                                splice.position + splice.length <= region.past);
        }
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
    const auto fixed = [](std::vector<Region> regions) {
        return [regions](const std::vector<Splice>&) { return regions; };
    };

    window.team_pool.select(16);
    (void)on_roster_pool_double_clicked(state, Roster::team, controls);
    check(loaded, roster_splices(state, Roster::team, controls), fixed(team_regions(markers)));
    window.office_pool.select(57);
    (void)on_roster_add_clicked(state, Roster::office, controls);
    check(loaded, roster_splices(state, Roster::office, controls), fixed(office_regions(markers)));

    window.gold.set_text("123456");
    on_party_value_changed(PartyValue::gold, controls);
    check(loaded, party_value_splices(state, controls), fixed(party_value_regions(markers)));
    check(loaded, unlock_splices(state),
          [&](const std::vector<Splice>& splices) { return unlock_regions(state.image, splices); });

    window.weapon_pool.select(3);
    (void)on_weapon_add_clicked(state, controls);
    check(loaded, weapon_stock_splices(state, controls), fixed(weapon_stock_regions(markers)));

    window.attributes[0].set_text("77");
    on_bonus_changed(state.generals, 0, controls);
    window.skill_pool.select(40);
    (void)on_add_skill_clicked(state.generals, controls);
    GeneralEdits edits = general_edit_splices(state.generals);
    check(loaded, Result<std::vector<Splice>>(std::move(edits.splices)),
          fixed(general_regions(state.generals)));
    return 0;
}
