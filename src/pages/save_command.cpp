/*
 * Carries out a page's save as a chain in which each step must succeed before the next: build the
 * edit, apply its splices, check the structure of the result, compare old and new images value by
 * value, then keep history and write the file. The splices say which bytes change and the intent
 * says which values should, so a disagreement between them stops the save. The state's image is
 * replaced only after the write, so an earlier failure leaves it as loaded.
 */
#include "pages/save_command.h"

#include <algorithm>

#include "pages/page_messages.h"
#include "save/history.h"
#include "save/save_file.h"

namespace velgarin {

namespace {

// "Game_Actor(id 3) @params[2]" reads better as "Game_Actor(id 3 关羽) @params[2]".
std::string with_general_names(std::string line, const CatalogueLists& catalogue) {
    // The id text lies between "(id ", four characters long, and the next ")", so "(id 12)" yields
    // "12". Only the first such group in a line gets a name; a line without one, or with an id the
    // catalogue lacks, comes back unchanged.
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
            return "@" + std::to_string(leaf.number);  // Marshal's own mark for a link
        default:
            return "-";
    }
}

// One line for the history: the first change, and how many more there were.
std::string summary_of(const std::vector<std::string>& changes) {
    if (changes.size() <= 1)
        return changes.empty() ? std::string() : changes.front();
    // Three changes give the first one followed by " (+2)".
    return changes.front() + " (+" + std::to_string(changes.size() - 1) + ")";
}

}  // namespace

std::optional<Failure> save_refusal(const ProgramState& state) {
    if (state.chosen_file.empty())
        return Failure{page_text("page.no-save")};
    if (!state.loaded)
        return Failure{{page_text("save.not-read"), {{"file", state.chosen_file}}}};
    if (state.reload_pending)
        return Failure{page_text("save.reloading")};
    return std::nullopt;
}

Result<std::vector<ValueChange>> intended_changes(ByteView image, ByteView patched,
                                                  std::vector<IntendedChange> intent) {
    // lower_bound below needs the keys in order. With two entries for one key it lands on the
    // first, so the second is never marked as reached and the edit is refused; a page must name
    // each value once.
    std::sort(intent.begin(), intent.end(),
              [](const IntendedChange& a, const IntendedChange& b) { return a.key < b.key; });
    std::vector<bool> reached(intent.size(), false);
    std::vector<ValueChange> changes;
    std::optional<Message> fault;
    compare_images(image, patched, [&](const ValueChange& change) {
        const auto meant = !change.key
                               ? intent.end()
                               : std::lower_bound(intent.begin(), intent.end(), *change.key,
                                                  [](const IntendedChange& a, const ValueKey& key) {
                                                      return a.key < key;
                                                  });
        // lower_bound gives the first key not less than the wanted one, which may be a different
        // key, so equality is tested too. A change without a key counts as unintended.
        if (meant == intent.end() || meant->key != *change.key) {
            fault = Message(page_text("save.also-changes"), {{"what", describe(change)}});
            return false;
        }
        if (meant->value != change.now) {
            fault = Message(page_text("save.writes-otherwise"), {{"what", describe(change)},
                                                                 {"field", meant->what},
                                                                 {"value", text_of(meant->value)}});
            return false;
        }
        reached[static_cast<std::size_t>(meant - intent.begin())] = true;
        changes.push_back(change);
        return true;
    });
    if (fault)
        return Failure{*fault};
    // Catches an intended value that produced no difference, for instance one the image already
    // held; pages therefore list just the values that differ.
    for (std::size_t i = 0; i < intent.size(); ++i) {
        if (!reached[i]) {
            return Failure{{page_text("save.not-reached"),
                            {{"field", intent[i].what}, {"value", text_of(intent[i].value)}}}};
        }
    }
    return changes;
}

Status save_page(ProgramState& state, const std::function<Result<PageEdit>()>& page_edit) {
    if (auto refusal = save_refusal(state))
        return *refusal;
    // Cleared after the refusal check, so a refused call leaves the lists of the previous save in
    // place.
    state.last_save_changes.clear();
    state.last_save_refused.clear();
    const auto not_saved = [&state](Message reason, bool io_error = false) {
        return Failure{{page_text("save.not-saved"),
                        {{"file", state.chosen_file}, {"reason", std::move(reason)}}},
                       io_error};
    };
    Result<PageEdit> edit = page_edit();
    if (!edit)
        return not_saved(edit.failure().message);
    Result<Bytes> patched = apply_splices(state.image, edit.value().splices);
    if (!patched)
        return not_saved(patched.failure().message);
    const Result<WellFormed> checked = check_well_formed(patched.value());
    if (!checked) {
        return not_saved(
            Message(page_text("save.not-well-formed"), {{"reason", checked.failure().message}}));
    }

    const Result<std::vector<ValueChange>> changes =
        intended_changes(state.image, patched.value(), std::move(edit.value().intent));
    if (!changes)
        return not_saved(changes.failure().message);
    // Filled before the dry-run test, so a dry run still reports what a save would change.
    for (const ValueChange& change : changes.value())
        state.last_save_changes.push_back(with_general_names(describe(change), state.catalogue));
    if (state.dry_run || changes.value().empty())
        return success();

    // The game may have saved over the file since it was read; never overwrite its newer save.
    if (file_holds_other_than(path_from_utf8(state.chosen_file), state.image)) {
        return not_saved(Message(page_text("save.changed-on-disk")));
    }
    // The old image goes into the history before write_back runs; if it cannot be kept, the save
    // stops there and reports an I/O error.
    if (state.keep_history) {
        const Status kept = keep_version(path_from_utf8(state.chosen_file), state.image,
                                         summary_of(state.last_save_changes));
        if (!kept)
            return not_saved(kept.failure().message, true);
    }
    const Status written = write_back(path_from_utf8(state.chosen_file), checked.value());
    if (!written)
        return written;
    // The marker positions in the state still describe the old image, so reload_pending makes
    // save_refusal turn down further saves until a reload has brought them up to date.
    state.image = std::move(patched).value();
    state.reload_pending = true;
    return success();
}

}  // namespace velgarin
