#pragma once
// The one worker thread loads run on, one at a time in the order asked, so that the pages end
// showing the last.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace velgarin {

// Runs loads one at a time on a worker thread, in the order they were asked for, so a
// later load always waits for an earlier one and the pages end showing the last.
class LoadWorker {
  public:
    LoadWorker();
    ~LoadWorker();
    LoadWorker(const LoadWorker&) = delete;
    LoadWorker& operator=(const LoadWorker&) = delete;

    void post(std::function<void()> job);
    // Lets the running load finish, drops those not yet started, and ends the thread.
    void stop();

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace velgarin
