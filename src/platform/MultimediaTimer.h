// A periodic timer on a thread of its own, for work that must keep its pace
// whatever the UI thread is doing (the game view's tick, the music refill).
// The callback runs on the timer's thread: it may only post messages or take
// a lock. Periods are kept on a fixed schedule; a tick that comes more than
// a whole period late restarts the schedule instead of firing in a burst.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace zembla {

class MultimediaTimer {
  public:
    MultimediaTimer() = default;
    ~MultimediaTimer();
    MultimediaTimer(const MultimediaTimer&) = delete;
    MultimediaTimer& operator=(const MultimediaTimer&) = delete;

    // Stops a running timer first. False for a period of 0.
    bool start(uint32_t periodMs, std::function<void()> callback);
    // Returns after the callback has finished its last run. Must not be
    // called from the callback itself.
    void stop();
    bool running() const { return thread_.joinable(); }
    uint64_t ticks() const { return ticks_.load(); }

  private:
    void run(uint32_t periodMs);

    std::function<void()> callback_;
    std::mutex mutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    std::atomic<uint64_t> ticks_{0};
    std::thread thread_;
};

}  // namespace zembla
