#pragma once
// The document as `show --json` prints it, in the shape `apply` takes back as no change.

#include <nlohmann/json.hpp>
#include <string>

#include "document/save_document.h"

namespace velgarin {

// One general as `show --json` lists it: name, actor id, level, bonuses, equipment, skills.
nlohmann::ordered_json general_json(const General& general);

// Every value of the document as the save holds it; null for a value the save does not
// hold, [] for a list it does not hold.
nlohmann::ordered_json save_json(const std::string& file, const SaveDocument& document);

}  // namespace velgarin
