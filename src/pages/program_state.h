#pragma once

#include <array>
#include <string>
#include <vector>

#include "pages/catalogue_lists.h"
#include "pages/generals/general_tables.h"
#include "pages/rosters/roster.h"
#include "pages/weapons/weapon_stock.h"
#include "save/bytes.h"
#include "save/markers.h"

namespace velgarin {

// Everything the pages share: the open save as one byte image, where its markers lie,
// what the catalogue put in the lists and what the last load read. A load replaces it.
struct ProgramState {
    std::string chosen_file;  // empty until a save has been opened
    Bytes image;
    MarkerTable markers;
    CatalogueLists catalogue;
    GeneralTables generals;
    std::array<LoadedRoster, 2> rosters;  // by Roster
    LoadedWeapons weapons;
    bool loaded = false;          // the last load read a well-formed save into the image
    bool reload_pending = false;  // a save was written; positions are stale until the reload
    bool dry_run = false;         // saves check and describe their changes but write nothing
    bool keep_history = true;     // every write first keeps the file's contents as a version
    std::vector<std::string> last_save_changes;  // what the last save changed, one line each
    std::vector<Message> last_save_refused;      // generals the last save had to leave as they were
};

}  // namespace velgarin
