#pragma once

#include "save/result.h"
#include "window/memory_window.h"
#include "window/program_state.h"

namespace velgarin {

// One background load: it works on its own copy of the state and of every control, so the
// worker thread never touches the window's; the window's thread then takes the result over.
class LoadJob {
  public:
    // On the window's thread: copies what the load starts from.
    LoadJob(const ProgramState& state, const WindowControls& controls);
    // On the worker thread.
    void run();
    // Back on the window's thread: the state and every control become the loaded ones.
    // Says why the file could not be read as a save, if it could not.
    Status take_over(ProgramState& state, const WindowControls& controls);

  private:
    ProgramState state_;
    MemoryWindow snapshot_;
    Status result_ = success();
};

}  // namespace velgarin
