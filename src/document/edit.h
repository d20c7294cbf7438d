#pragma once
// An edit as a value: the values and lists one save changes and their new contents, built
// alike by the windows' pages, the commands and `apply`.

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "document/save_document.h"

namespace velgarin {

// What one general's edit sets; an empty value is left as it is.
struct GeneralEdit {
    std::size_t general = 0;  // index into SaveDocument::generals
    std::array<std::optional<long long>, kBonusCount> bonuses;
    std::array<std::optional<long long>, kEquipmentKinds> equipment;
    std::optional<std::vector<long long>> skills;  // the whole list, in order
};

// The values and lists one save changes, and their new contents. A value set to what the
// save already holds is no change and is not written.
struct Edit {
    std::array<std::optional<long long>, kPartyValues> party;  // by PartyValue
    std::vector<GeneralEdit> generals;
    std::array<std::optional<std::vector<long long>>, 2> rosters;         // actor ids, by Roster
    std::optional<std::vector<std::pair<long long, long long>>> weapons;  // (id, count) rows
    bool unlock = false;  // lift the story's locks on generals

    // The general's edit, or none.
    const GeneralEdit* general_edit(std::size_t general) const {
        const auto found = find(general);
        return found == generals.end() ? nullptr : &*found;
    }

    // The general's edit, made when the edit has none yet.
    GeneralEdit& of_general(std::size_t general) {
        if (const auto found = find(general); found != generals.end())
            return generals[static_cast<std::size_t>(found - generals.cbegin())];
        generals.push_back({general, {}, {}, {}});
        return generals.back();
    }

  private:
    std::vector<GeneralEdit>::const_iterator find(std::size_t general) const {
        return std::find_if(generals.cbegin(), generals.cend(),
                            [general](const GeneralEdit& edit) { return edit.general == general; });
    }
};

}  // namespace velgarin
