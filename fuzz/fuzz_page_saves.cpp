// Loads arbitrary bytes, makes one fixed edit on each page through its handlers and builds
// that page's save in memory. Every save is refused with a reason, or its splices apply;
// the general page writes only inside its generals' own values. A save that passes the intent
// check on a well-formed image is held to the edit by two readers of its own: the value
// comparison finds changes only in the values the edit names, and the document read back
// from it holds the values the edit asked for. So is each plan with a stray byte added,
// as a page gone wrong would write it.
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "document/check_edit.h"
#include "document/plan_edit.h"
#include "fuzz_target.h"
#include "page_harness.h"
#include "window/generals/general_pane.h"
#include "window/generals/save_general_edits.h"
#include "window/generals/skill_editing.h"
#include "window/party/party_values.h"
#include "window/rosters/roster.h"
#include "window/weapons/weapon_stock.h"

namespace velgarin::fuzz {
namespace {

// A broken promise ends the run with the promise named, for the finding's log.
void require(bool condition, const char* promise) {
    if (!condition) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        __builtin_trap();
    }
}

// Every value the comparison finds changed is one the edit states, now holding the value it
// states, and every value it states changed.
void require_only_stated_changes(const MarshalTree& image, const MarshalTree& patched,
                                 const std::vector<IntendedChange>& intent) {
    std::map<ValueKey, Leaf> stated;
    for (const IntendedChange& change : intent)
        stated[change.key] = change.value;
    std::size_t found = 0;
    compare_images(image, patched, [&](const ValueChange& change) {
        require(change.key.has_value(), "a save changes only values the edit states");
        const auto meant = stated.find(*change.key);
        require(meant != stated.end() && meant->second == change.now,
                "a save changes only values the edit states, to what it states");
        ++found;
        return true;
    });
    require(found == stated.size(), "every value the edit states changes");
}

// Read back as a load reads it, the save holds every value the edit sets.
void require_read_back(const SaveDocument& before, const Edit& edit, const SaveDocument& after) {
    for (std::size_t v = 0; v < kPartyValues; ++v) {
        if (edit.party[v] && before.party[v])
            require(after.party[v] && after.party[v]->value == *edit.party[v],
                    "a party value reads back as edited");
    }
    for (std::size_t r = 0; r < edit.rosters.size(); ++r) {
        if (edit.rosters[r] && before.rosters[r].list)
            require(after.rosters[r].members() == *edit.rosters[r],
                    "a roster reads back as edited");
    }
    for (const GeneralEdit& general_edit : edit.generals) {
        const General& was = before.generals.at(general_edit.general);
        const General* now = general_with_id(after, was.actor_id);
        require(now != nullptr, "an edited general is found again");
        for (std::size_t a = 0; a < kBonusCount; ++a) {
            if (general_edit.bonuses[a])
                require(now->bonuses[a] && now->bonuses[a]->value == *general_edit.bonuses[a],
                        "a bonus reads back as edited");
        }
        if (general_edit.skills)
            require(now->skills == *general_edit.skills, "skills read back as edited");
    }
}

// The splices applied, on a well-formed save and result: the intent check refuses them with
// a reason, or the result it passes is held to the edit. The result is walked as a save walks
// it, with what the walk of the image it was made from found, and that walk is held to one
// of its own.
void hold_to_edit(const SaveDocument& document, const MarshalTree& image, const Edit& edit,
                  const PlannedEdit& plan) {
    Result<Bytes> patched = apply_splices(document.image, plan.splices);
    if (!patched)
        return;
    // What a save takes from the image it was made from is what a walk of its own finds, and
    // what the comparison takes from how the image was made is what it would have found.
    const KeptBytes kept(document.image.size(), plan.splices);
    const EarlierImage earlier{image, kept};
    MarshalTree on_its_own;
    const MarshalVerdict verdict = read_marshal_tree(patched.value(), on_its_own);
    const Result<SaveDocument> after =
        read_document(std::move(patched).value(), document.catalogue, &earlier);
    require(verdict.well_formed() == after.ok(), "a save's walk gives the verdict of its own");
    if (!after)
        return;
    const MarshalTree& walked = *after.value().tree.of(after.value().image);
    require(walked.size() == on_its_own.size(), "a save's walk finds every value");
    for (NodeId n = 0; n < walked.size(); ++n) {
        const MarshalNode& a = walked[n];
        const MarshalNode& b = on_its_own[n];
        require(a.value == b.value && a.start == b.start && a.end == b.end && a.next == b.next &&
                    a.type == b.type && a.packed == b.packed,
                "a save's walk finds each value as a walk of its own does");
    }
    const auto changes = intended_changes(image, walked, plan.intent);
    if (!changes) {
        require(!changes.reason().empty(), "a refused save says why");
        return;
    }
    require_only_stated_changes(image, walked, plan.intent);
    const auto described = [&](const KeptBytes* bytes) {
        std::vector<std::string> lines;
        compare_images(
            image, walked,
            [&](const ValueChange& change) {
                lines.push_back(describe(change));
                return true;
            },
            bytes);
        return lines;
    };
    require(described(&kept) == described(nullptr),
            "the comparison finds what it finds without what it knows of the splices");
    require_read_back(document, edit, after.value());
}

// A page whose splices went wrong: one byte more, where the input puts it, changed.
PlannedEdit with_a_stray_byte(const SaveDocument& document, PlannedEdit plan) {
    std::size_t where = 0;
    for (std::uint8_t byte : document.image)
        where = where * 31 + byte;
    where %= document.image.size();
    plan.splices.push_back({where, 1, Bytes{static_cast<std::uint8_t>(document.image[where] + 1)}});
    return plan;
}

// Refused with a reason, or, on a well-formed save, held to the edit; so is the same plan
// gone wrong by a stray byte, which the intent check must refuse unless it changes no value.
void check(const LoadedBytes& loaded, const Edit& edit) {
    const SaveDocument& document = loaded.state.document;
    const Result<PlannedEdit> plan = plan_edit(document, edit);
    if (!plan) {
        require(!plan.reason().empty(), "a refused edit says why");
        return;
    }
    const MarshalTree* image = document.tree.of(document.image);
    if (image == nullptr)
        return;  // no tree: the image is not well-formed
    require(intended_changes(*image, *image, {}).ok(),
            "a save compared with itself changes nothing");
    hold_to_edit(document, *image, edit, plan.value());
    hold_to_edit(document, *image, edit, with_a_stray_byte(document, plan.value()));
}

bool inside(const Splice& splice, std::size_t from, std::size_t to) {
    return splice.at >= from && splice.at + splice.length <= to;
}

// The general page rewrites its generals' own values and nothing else: a bonus or an
// equipment id's code, or a skill array's body.
bool inside_a_general(const SaveDocument& document, const Splice& splice) {
    for (const General& general : document.generals) {
        for (const auto& value : general.bonuses) {
            if (value && inside(splice, value->at, value->at + value->length))
                return true;
        }
        for (const auto& value : general.equipment) {
            if (value && inside(splice, value->at, value->at + value->length))
                return true;
        }
        const auto& skills = general.skill_list;
        if (skills && inside(splice, skills->body, skills->end))
            return true;
    }
    return false;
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

    window.team_pool.select(16);
    (void)on_roster_pool_double_clicked(state, Roster::team, controls);
    check(loaded, roster_page_edit(state, Roster::team));
    window.office_pool.select(57);
    (void)on_roster_add_clicked(state, Roster::office, controls);
    check(loaded, roster_page_edit(state, Roster::office));

    window.gold.set_text("123456");
    on_party_value_changed(state, PartyValue::gold, controls);
    check(loaded, party_page_edit(state).value());
    Edit unlock;
    unlock.unlock = true;
    check(loaded, unlock);

    window.weapon_pool.select(3);
    (void)on_weapon_add_clicked(state, controls);
    check(loaded, weapon_page_edit(state));

    window.bonuses[0].set_text("77");
    on_bonus_changed(state.pages.generals, 0, controls);
    window.skill_pool.select(40);
    (void)on_add_skill_clicked(state, controls);
    const Edit generals = general_page_edit(state).value();
    if (const Result<PlannedEdit> plan = plan_edit(state.document, generals)) {
        for (const Splice& splice : plan.value().splices)
            require(inside_a_general(state.document, splice),
                    "the general page writes only its generals' own values");
    }
    check(loaded, generals);
    return 0;
}
