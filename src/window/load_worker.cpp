// The load queue: a thread waiting for jobs, and stopping once the running one is done.
#include "window/load_worker.h"

namespace velgarin {

// The thread starts here and uses the other members at once; that holds because thread_ is
// declared last and so is constructed after them.
LoadWorker::LoadWorker() : thread_([this] { run(); }) {}

LoadWorker::~LoadWorker() {
    stop();
}

void LoadWorker::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void LoadWorker::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_one();
    // The check lets the destructor call stop() again after an explicit stop().
    if (thread_.joinable())
        thread_.join();
}

void LoadWorker::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Awake with an empty queue means stopping, as stop() clears the queue.
            if (queue_.empty())
                return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Run with the mutex released, so post() need not wait for a load to end.
        job();
    }
}

}  // namespace velgarin
