#pragma once

#include <vector>

#include "pages/window_controls.h"
#include "save/bytes.h"
#include "save/result.h"
#include "save/splice.h"

#include "pages/page_edit.h"

namespace velgarin {

struct ProgramState;

// The team (@actors) and the formation office (@actors2): two arrays of actor ids that
// their pages edit the same way.
enum class Roster { team, office };

// One listed member as the load read it. Its original element bytes are written back while
// the entry still holds the same general, so a member keeps its exact actor id (ids 118..122
// share their one-byte codes with the general codes of ids 123..127).
struct RosterMember {
    int code;
    Bytes element;
    long long actor_id;  // as the game reads the element
};

struct LoadedRoster {
    std::vector<RosterMember> members;
    std::size_t array_at = 0;           // 0-based offset of the array in the image
    std::size_t stored_length = 0;      // its length, members after an id of 0 included
    std::optional<Message> unreadable;  // why this roster cannot be saved, if it cannot
};

// Load steps: the count box, then (later in the load) the list.
void load_roster_count(ProgramState& state, Roster roster, const WindowControls& controls);
void load_roster_list(ProgramState& state, Roster roster, const WindowControls& controls);

// The page's buttons and the pool's double-click; each says why it refused, if it did.
Status on_roster_add_clicked(const ProgramState& state, Roster roster,
                             const WindowControls& controls);
Status on_roster_replace_clicked(const ProgramState& state, Roster roster,
                                 const WindowControls& controls);
Status on_roster_pool_double_clicked(const ProgramState& state, Roster roster,
                                     const WindowControls& controls);

// Writes the list into the save; the team's save also resizes a non-empty battle-member list.
Status save_roster(ProgramState& state, Roster roster, const WindowControls& controls);
Result<PageEdit> roster_splices(const ProgramState& state, Roster roster,
                                const WindowControls& controls);

}  // namespace velgarin
