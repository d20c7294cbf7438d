#pragma once
// The two checks of a patched image before it is written: it changes only what the edit
// means, and it reads back, by meaning, as the edit says.

#include <vector>

#include "document/plan_edit.h"

namespace velgarin {

// The values the patched image changes against the image, when each is one the intent names
// with the value it names, and every named one changed; else the first difference, as the
// reason. Both are compared through their trees, as Ruby reads them; values are matched by
// their place in them. `kept`: where the patched image holds the image's bytes.
Result<std::vector<ValueChange>> intended_changes(const MarshalTree& image,
                                                  const MarshalTree& patched,
                                                  std::vector<IntendedChange> intent,
                                                  const KeptBytes* kept = nullptr);

// Whether the document read afresh from the patched image holds what the edit sets, found by
// meaning as every load finds it (the party's values, each general by its id), and still
// lists every general it listed before.
Status edit_reads_back(const SaveDocument& before, const SaveDocument& after, const Edit& edit);

}  // namespace velgarin
