#pragma once

#include <string>
#include <vector>

#include "pages/generals/general_tables.h"
#include "pages/program_state.h"
#include "pages/save_command.h"

namespace velgarin {

struct GeneralEdits {
    PageEdit edit;                 // for every general that can be written back
    std::vector<Message> refused;  // one line for each that cannot, naming it
};

// The bonuses, equipment and skill list of every listed general, as replacements of their
// bytes in the image the tables were read from, and the values the user changed in them.
// The level is never written.
GeneralEdits general_edit_splices(const GeneralTables& tables);

// The 武将 page's save button: writes every listed general's edits into the file. A
// general whose record cannot be rewritten is left as it was and named in `refused`.
struct GeneralSaveOutcome {
    Status written;
    std::vector<Message> refused;
};
GeneralSaveOutcome save_general_edits(ProgramState& state);

// The skill array's body: the count, then "i" and each id's code, in Ruby's own forms.
Result<Bytes> skill_array_body(const std::vector<std::string>& skills);

}  // namespace velgarin
