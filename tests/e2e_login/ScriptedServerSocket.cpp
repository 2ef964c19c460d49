/*
 * A one-connection loopback server for tests. The constructor listens on a port the kernel picks.
 * poll() accepts lazily and then drains the socket into the cutter, which hands each complete
 * message to incoming_. received() and last() read incoming_, which keeps every message since the
 * connection. sendPlain() seals a built message and writes all of it.
 */
#include "e2e_login/ScriptedServerSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace zembla::e2e {

ScriptedServerSocket::ScriptedServerSocket() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener_ < 0) return;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is left at zero so the kernel picks a free port; getsockname then reads that port
    // back.
    socklen_t len = sizeof a;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(listener_);
        // Any failure leaves listening() false and port() zero.
        listener_ = -1;
        return;
    }
    port_ = ntohs(a.sin_port);
}

ScriptedServerSocket::~ScriptedServerSocket() {
    if (peer_ >= 0) ::close(peer_);
    if (listener_ >= 0) ::close(listener_);
}

void ScriptedServerSocket::poll() {
    if (peer_ < 0 && listener_ >= 0) {
        // Non-blocking: with no connection pending this fails, peer_ stays -1 and a later poll()
        // tries again. Once a peer is held, the listener is never consulted again.
        peer_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (peer_ < 0) return;
        int one = 1;
        setsockopt(peer_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    while (peer_ >= 0 && !peerClosed_) {
        const ssize_t n = ::recv(peer_, cutter_.space(), size_t(cutter_.room()), 0);
        if (n < 0 && errno == EINTR) continue;
        // A negative result that is not EINTR (normally EAGAIN on this non-blocking socket) means
        // the data has been read for now.
        if (n < 0) return;  // nothing more now
        if (n == 0) {
            peerClosed_ = true;
            return;
        }
        cutter_.commit(int(n));
        // Each complete message is stored with its signal narrowed to int16_t.
        cutter_.cut([this](const StreamCutter::Message& m) {
            incoming_.emplace_back(int16_t(m.signal), m.data, m.length, m.capacity);
            return true;
        });
    }
}

int ScriptedServerSocket::received(int16_t signal) const {
    int n = 0;
    for (const testkit::Incoming& in : incoming_) n += in.signal() == signal;
    return n;
}

// Fails before any peer is accepted or when sealing fails.
bool ScriptedServerSocket::sendPlain(const uint8_t* message, int length) {
    if (peer_ < 0) return false;
    OutgoingSealer::Sealed sealed = sealer_.seal(message, length);
    if (!sealed) return false;
    const uint8_t* p = sealed.data();
    size_t left = size_t(sealed.length());
    // The messages are small and loopback buffers large: a short wait at most.
    while (left > 0) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE. EAGAIN is
        // retried at once, so a full buffer is busy-waited on.
        const ssize_t w = ::send(peer_, p, left, MSG_NOSIGNAL);
        if (w < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (w <= 0) return false;
        p += w;
        left -= size_t(w);
    }
    return true;
}

}  // namespace zembla::e2e
