#pragma once
// A window host for benchmarks: the benchmark's thread is the window's, and runs what the
// load worker posts to it.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "window/window_controller.h"

namespace velgarin {

class BenchHost final : public WindowHost {
  public:
    void show_status(const std::string&, const std::string&) override {}
    bool ask(const std::string&) override { return true; }
    UnsavedChoice ask_unsaved(const std::string&) override { return UnsavedChoice::discard; }
    void post_to_window(std::function<void()> task) override {
        {
            std::lock_guard lock(mutex_);
            posted_.push_back(std::move(task));
        }
        wake_.notify_one();
    }
    void watch(const std::string&) override {}
    void mark_unsaved(std::size_t, bool) override {}
    void quietly(const std::function<void()>& fill) override { fill(); }
    void file_read() override {}
    void enable(layout::ControlId, bool) override {}
    void clear_filters() override {}

    // Runs what the worker posts until the controller has no load under way: the pages are
    // filled with what was read.
    void settle(const WindowController& controller) {
        while (controller.load_pending()) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !posted_.empty(); });
                task = std::move(posted_.front());
                posted_.pop_front();
            }
            task();
        }
    }

  private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> posted_;
};

}  // namespace velgarin
