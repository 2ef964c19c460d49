/*
 * Keeps one blocking TCP client socket and its stream state. Sending seals a plain message with
 * the connection's sealer and writes it through sendRaw. Receiving goes through fill, which polls,
 * reads into the cutter's free space and turns each whole message the cutter finds into an
 * Incoming at the back of a queue. next and waitClosed run fill against one deadline, and quietFor
 * builds on next; connect resets sealer, cutter and queue so each new socket starts from an empty
 * stream.
 */
#include "testkit/TestConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace zembla::testkit {

Incoming::Incoming(int16_t signal, const uint8_t* data, int length, int capacity)
    : signal_(signal), length_(length), bytes_(data, data + length) {
    // The server sends nothing compressed: the message's own length is room enough.
}

bool TestConnection::connect(uint16_t port, const char* host) {
    // Drops any earlier socket first, so connecting twice never leaks one.
    close();
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    inet_pton(AF_INET, host, &addr.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return false;
    }
    int one = 1;
    // Small test messages go out at once instead of being held back to be joined with later ones.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    fd_ = fd;
    peerClosed_ = false;
    // A fresh stream: sealing restarts, and half-cut bytes or queued messages of an earlier
    // connection are discarded.
    sealer_.restart();
    cutter_.clear();
    queue_.clear();
    return true;
}

void TestConnection::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool TestConnection::sendPlain(const uint8_t* message, int length) {
    OutgoingSealer::Sealed sealed = sealer_.seal(message, length);
    return sealed && sendRaw(sealed.data(), static_cast<size_t>(sealed.length()));
}

bool TestConnection::sendRaw(const void* bytes, size_t n) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    while (n > 0 && fd_ >= 0) {
        // send may write only part of the buffer, so the loop advances p by what went out;
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE.
        ssize_t w = ::send(fd_, p, n, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return n == 0;
}

// Reads what arrives within timeoutMs and cuts it; false when nothing came.
bool TestConnection::fill(int timeoutMs) {
    if (fd_ < 0 || peerClosed_) return false;
    pollfd pfd{fd_, POLLIN, 0};
    if (::poll(&pfd, 1, timeoutMs) <= 0) return false;
    ssize_t n = ::recv(fd_, cutter_.space(), static_cast<size_t>(cutter_.room()), 0);
    // Zero (an orderly close) or an error marks the peer closed for good, and every later fill
    // returns false at once.
    if (n <= 0) {
        peerClosed_ = true;
        return false;
    }
    cutter_.commit(static_cast<int>(n));
    cutter_.cut([&](const StreamCutter::Message& m) {
        queue_.emplace_back(static_cast<int16_t>(m.signal), m.data, m.length, m.capacity);
        return true;
    });
    return true;
}

std::optional<Incoming> TestConnection::next(int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (queue_.empty()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        // A fill that fails only because poll timed out keeps the loop going to recheck the
        // deadline, while a close ends it at once. With timeoutMs 0 the deadline has already
        // passed, so only messages already queued come back.
        if (left.count() <= 0 || (!fill(static_cast<int>(left.count())) && (peerClosed_ || fd_ < 0)))
            return std::nullopt;
    }
    Incoming in = std::move(queue_.front());
    queue_.pop_front();
    return in;
}

bool TestConnection::waitClosed(int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!peerClosed_) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        fill(static_cast<int>(left.count()));
        queue_.clear();
    }
    return true;
}

bool TestConnection::quietFor(int16_t signal, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) return true;
        std::optional<Incoming> in = next(static_cast<int>(left.count()));
        if (!in) return true;
        if (in->signal() == signal) return false;
    }
}

}  // namespace zembla::testkit
