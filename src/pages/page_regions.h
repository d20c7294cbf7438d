#pragma once

#include <vector>

#include "pages/program_state.h"
#include "save/marshal_values.h"

namespace velgarin {

// The parts of the save each page may change, worked out from the markers and records
// alone, so that a save can be checked against them: a change anywhere else is a fault.
std::vector<Region> team_regions(const MarkerTable& markers);
std::vector<Region> office_regions(const MarkerTable& markers);
std::vector<Region> party_value_regions(const MarkerTable& markers);
std::vector<Region> weapon_stock_regions(const MarkerTable& markers);
std::vector<Region> general_regions(const GeneralTables& tables);
// The restriction arrays: from each name to the end of what the unlock replaces there.
std::vector<Region> unlock_regions(ByteView image, const std::vector<Splice>& splices);

}  // namespace velgarin
