/*
 * An IPv4 stream socket driven by the event loop. connect or adopt gives it a descriptor, and send
 * and receive do the non-blocking I/O. onIoReady turns the loop's readiness reports into
 * SocketEvents for the handler. readArmed_ and wantWrite_ decide what updateInterest asks the loop
 * for: a Readable report drops read interest until the handler calls receive, and a short or
 * blocked send asks for one Writable report. The handler may close the socket inside any event,
 * and onIoReady checks for that before going on.
 */
#include "platform/TcpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zembla {

namespace {

// A dotted address converts without asking anyone; a name goes to the resolver.
int resolveIPv4(const std::string& host, in_addr& out) {
    // Returns 0 when out holds an address, else kHostNotFound. A host name waits for getaddrinfo,
    // and its first IPv4 result is used.
    if (inet_pton(AF_INET, host.c_str(), &out) == 1) return 0;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return TcpSocket::kHostNotFound;
    sockaddr_in addr;
    std::memcpy(&addr, found->ai_addr, sizeof addr);
    out = addr.sin_addr;
    freeaddrinfo(found);
    return 0;
}

}  // namespace

TcpSocket::TcpSocket(EventLoop& loop, SocketHandler* handler) : loop_(loop), handler_(handler) {}

TcpSocket::~TcpSocket() {
    close();
}

// Returns 0 once the attempt is under way, else kHostNotFound or the errno of a failed socket or
// connect. The outcome arrives later as Connected or ConnectFailed.
int TcpSocket::connect(const std::string& host, uint16_t port) {
    close();
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (int r = resolveIPv4(host, addr.sin_addr); r != 0) return r;

    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return errno;
    int one = 1;
    // Turns off Nagle's algorithm so small messages go out without delay; a failure here is
    // ignored.
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 && errno != EINPROGRESS) {
        int err = errno;
        close();
        return err;
    }
    // Even an immediate success is reported through the loop, like every other outcome.
    state_ = State::Connecting;
    // Read interest is armed in advance, so the first updateInterest after connecting asks for
    // POLLIN.
    readArmed_ = true;
    // A non-blocking connect completes when the socket turns writable.
    loop_.watch(fd_, POLLOUT, this);
    return 0;
}

bool TcpSocket::adopt(int fd) {
    close();
    if (fd < 0) return false;
    int flags = fcntl(fd, F_GETFL);
    // On failure fd_ stays unset, so this object neither watches nor closes the descriptor.
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return false;
    fd_ = fd;
    state_ = State::Connected;
    readArmed_ = true;
    loop_.watch(fd_, POLLIN | POLLRDHUP, this);
    return true;
}

void TcpSocket::close() {
    if (fd_ < 0) return;
    // The descriptor is unwatched before it is closed, so the loop never holds a closed number.
    loop_.unwatch(fd_);
    ::close(fd_);
    fd_ = -1;
    state_ = State::Closed;
    wantWrite_ = false;
}

IoResult TcpSocket::send(const void* data, size_t length) {
    IoResult r;
    if (state_ != State::Connected) {
        r.error = ENOTCONN;
        return r;
    }
    // With MSG_NOSIGNAL, a write to a closed peer returns EPIPE and raises no SIGPIPE.
    ssize_t n = ::send(fd_, data, length, MSG_NOSIGNAL);
    if (n >= 0) {
        r.bytes = static_cast<size_t>(n);
        if (r.bytes < length) wantWrite_ = true;  // the rest goes when the socket has room
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
        r.wouldBlock = true;
        wantWrite_ = true;
    } else {
        r.error = errno;
    }
    updateInterest();
    return r;
}

IoResult TcpSocket::receive(void* buffer, size_t capacity) {
    IoResult r;
    if (state_ != State::Connected) {
        r.error = ENOTCONN;
        return r;
    }
    // onIoReady drops read interest after each Readable report, and receive re-arms it, so a
    // handler that leaves data unread is not told again until it calls receive.
    if (!readArmed_) {
        readArmed_ = true;  // the next waiting byte is reported again
        updateInterest();
    }
    // A zero capacity only re-arms.
    if (capacity == 0) return r;
    ssize_t n = ::recv(fd_, buffer, capacity, 0);
    // A result of 0 bytes with neither error nor wouldBlock is the peer's orderly close.
    if (n >= 0)
        r.bytes = static_cast<size_t>(n);
    else if (errno == EAGAIN || errno == EWOULDBLOCK)
        r.wouldBlock = true;
    else
        r.error = errno;
    return r;
}

bool TcpSocket::localEndpoint(Endpoint& out) const {
    if (fd_ < 0) return false;
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    if (getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 || addr.sin_family != AF_INET)
        return false;
    char text[INET_ADDRSTRLEN];
    if (!inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text)) return false;
    out.address = text;
    out.port = ntohs(addr.sin_port);
    return true;
}

int TcpSocket::pendingError() const {
    int err = 0;
    socklen_t len = sizeof err;
    // After the socket turns writable, SO_ERROR holds the connect's result, and 0 means success.
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return errno;
    return err;
}

void TcpSocket::updateInterest() {
    // Only a connected socket changes its watch, and POLLRDHUP is always asked for so a peer's
    // close is seen.
    if (fd_ < 0 || state_ != State::Connected) return;
    loop_.setWatchEvents(
        fd_, static_cast<short>(POLLRDHUP | (readArmed_ ? POLLIN : 0) | (wantWrite_ ? POLLOUT : 0)));
}

void TcpSocket::deliver(SocketEvent event, int error) {
    if (handler_) handler_->onSocketEvent(*this, event, error);
}

void TcpSocket::onIoReady(int fd, short revents) {
    if (fd != fd_) return;
    if (state_ == State::Connecting) {
        int err = pendingError();
        // An error or hang-up with no pending error still counts as a failure, reported as
        // ECONNREFUSED.
        if (err == 0 && (revents & (POLLERR | POLLHUP))) err = ECONNREFUSED;
        if (err != 0) {
            // The socket is finished; the handler decides what the failure means.
            loop_.unwatch(fd_);
            deliver(SocketEvent::ConnectFailed, err);
            return;
        }
        state_ = State::Connected;
        updateInterest();
        deliver(SocketEvent::Connected, 0);
        return;
    }
    if (state_ != State::Connected) return;
    // Each step checks that the handler kept the connection open.
    if ((revents & POLLIN) && readArmed_) {
        // Interest is updated before delivering, so the handler's own send or receive starts from
        // the new watch.
        readArmed_ = false;
        updateInterest();
        deliver(SocketEvent::Readable, 0);
        // The handler may have closed or replaced the socket.
        if (fd_ != fd) return;
    }
    if ((revents & POLLOUT) && wantWrite_) {
        wantWrite_ = false;
        updateInterest();
        deliver(SocketEvent::Writable, 0);
        if (fd_ != fd) return;
    }
    // A read hang-up, hang-up or error ends the connection after any Readable or Writable from the
    // same report; fd_ stays open until close.
    if (revents & (POLLRDHUP | POLLHUP | POLLERR)) {
        int err = (revents & POLLERR) ? pendingError() : 0;
        loop_.unwatch(fd_);
        state_ = State::Closed;
        deliver(SocketEvent::Closed, err);
    }
}

}  // namespace zembla
