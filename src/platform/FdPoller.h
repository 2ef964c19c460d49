// Watches file descriptors for the UI loop on a thread of its own.
//
// The UI thread arms the poller with the descriptors and events it wants.
// When one of them is ready the poller disarms itself and calls onReady once
// (from its thread; onReady only wakes the UI loop). The UI thread then polls
// the descriptors itself without waiting, handles them and arms the poller
// again. So the UI thread never blocks in poll and the poller never spins on a
// descriptor that the UI thread has not handled yet.
#pragma once

#include <poll.h>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zembla {

class FdPoller {
  public:
    explicit FdPoller(std::function<void()> onReady);
    ~FdPoller();
    FdPoller(const FdPoller&) = delete;
    FdPoller& operator=(const FdPoller&) = delete;

    bool ok() const { return wakeFd_ >= 0; }
    // Replaces the watched set and arms the poller.
    void arm(const std::vector<pollfd>& fds);
    void disarm();

  private:
    void run();
    void wake();

    std::function<void()> onReady_;
    int wakeFd_ = -1;
    std::mutex mutex_;
    std::vector<pollfd> armed_;  // under mutex_
    bool isArmed_ = false;       // under mutex_
    bool stop_ = false;          // under mutex_
    std::thread thread_;
};

}  // namespace zembla
