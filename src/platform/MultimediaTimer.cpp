/*
 * Runs a callback on its own thread at a fixed period. stop() sets stopping_ under the mutex and
 * signals the condition variable, which wakes the thread's timed wait, then joins it. The callback
 * runs with the mutex released, so stop() never waits on a running callback while holding it.
 */
#include "platform/MultimediaTimer.h"

#include <chrono>

namespace zembla {

MultimediaTimer::~MultimediaTimer() {
    stop();
}

bool MultimediaTimer::start(uint32_t periodMs, std::function<void()> callback) {
    stop();
    if (periodMs == 0 || !callback) return false;
    callback_ = std::move(callback);
    stopping_ = false;
    // The thread captures this, so the timer must not move or be destroyed while it runs; the
    // destructor stops it first.
    thread_ = std::thread([this, periodMs] { run(periodMs); });
    return true;
}

void MultimediaTimer::stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    thread_.join();
}

void MultimediaTimer::run(uint32_t periodMs) {
    using clock = std::chrono::steady_clock;
    const auto period = std::chrono::milliseconds(periodMs);
    auto next = clock::now() + period;
    std::unique_lock lock(mutex_);
    for (;;) {
        // Returns true only when stopping_ was seen, whether the wait was woken early or timed
        // out.
        if (stopSignal_.wait_until(lock, next, [this] { return stopping_; })) return;
        lock.unlock();
        callback_();
        ++ticks_;
        lock.lock();
        next += period;
        const auto now = clock::now();
        // With period 10, next 110 and now 125: 125 > 120, so next becomes 135 rather than firing
        // twice to catch up.
        if (now > next + period) next = now + period;
    }
}

}  // namespace zembla
