// A limit for a step that must not wait: when the step is not over (the
// watchdog disarmed) within the time, the watchdog's action runs on a thread
// of its own, to free what waits (write into a pipe the editor waits on,
// kill an editor process that stopped answering), so that the test goes on
// and fails by its assertions instead of hanging until ctest's timeout.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace apptest {

class Watchdog {
public:
    Watchdog(std::chrono::milliseconds limit, std::function<void()> action)
        : thread_([this, limit, action = std::move(action)] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (disarmedChanged_.wait_for(lock, limit, [this] { return disarmed_; })) return;
              fired_ = true;
              lock.unlock();
              action();
          }) {}
    ~Watchdog() {
        disarm();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // The step is over: the action does not run if it has not yet.
    void disarm() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            disarmed_ = true;
        }
        disarmedChanged_.notify_all();
    }
    // Whether the time was up before the step was over.
    bool fired() {
        std::lock_guard<std::mutex> lock(mutex_);
        return fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable disarmedChanged_;
    bool disarmed_ = false;
    bool fired_ = false;
    std::thread thread_;  // last: it starts once the fields above exist
};

}  // namespace apptest
