// A blocking loopback listener on a free port, for tests that need a peer.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace zembla::test {

// Binding loopback with port 0 lets the system choose a free port, which getsockname reads back
// into port.
struct Listener {
    int fd = -1;
    uint16_t port = 0;
    Listener() {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd, 32);
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~Listener() { stop(); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    // Setting fd to -1 makes stop idempotent, so the destructor never closes it twice.
    void stop() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    // Blocks until a peer connects and returns the new socket, which the caller must close.
    int accept() { return ::accept(fd, nullptr, nullptr); }
};

}  // namespace zembla::test
