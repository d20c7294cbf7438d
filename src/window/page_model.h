#pragma once
// The page model: what the pages hold, the user's changes included, from which every save is
// made and which every reload carries across.

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/save_document.h"
#include "window/generals/general_tables.h"

namespace velgarin {

inline constexpr std::size_t kRosters = 2;  // by Roster

// What the pages hold: the values a load read, with what the user changed since. The
// widgets show it and report what the user did; every save is made from it, never from a
// widget's text.
struct PageModel {
    GeneralTables generals;                                // 武将: a slot per general
    std::array<std::vector<long long>, kRosters> rosters;  // 队伍, 编成所: actor ids
    std::array<std::string, kPartyValues> party;           // 其他: the boxes' texts as typed
    std::vector<std::pair<long long, long long>> weapons;  // the hidden stock: (id, count)

    std::vector<long long>& roster(Roster r) { return rosters[static_cast<std::size_t>(r)]; }
    const std::vector<long long>& roster(Roster r) const {
        return rosters[static_cast<std::size_t>(r)];
    }
};

// The pages as a load shows the document: every value as stored.
PageModel pages_of(const SaveDocument& document);

// What a box shows for a party value the document holds: its decimal text, or nothing
// when the save does not hold it where the game keeps it.
std::string loaded_party_text(const SaveDocument& document, std::size_t value);

// A value the user changed that a load of the file keeps: one typed while the load ran, or
// one no save has written when the game saved the file or the user switched pages.
struct TypedValue {
    enum class Kind { bonus, equipment, skills, party, roster };
    Kind kind;
    std::size_t general = 0;  // index into the generals, for bonus, equipment and skills
    std::size_t index = 0;    // the bonus column, the equipment kind, the party value or the roster
};

inline constexpr std::size_t kGeneralsPage = 0;

// The page that shows a value: 武将, then the rosters in Roster's order, then 其他.
std::size_t page_of(const TypedValue& value);

// Every value of the pages that differs from what the document holds.
std::vector<TypedValue> unsaved_values(const PageModel& pages, const SaveDocument& document);

// Where the document `now` holds the general at index `general` of `before`, found by his
// actor id: a reload may find more generals, fewer or in another order.
std::optional<std::size_t> same_general(const SaveDocument& before, std::size_t general,
                                        const SaveDocument& now);

// Carries the values typed from the pages as they were into the pages the load made, each
// general's to the same general (by actor id); false when some general is gone.
bool keep_typed(PageModel& loaded, const SaveDocument& document, const PageModel& typed_in,
                const SaveDocument& typed_over, const std::vector<TypedValue>& typed);

// The player's place across a reload or a save: keep_typed, and the general shown in
// `typed_in` stays shown where `document` holds him. False when some typed value was dropped.
bool keep_place(PageModel& loaded, const SaveDocument& document, const PageModel& typed_in,
                const SaveDocument& typed_over, const std::vector<TypedValue>& typed);

}  // namespace velgarin
