#pragma once
// The 其他 page's values as rows: where each lies, how it is written, its limit and names,
// from which the splice, the check, the JSON key and the change line all come.

#include <array>
#include <string_view>

#include "document/document_messages.h"

namespace velgarin {

// One of the 其他 page's values: the party's instance variable that holds it, how it is
// written, its limit and its names in the change lines, the JSON and the command line.
struct PartyField {
    std::string_view ivar;
    long long limit;            // what a user may set it to: 0..limit
    std::size_t written_width;  // bytes after the 03 prefix; 0 for Ruby's own form
    const MessageText& label;
    const char* json_key;
    const char* option;  // the command line's
};

// By PartyValue. Gold and the training value take the three-byte form the game's editor
// wrote; the talent cap Ruby's own.
inline constexpr std::array<PartyField, 3> kPartyFields = {{
    {"@gold", 999999, 3, document_text("value.gold"), "gold", "--gold"},
    {"@expbook", 16777215, 3, document_text("value.training"), "training", "--training"},
    {"@jm_size_max", 90, 0, document_text("value.talent-cap"), "talent_cap", "--talent-cap"},
}};

}  // namespace velgarin
