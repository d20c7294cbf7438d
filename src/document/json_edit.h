#pragma once
// The JSON `apply` reads, parsed strictly and turned into one edit under the pages' rules.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "base/message.h"
#include "base/result.h"
#include "document/edit.h"

namespace velgarin {

// Why a JSON of changes cannot be applied: a usage error (a key that is not one, a value
// of the wrong kind) or a refused edit, named by its JSON path.
struct JsonEditFault {
    Message message;
    bool usage;
};

// The JSON in `text`, read from `file` (its name in the message), or why it is none: no text
// (the file could not be read), not JSON, or a key one object gives twice.
Result<nlohmann::json> parse_json(const std::optional<std::string>& text, const std::string& file);

// The edit a JSON object in the shape `show --json` prints asks of the document: only
// what differs from the save is changed, so the whole output of `show --json` is no
// change. Every value goes through the pages' rules.
std::variant<Edit, JsonEditFault> edit_from_json(const nlohmann::json& json,
                                                 const SaveDocument& document);

}  // namespace velgarin
