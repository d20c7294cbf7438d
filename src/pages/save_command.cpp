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

Status write_patched_image(ProgramState& state, Result<Bytes> patched) {
    if (!patched)
        return Failure{state.chosen_file + ": not saved, " + patched.reason()};
    const Status written = write_back(state.chosen_file, patched.value());
    if (!written)
        return written;
    state.image = std::move(patched).value();
    state.reload_pending = true;
    return success();
}

}  // namespace velgarin
