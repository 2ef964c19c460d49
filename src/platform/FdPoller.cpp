/*
 * Watches a set of descriptors on a thread of its own and reports readiness through one callback.
 * arm and disarm replace the watched set under mutex_ and write the eventfd, which ends the
 * thread's current poll so that it polls again with the new set. When an armed descriptor is ready
 * the thread disarms itself before calling onReady_, so until arm is called again it polls only
 * the eventfd.
 */
#include "platform/FdPoller.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace zembla {

FdPoller::FdPoller(std::function<void()> onReady) : onReady_(std::move(onReady)) {
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // The thread starts only when the eventfd exists; otherwise ok() is false and arm, disarm and
    // the destructor do nothing.
    if (wakeFd_ >= 0) thread_ = std::thread([this] { run(); });
}

FdPoller::~FdPoller() {
    if (wakeFd_ < 0) return;
    {
        std::lock_guard lock(mutex_);
        // stop_ is set under the lock and then the poll is woken; the thread checks stop_ at the
        // top of each pass.
        stop_ = true;
    }
    wake();
    thread_.join();
    close(wakeFd_);
}

void FdPoller::wake() {
    uint64_t one = 1;
    ssize_t n = write(wakeFd_, &one, sizeof one);
    (void)n;  // the counter only saturates; the poller is awake either way
}

void FdPoller::arm(const std::vector<pollfd>& fds) {
    if (wakeFd_ < 0) return;
    {
        std::lock_guard lock(mutex_);
        armed_ = fds;
        isArmed_ = true;
    }
    wake();
}

void FdPoller::disarm() {
    if (wakeFd_ < 0) return;
    {
        std::lock_guard lock(mutex_);
        isArmed_ = false;
    }
    wake();
}

void FdPoller::run() {
    std::vector<pollfd> fds;
    for (;;) {
        fds.clear();
        fds.push_back({wakeFd_, POLLIN, 0});
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
            if (isArmed_) fds.insert(fds.end(), armed_.begin(), armed_.end());
        }
        // The eventfd is always entry 0, so a wake ends even an infinite poll.
        int n = poll(fds.data(), fds.size(), -1);
        if (n < 0) {
            // A signal retries the poll; any other error ends the thread.
            if (errno == EINTR) continue;
            return;
        }
        if (fds[0].revents & POLLIN) {
            uint64_t count;
            ssize_t r = read(wakeFd_, &count, sizeof count);
            (void)r;
        }
        bool ready = false;
        // Entry 0 is skipped; only the watched descriptors count as readiness.
        for (size_t i = 1; i < fds.size(); ++i) ready = ready || fds[i].revents != 0;
        if (!ready) continue;
        {
            std::lock_guard lock(mutex_);
            isArmed_ = false;
        }
        onReady_();
    }
}

}  // namespace zembla
