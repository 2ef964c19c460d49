// CDataSock: one TCP connection of the socket table. It queues outgoing
// messages (each sealed: numbered by the connection's send counter and
// scrambled) and collects incoming bytes in its stream cutter's buffer; it
// does not interpret them.
//
// Its notifications go to the socket window as window messages with the slot
// as wparam and the connection's id as lparam: "data can be read" and
// "connected" are sent (handled at once), "dead" and "failed" are posted
// (handled after the code that caused them has returned). Death is reported
// at most once per connection.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "net/OutgoingSealer.h"
#include "net/StreamCutter.h"
#include "platform/TcpSocket.h"
#include "platform/WindowMessage.h"

namespace zembla {

inline constexpr uint32_t kMsgSockReadable = 1825;   // sent
inline constexpr uint32_t kMsgSockDead = 1826;       // posted
inline constexpr uint32_t kMsgSockConnected = 1827;  // sent
inline constexpr uint32_t kMsgSockFailed = 1828;     // posted

class CDataSock final : private SocketHandler {
  public:
    static constexpr int kQueueSize = 25000;

    explicit CDataSock(EventLoop& loop);
    ~CDataSock();
    CDataSock(const CDataSock&) = delete;
    CDataSock& operator=(const CDataSock&) = delete;

    // Starts connecting (a dotted address is used as it is, a host name is
    // resolved). False, with the last-error text set and "failed" posted,
    // when the connect could not be started.
    // A port outside 1..65535 fails like a refused connect start.
    bool start(WindowHandle notify, const std::string& host, int port, int slot);
    // Seals a copy of the message and queues it; the caller's bytes are not
    // changed. Ignored when the connection is not alive or length <= 0. A
    // queue without room for it declares the connection dead.
    void send(const uint8_t* bytes, int length);
    // Reads what the receive buffer has room for: the byte count, or 0 when
    // nothing came (would block) or the connection is found dead.
    int receive();
    // Closes the socket without any notification.
    void close();
    // Clears alive and posts "dead" once.
    void declareDead();

    uint32_t id() const { return id_; }
    int slot() const { return slot_; }
    bool alive() const { return alive_; }
    bool deathReported() const { return deathReported_; }
    const std::string& localAddress() const { return localAddress_; }
    int localPort() const { return localPort_; }
    uint16_t sendCounter() const { return sealer_.counter(); }
    const std::string& lastError() const { return lastError_; }
    int queued() const { return queueFill_; }
    StreamCutter& cutter() { return cutter_; }
    // True while one of its socket events is being handled: the connection
    // must outlive that call even when it is taken out of the table.
    bool busy() const { return busy_ > 0; }

    // Whether one of its messages is being handled now. A read event that
    // arrives while modal loops are nested deeper than the cutter allows is
    // remembered and handled after the batch further out.
    bool cutting() const { return cutter_.depth() > 0; }
    void deferRead() { readDeferred_ = true; }
    bool takeDeferredRead() { return std::exchange(readDeferred_, false); }

  private:
    void onSocketEvent(TcpSocket& socket, SocketEvent event, int error) override;
    void onConnect(int error);
    // Sends what the queue holds until the socket would block.
    void flush();
    void post(uint32_t id);
    intptr_t sendNotice(uint32_t id);

    EventLoop& loop_;
    TcpSocket socket_;
    const uint32_t id_;
    WindowHandle notify_ = kNoWindow;
    int slot_ = -1;
    bool alive_ = false;
    bool deathReported_ = false;
    std::string localAddress_;
    int localPort_ = 0;
    std::string lastError_;
    OutgoingSealer sealer_;
    std::unique_ptr<uint8_t[]> queue_;
    int queueFill_ = 0;
    StreamCutter cutter_;
    int busy_ = 0;
    bool readDeferred_ = false;
};

}  // namespace zembla
