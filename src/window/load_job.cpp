/*
 * Loads a save on copies of the program state and the controls taken at construction. run() works
 * on those copies alone, and take_over(), called after it, moves the state out and copies the
 * controls back, so it can serve only once.
 */
#include "window/load_job.h"

#include "window/load_save.h"
#include "window/window_copy.h"

namespace velgarin {

LoadJob::LoadJob(const ProgramState& state, const WindowControls& controls) : state_(state) {
    copy_window(controls, snapshot_.controls());
}

void LoadJob::run() {
    result_ = load_save(state_, snapshot_.controls());
}

Status LoadJob::take_over(ProgramState& state, const WindowControls& controls) {
    state = std::move(state_);
    copy_window(snapshot_.controls(), controls);
    return result_;
}

}  // namespace velgarin
