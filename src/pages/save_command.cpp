#include "pages/save_command.h"

#include <algorithm>

#include "save/history.h"
#include "save/save_file.h"

namespace velgarin {

namespace {

// "Game_Actor(id 3) @params[2]" reads better as "Game_Actor(id 3 关羽) @params[2]".
std::string with_general_names(std::string line, const CatalogueLists& catalogue) {
    const std::size_t open = line.find("(id ");
    const std::size_t close = open == std::string::npos ? open : line.find(')', open);
    if (close == std::string::npos)
        return line;
    const std::string id = line.substr(open + 4, close - open - 4);
    for (std::size_t place = 0; place < kGeneralPlaces; ++place) {
        if (!id.empty() && catalogue.actor_ids[place] == id)
            return line.insert(close, " " + catalogue.general_names[place]);
    }
    return line;
}

std::string text_of(const Leaf& leaf) {
    switch (leaf.kind) {
        case LeafKind::integer:
            return std::to_string(leaf.number);
        case LeafKind::object_link:
            return "a link to object #" + std::to_string(leaf.number);
        default:
            return "(none)";
    }
}

// One line for the history: the first change, and how many more there were.
std::string summary_of(const std::vector<std::string>& changes) {
    if (changes.size() <= 1)
        return changes.empty() ? std::string() : changes.front();
    return changes.front() + " (and " + std::to_string(changes.size() - 1) + " more)";
}

}  // namespace

std::optional<Failure> save_refusal(const ProgramState& state) {
    if (state.chosen_file.empty())
        return Failure{"no save is open"};
    if (!state.loaded)
        return Failure{state.chosen_file + ": not saved, the file was not read as a save"};
    if (state.reload_pending)
        return Failure{"not saved: the save is still being reloaded after the last write"};
    return std::nullopt;
}

Result<std::vector<ValueChange>> intended_changes(ByteView image, ByteView patched,
                                                  std::vector<IntendedChange> intent) {
    std::sort(intent.begin(), intent.end(),
              [](const IntendedChange& a, const IntendedChange& b) { return a.key < b.key; });
    std::vector<bool> reached(intent.size(), false);
    std::vector<ValueChange> changes;
    std::optional<std::string> fault;
    compare_images(image, patched, [&](const ValueChange& change) {
        const auto meant = !change.key
                               ? intent.end()
                               : std::lower_bound(intent.begin(), intent.end(), *change.key,
                                                  [](const IntendedChange& a, const ValueKey& key) {
                                                      return a.key < key;
                                                  });
        if (meant == intent.end() || meant->key != *change.key) {
            fault = "the edit would also change " + describe(change);
            return false;
        }
        if (meant->value != change.now) {
            fault = "the edit would write " + describe(change) + " where " + meant->what +
                    " should become " + text_of(meant->value);
            return false;
        }
        reached[static_cast<std::size_t>(meant - intent.begin())] = true;
        changes.push_back(change);
        return true;
    });
    if (fault)
        return Failure{*fault};
    for (std::size_t i = 0; i < intent.size(); ++i) {
        if (!reached[i]) {
            return Failure{"the edit of " + intent[i].what + " to " + text_of(intent[i].value) +
                           " would not reach the save"};
        }
    }
    return changes;
}

Status save_page(ProgramState& state, const std::function<Result<PageEdit>()>& page_edit) {
    if (auto refusal = save_refusal(state))
        return *refusal;
    state.last_save_changes.clear();
    state.last_save_refused.clear();
    const std::string not_saved = state.chosen_file + ": not saved, ";
    Result<PageEdit> edit = page_edit();
    if (!edit)
        return Failure{not_saved + edit.reason()};
    Result<Bytes> patched = apply_splices(state.image, edit.value().splices);
    if (!patched)
        return Failure{not_saved + patched.reason()};
    const Result<WellFormed> checked = check_well_formed(patched.value());
    if (!checked)
        return Failure{not_saved + "the edited save would not be well-formed (" + checked.reason() +
                       ")"};

    const Result<std::vector<ValueChange>> changes =
        intended_changes(state.image, patched.value(), std::move(edit.value().intent));
    if (!changes)
        return Failure{not_saved + changes.reason()};
    for (const ValueChange& change : changes.value())
        state.last_save_changes.push_back(with_general_names(describe(change), state.catalogue));
    if (state.dry_run || changes.value().empty())
        return success();

    // The game may have saved over the file since it was read; never overwrite its newer save.
    if (file_holds_other_than(path_from_utf8(state.chosen_file), state.image)) {
        return Failure{not_saved +
                       "the file changed on disk since it was read (did the game save meanwhile?); "
                       "open it again"};
    }
    if (state.keep_history) {
        const Status kept = keep_version(path_from_utf8(state.chosen_file), state.image,
                                         summary_of(state.last_save_changes));
        if (!kept)
            return Failure{not_saved + kept.reason(), true};
    }
    const Status written = write_back(path_from_utf8(state.chosen_file), checked.value());
    if (!written)
        return written;
    state.image = std::move(patched).value();
    state.reload_pending = true;
    return success();
}

}  // namespace velgarin
