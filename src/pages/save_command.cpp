#include "pages/save_command.h"

#include "save/save_file.h"

namespace velgarin {

std::optional<Failure> save_refusal(const ProgramState& state) {
    if (state.chosen_file.empty())
        return Failure{"no save is open"};
    if (!state.loaded)
        return Failure{state.chosen_file + ": not saved, the file was not read as a save"};
    if (state.reload_pending)
        return Failure{"not saved: the save is still being reloaded after the last write"};
    return std::nullopt;
}

Status save_page(ProgramState& state,
                 const std::function<Result<std::vector<Splice>>()>& page_splices) {
    if (auto refusal = save_refusal(state))
        return *refusal;
    Result<std::vector<Splice>> splices = page_splices();
    if (!splices)
        return Failure{state.chosen_file + ": not saved, " + splices.reason()};
    Result<Bytes> patched = apply_splices(state.image, std::move(splices).value());
    if (!patched)
        return Failure{state.chosen_file + ": not saved, " + patched.reason()};
    // The game may have saved over the file since it was read; never overwrite its newer save.
    const Result<Bytes> on_disk = read_save_file(state.chosen_file);
    if (on_disk && on_disk.value() != state.image) {
        return Failure{state.chosen_file +
                       ": not saved, the file changed on disk since it was read (did the game save "
                       "meanwhile?); open it again"};
    }
    const Status written = write_back(state.chosen_file, patched.value());
    if (!written)
        return written;
    state.image = std::move(patched).value();
    state.reload_pending = true;
    return success();
}

}  // namespace velgarin
