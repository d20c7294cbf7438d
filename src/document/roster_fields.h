#pragma once
// The team, the office and the story's lock lists as rows: where each is held, its cap, and
// its words in refusals and change lines.

#include <array>
#include <string_view>

#include "document/document_messages.h"
#include "document/save_document.h"

namespace velgarin {

// One of the two rosters: the party's instance variable that holds it, what the add
// button allows, and its names in refusals and change lines.
struct RosterField {
    std::string_view ivar;     // "@actors", also in the value comparison's terms
    int add_limit;             // the add button stops here; a double-click does not
    const MessageText& name;   // "the team", in refusals
    const MessageText& label;  // "team", in change lines
};

// By Roster.
inline constexpr std::array<RosterField, 2> kRosterFields = {{
    {"@actors", 7, document_text("roster.team"), document_text("value.team")},
    {"@actors2", 60, document_text("roster.office"), document_text("value.office")},
}};

inline const RosterField& roster_field(Roster roster) {
    return kRosterFields[static_cast<std::size_t>(roster)];
}

// The story's lock lists the unlock lifts, by their place in SaveDocument::restrictions.
struct RestrictionField {
    std::string_view ivar;
    const MessageText& lifted;
};
inline constexpr std::array<RestrictionField, kRestrictionLists> kRestrictionFields = {{
    {"@cant_join_actors", document_text("change.join-unlocked")},
    {"@cant_remove_actors", document_text("change.leave-unlocked")},
}};

inline constexpr std::string_view kBattleMembersIvar = "@initialize_battle_members";
inline constexpr std::string_view kWeaponsIvar = "@weapons";

}  // namespace velgarin
