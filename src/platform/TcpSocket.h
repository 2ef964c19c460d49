// A non-blocking IPv4 TCP connection whose events arrive on the UI thread.
//
// connect() starts the connection and returns at once; the handler hears
// Connected or ConnectFailed (with the errno) later. After that it hears
// Readable when bytes wait — once, until it calls receive(), after which it
// hears it again if bytes still wait (a handler that ignores the event does
// not make the loop spin) — Writable once after a send that would have
// blocked can go on, and Closed when the peer closes or the connection
// breaks. close() and the destructor end the connection without an event.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/EventLoop.h"

namespace zembla {

class TcpSocket;

enum class SocketEvent { Connected, ConnectFailed, Readable, Writable, Closed };

class SocketHandler {
  public:
    virtual void onSocketEvent(TcpSocket& socket, SocketEvent event, int error) = 0;

  protected:
    ~SocketHandler() = default;
};

// The result of a send or a receive: bytes moved, or would-block, or an errno.
// A receive of 0 bytes without either means the peer closed.
struct IoResult {
    size_t bytes = 0;
    bool wouldBlock = false;
    int error = 0;
    bool ok() const { return !wouldBlock && error == 0; }
};

struct Endpoint {
    std::string address;  // dotted IPv4
    uint16_t port = 0;
};

class TcpSocket final : private IoHandler {
  public:
    // A host name that does not resolve to an IPv4 address.
    static constexpr int kHostNotFound = -2;

    explicit TcpSocket(EventLoop& loop, SocketHandler* handler = nullptr);
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    void setHandler(SocketHandler* handler) { handler_ = handler; }
    // 0 when the connect is under way (or done; the event follows either way),
    // else the errno of the failing step or kHostNotFound. A dotted address is
    // used as it is; a host name is resolved here and may block briefly.
    int connect(const std::string& host, uint16_t port);
    // Takes over a connected descriptor (a listener's accept; tests).
    bool adopt(int fd);

    IoResult send(const void* data, size_t length);
    IoResult receive(void* buffer, size_t capacity);
    void close();

    bool isOpen() const { return fd_ >= 0; }
    bool isConnected() const { return state_ == State::Connected; }
    int fd() const { return fd_; }
    // The socket's own address after connecting (getsockname).
    bool localEndpoint(Endpoint& out) const;

  private:
    enum class State { Closed, Connecting, Connected };
    void onIoReady(int fd, short revents) override;
    void updateInterest();
    void deliver(SocketEvent event, int error);
    int pendingError() const;

    EventLoop& loop_;
    SocketHandler* handler_;
    int fd_ = -1;
    State state_ = State::Closed;
    bool wantWrite_ = false;
    bool readArmed_ = true;
};

}  // namespace zembla
