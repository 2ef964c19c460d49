/*
 * Turns SIGTERM, SIGINT and SIGHUP into bytes on a nonblocking pipe whose read end the event loop
 * watches, so the user handler runs on the loop's thread. The pipe ends and the previous handlers
 * are globals, which is why only one instance can be active. start watches the pipe before
 * installing the handlers, and stop restores the handlers before closing the pipe.
 */
#include "platform/EndSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <iterator>

namespace zembla {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// The pipe's write end for the handler; -1 while none is active.
std::atomic<int> gWriteFd{-1};
int gReadFd = -1;
struct sigaction gPrevious[std::size(kSignals)];

void onEndSignal(int signal) {
    // The handler may interrupt code that is reading errno, so write's errno must not leak into
    // it.
    const int saved = errno;
    const int fd = gWriteFd.load();
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signal);
        [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);  // a full pipe already holds a request
    }
    errno = saved;
}

}  // namespace

EndSignals::~EndSignals() {
    stop();
}

bool EndSignals::start(Handler onSignal) {
    if (started_ || gWriteFd.load() >= 0) return false;
    int fds[2];
    // With nonblocking ends, a full pipe cannot block the handler, and onIoReady's read loop ends
    // once the pipe is drained.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    if (!loop_.watch(fds[0], POLLIN, this)) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    gReadFd = fds[0];
    gWriteFd.store(fds[1]);
    onSignal_ = std::move(onSignal);
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by these signals resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &gPrevious[i]);
    started_ = true;
    return true;
}

void EndSignals::stop() {
    if (!started_) return;
    for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    loop_.unwatch(gReadFd);
    // The exchange makes the handler see -1 before the descriptor is closed.
    const int writeFd = gWriteFd.exchange(-1);
    ::close(writeFd);
    ::close(gReadFd);
    gReadFd = -1;
    started_ = false;
}

void EndSignals::onIoReady(int fd, short) {
    unsigned char byte;
    // Reads until the pipe is empty and passes each signal number on; with no handler set, the
    // bytes are dropped.
    while (::read(fd, &byte, 1) == 1)
        if (onSignal_) onSignal_(byte);
}

}  // namespace zembla
