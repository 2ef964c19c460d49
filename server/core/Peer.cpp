/*
 * Sends by sealing each message, appending it to one byte queue and writing that queue without
 * blocking. sent_ marks how far the socket has taken the queue. close only marks the peer with a
 * reason, and the destructor closes the socket.
 */
#include "core/Peer.h"

#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

namespace zembla {

Peer::~Peer() {
    if (fd_ >= 0) ::close(fd_);
}

bool Peer::sendBuilt(const uint8_t* message, int length) {
    if (closed_) return false;
    OutgoingSealer::Sealed sealed = sealer_.seal(message, length);
    if (!sealed) {
        close("a message could not be sealed");
        return false;
    }
    // Only the unsent bytes plus the new message count against the limit; going over closes the
    // peer instead of letting the queue grow.
    if (queue_.size() - sent_ + static_cast<size_t>(sealed.length()) > kMaxQueued) {
        close("send queue overflow");
        return false;
    }
    // Once everything is sent, the queue is emptied first, so it does not keep bytes that were
    // already written.
    if (sent_ == queue_.size()) {
        queue_.clear();
        sent_ = 0;
    }
    queue_.insert(queue_.end(), sealed.data(), sealed.data() + sealed.length());
    return flush();
}

bool Peer::flush() {
    while (!closed_ && sent_ < queue_.size()) {
        ssize_t n = ::send(fd_, queue_.data() + sent_, queue_.size() - sent_, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent_ += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A full socket is not a failure: the rest waits for the next flush.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        close("send failed");
        return false;
    }
    if (sent_ == queue_.size() && closeAfterFlush_) close("closed after its last message");
    return !closed_;
}

void Peer::close(const char* why) {
    if (closed_) return;
    closed_ = true;
    closeReason_ = why;
}

}  // namespace zembla
