#pragma once
// The document as `show --json` prints it, in the shape `apply` takes back as no change.

#include <nlohmann/json.hpp>
#include <string>

#include "document/save_document.h"

namespace velgarin {

// One general as `show --json` lists it: name, actor id, level, bonuses, equipment, skills.
nlohmann::ordered_json general_json(const General& general);

// Every value of the document as the save holds it; null for a value the save does not
// hold, [] for a list it does not hold. Laid out as nlohmann's dump(1), written straight
// into the text: a script may run `show --json` once for every save it reads.
std::string save_json_text(const std::string& file, const SaveDocument& document);

// The same as a tree of values, for those that look values up in it.
nlohmann::ordered_json save_json(const std::string& file, const SaveDocument& document);

}  // namespace velgarin
