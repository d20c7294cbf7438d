#pragma once
// An edit turned into splices, the values it means and its change lines: where every rule
// runs before anything is written.

#include <string>
#include <vector>

#include "base/result.h"
#include "document/edit.h"
#include "marshal/splice.h"
#include "marshal/value_compare.h"

namespace velgarin {

// One value an edit means to change, named by where it stood in the image as read.
struct IntendedChange {
    ValueKey key;
    Leaf value;        // what it must read as afterwards; absent for an element removed
    std::string what;  // names it when the edit does not reach the save: "@gold", "刘备 武"
};

// An edit turned into bytes: what it replaces, the values it means apart from those bytes,
// and a line in the user's words for each value it changes.
struct PlannedEdit {
    std::vector<Splice> splices;
    std::vector<IntendedChange> intent;
    std::vector<Message> lines;
};

// The splices, values and lines of an edit, or why it is refused: every rule of the pages
// runs here, so that no front end can pass one by. Only values the edit sets to something
// other than what the save holds are written.
Result<PlannedEdit> plan_edit(const SaveDocument& document, const Edit& edit);

// A skill array's body: the count, then "i" and each id's code, in Ruby's own forms.
Bytes skill_array_body(const std::vector<long long>& skills);

}  // namespace velgarin
