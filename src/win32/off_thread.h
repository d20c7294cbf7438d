#pragma once
// Work that may take seconds run off the window's thread, the windows painted meanwhile.

#include <functional>

namespace velgarin {

// Runs `work` on a thread of its own and returns once it is done. Meanwhile this thread's
// windows paint and run their timers; the keys, clicks and drops a user makes are dropped,
// as they were aimed at a window that cannot act on them; every other message (a load handed
// back, the file seen changing, a request to close) waits in the queue until the work is done.
void run_off_window_thread(const std::function<void()>& work);

}  // namespace velgarin
