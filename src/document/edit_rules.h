#pragma once
// The pages' rules as functions of a document and an edit, so that both windows and every
// command refuse the same edits in the same words.

#include <optional>
#include <vector>

#include "base/result.h"
#include "document/edit.h"

namespace velgarin {

// The pages' rules, for every front end: an edit or a list operation is refused with a
// reason, or allowed. A value the edit sets to what the save holds is never refused, so a
// value outside what a box lets a user type stays as it is.

inline constexpr long long kMaxBonus = 100;
inline constexpr int kMaxSkillsByAdding = 50;
inline constexpr int kMaxWeaponCount = 99;
// Story-condition skills (ids below 60) must stay; the replace button spares three more.
inline constexpr int kFirstReplaceableByDoubleClick = 60;
inline constexpr int kFirstReplaceableByButton = 65;

// The first rule of the pages the edit breaks: a value set outside its range, to an id its
// pick list does not offer, in a list the save does not hold readably or that another
// value shares; a skill list or a roster the pages could not make.
std::optional<Failure> edit_refusal(const SaveDocument& document, const Edit& edit);

// Whether the edit sets any of the general's values to something it does not hold.
bool general_edit_changes(const General& general, const GeneralEdit& edit);

// "增" on the skill page: append a skill of the pool the general does not have yet.
Status add_skill(const SaveDocument& document, std::size_t general, std::vector<long long>& skills,
                 long long id);
// "替" and the pool's double-click: a skill of the pool in place of the one at `position`
// (from 0), when that one's id is at least `first_replaceable`.
Status replace_skill(const SaveDocument& document, std::size_t general,
                     std::vector<long long>& skills, std::size_t position, long long id,
                     int first_replaceable);

// A general named by catalogue name or actor id: its index in the document, or why none
// (the catalogue has no such general, or the save holds no record of it).
Result<std::size_t> general_named(const SaveDocument& document, const std::string& name_or_id);

// The actor id of a catalogue general named by name or actor id.
Result<long long> roster_member_named(const SaveDocument& document, const std::string& name_or_id);

// A general's whole skill list set at once, under the skill page's rules: every skill
// offered by the pool or held already, none twice, the story's skills (ids below 60) kept
// in their places, no more than the add button allows unless the list does not grow.
Status skills_allowed(const SaveDocument& document, std::size_t general,
                      const std::vector<long long>& skills);

// A general's skills as `wanted` has them, but with the story's skills he holds (ids below
// 60) kept in their places: the wanted skills fill the other places in order (a story skill
// among them stays only where he holds it), and a place before a story skill that they do
// not reach keeps the skill held there. `kept` lists the held skills that stayed.
struct SkillsAroundStory {
    std::vector<long long> skills;
    std::vector<long long> kept;
};
SkillsAroundStory skills_around_story(const std::vector<long long>& held,
                                      const std::vector<long long>& wanted);

// A roster set at once, checked as the steps it takes from the list the save holds, each
// under its button's rule and with its words: a general new to the list put in the place of
// one gone from it (replace), the others gone taken out in the list's order (Delete), then
// the other new ones added (add, under its cap when `capped`). Members the list keeps may
// move, and a general it holds twice may stay twice.
Status roster_allowed(const SaveDocument& document, Roster roster,
                      const std::vector<long long>& ids, bool capped);

// The roster pages' add (with `limited`, the add button's cap of 7 or 60) and replace; a
// team member the story keeps in the team is not replaced.
Status add_member(const SaveDocument& document, Roster roster, std::vector<long long>& ids,
                  long long id, bool limited);
Status replace_member(const SaveDocument& document, Roster roster, std::vector<long long>& ids,
                      std::size_t position, long long id);

// Where in `ids` the general named by catalogue name or actor id stands (any actor id, as a
// save's list may hold one the catalogue lacks), or why nowhere.
Result<std::size_t> member_place(const SaveDocument& document, Roster roster,
                                 const std::vector<long long>& ids, const std::string& name_or_id);

// What the game may make of a general the rules let into a roster: a team member outside
// `office` (the office he would meet) is not fielded, and a general the story keeps from
// joining may not be taken. Notes to show after the action, not refusals; none when the
// game takes him as he is.
std::vector<Message> member_notes(const SaveDocument& document, Roster roster, long long id,
                                  const std::vector<long long>& office);
// The same for every general an edit puts into a roster that its saved list does not hold,
// each said once, against the office the edit leaves.
std::vector<Message> edit_notes(const SaveDocument& document, const Edit& edit);

// Delete on a roster: the member at `position` leaves, unless the story keeps that general
// in the team or it is the team's last member.
Status remove_member(const SaveDocument& document, Roster roster, std::vector<long long>& ids,
                     std::size_t position);
// Delete on a general's skills: the skill at `position` goes, unless it is a story skill
// (ids below 60) or one after it would have to move.
Status remove_skill(const SaveDocument& document, std::size_t general,
                    std::vector<long long>& skills, std::size_t position);

}  // namespace velgarin
