#include "pages/save_command.h"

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

Status save_page(
    ProgramState& state, const std::function<Result<std::vector<Splice>>()>& page_splices,
    const std::function<std::vector<Region>(const std::vector<Splice>&)>& page_regions) {
    if (auto refusal = save_refusal(state))
        return *refusal;
    state.last_save_changes.clear();
    state.last_save_refused.clear();
    const std::string not_saved = state.chosen_file + ": not saved, ";
    Result<std::vector<Splice>> splices = page_splices();
    if (!splices)
        return Failure{not_saved + splices.reason()};
    Result<Bytes> patched = apply_splices(state.image, splices.value());
    if (!patched)
        return Failure{not_saved + patched.reason()};

    const Result<std::vector<MarshalValue>> before = read_values(state.image);
    const Result<std::vector<MarshalValue>> after = read_values(patched.value());
    if (!before || !after)
        return Failure{not_saved + "the edited save would not be well-formed"};
    const std::vector<ValueChange> changes = compare_values(before.value(), after.value());
    if (auto stray = stray_change(changes, splices.value(), page_regions(splices.value()))) {
        return Failure{not_saved + "the edit would also change " + describe(*stray)};
    }
    for (const ValueChange& change : changes)
        state.last_save_changes.push_back(with_general_names(describe(change), state.catalogue));
    if (state.dry_run)
        return success();

    // The game may have saved over the file since it was read; never overwrite its newer save.
    const Result<Bytes> on_disk = read_save_file(path_from_utf8(state.chosen_file));
    if (on_disk && on_disk.value() != state.image) {
        return Failure{not_saved +
                       "the file changed on disk since it was read (did the game save meanwhile?); "
                       "open it again"};
    }
    const Status written = write_back(path_from_utf8(state.chosen_file), patched.value());
    if (!written)
        return written;
    state.image = std::move(patched).value();
    state.reload_pending = true;
    return success();
}

}  // namespace velgarin
