#pragma once
// What the lists call their entries and what their tooltips tell, so that namesakes and ids
// the catalogue lacks can be told apart.

#include <string>
#include <string_view>

#include "document/catalogue_lists.h"
#include "document/name_index.h"
#include "window/program_state.h"

namespace velgarin {

// What the window's lists call their entries, and what the pointer resting on one tells.

// An entry as a list shows it: its name, followed by its id ("豪风〖将技〗 #406") where
// another id of `names` has the same name, so that each can be told from the others.
std::string listed_name(const std::string& name, long long id, const NameIndex& names);

// A roster member as the 队伍 and 编成所 lists show him: his catalogue name (told apart as
// above), or "未知（118）" for an id the catalogue names no general for, so that two such
// members never look alike. The command line's lines keep the core's own name, 未知.
std::string listed_general(const CatalogueLists& lists, long long actor_id);

// The name inside an entry's text: without the id listed_name put after it.
std::string_view name_of_listed(std::string_view shown, long long id);

// An entry told by its id alone: a skill of the pool.
std::string id_tip(long long id);

// An entry of a general pool: his actor id, with his level and bonuses as the pages hold
// them when the save holds him.
std::string pool_general_tip(const ProgramState& state, long long actor_id);

}  // namespace velgarin
