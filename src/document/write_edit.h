#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/edit.h"
#include "save/result.h"
#include "save/splice.h"
#include "save/value_compare.h"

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

// The splices, values and lines of an edit, or why it is refused. Only values the edit
// sets to something other than what the save holds are written.
Result<PlannedEdit> plan_edit(const SaveDocument& document, const Edit& edit);

// A skill array's body: the count, then "i" and each id's code, in Ruby's own forms.
Bytes skill_array_body(const std::vector<long long>& skills);

// The values `patched` changes against `image`, when each is one the intent names with the
// value it names, and every named one changed; else the first difference, as the reason.
Result<std::vector<ValueChange>> intended_changes(ByteView image, ByteView patched,
                                                  std::vector<IntendedChange> intent);

struct WriteOptions {
    bool dry_run = false;                           // check and describe the edit, write nothing
    bool keep_history = true;                       // first keep the file's contents as a version
    bool backup = false;                            // and copy them to FILE.bak
    Language history_language = Language::english;  // of the version's summary line
};

struct Written {
    std::vector<Message> lines;  // what changed, one line each; none: no value changed
    std::optional<Bytes> image;  // the file as written; empty when nothing was written
};

// Writes an edit of the document over `file`: the splices, the well-formed check, the
// value-by-value check against what the edit means, under the save's lock the check that
// the file is still what the document was read from, the version kept (and the backup
// asked for), the atomic replace. An edit that changes no value writes nothing, backup
// and version included, and succeeds.
Result<Written> write_edit(const std::string& file, const SaveDocument& document, const Edit& edit,
                           const WriteOptions& options);

}  // namespace velgarin
