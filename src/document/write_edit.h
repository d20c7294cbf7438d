#pragma once
// The one way an edit reaches a save: planned, checked against the image as read and read
// back, then written under the save's lock.

#include <optional>
#include <string>
#include <vector>

#include "base/message.h"
#include "base/result.h"
#include "document/edit.h"

namespace velgarin {

struct WriteOptions {
    bool dry_run = false;                           // check and describe the edit, write nothing
    bool keep_history = true;                       // first keep the file's contents as a version
    bool backup = false;                            // and copy them to FILE.bak
    Language history_language = Language::english;  // of the version's summary line
};

struct Written {
    std::vector<Message> lines;  // what changed, one line each; none: no value changed
    // The file as written, read back: the document an editor that goes on with the save takes
    // over instead of reading the file again. Empty when nothing was written.
    std::optional<SaveDocument> document;
    std::vector<Message> warnings;  // what went amiss beside a write that was done
};

// Writes an edit of the document over `file`: the plan, the patched image read again as
// Ruby reads it, in one walk, and held to what the edit means (value by value against the
// image as read, and by meaning in the document read afresh), under the save's lock the
// check that the file is still what the document was read from, then the commit (the
// version kept, the backup asked for, the atomic replace). An edit that changes no value
// writes nothing, backup and version included, and succeeds.
Result<Written> write_edit(const std::string& file, const SaveDocument& document, const Edit& edit,
                           const WriteOptions& options);

}  // namespace velgarin
