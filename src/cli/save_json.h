#pragma once

#include <nlohmann/json.hpp>

#include "session.h"

namespace velgarin::cli {

// What the pages show of a loaded save, after their edit rules; null for a value the save
// does not hold, [] for a list it does not hold.
nlohmann::ordered_json save_json(const Session& session);

}  // namespace velgarin::cli
