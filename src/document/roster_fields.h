#pragma once

#include <array>
#include <string_view>

#include "document/document_messages.h"
#include "document/save_document.h"

namespace velgarin {

// One of the two rosters: where its array lies, what the add button allows, and its names
// in refusals, change lines and the value comparison.
struct RosterField {
    Marker start;              // the array's name
    std::size_t count_offset;  // its count code, bytes after the start of the name
    Marker next;               // the name that follows the array
    int add_limit;             // the add button stops here; a double-click does not
    const MessageText& name;   // "the team", in refusals
    const MessageText& label;  // "team", in change lines
    std::string_view ivar;     // "@actors", in the value comparison's terms
};

// By Roster.
inline constexpr std::array<RosterField, 2> kRosterFields = {{
    {Marker::actors, 8, Marker::actors2, 7, document_text("roster.team"),
     document_text("value.team"), "@actors"},
    {Marker::actors2, 9, Marker::boost, 60, document_text("roster.office"),
     document_text("value.office"), "@actors2"},
}};

inline const RosterField& roster_field(Roster roster) {
    return kRosterFields[static_cast<std::size_t>(roster)];
}

}  // namespace velgarin
