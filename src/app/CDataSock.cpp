/*
 * Keeps one TCP connection for a slot and reports on it to a notify window. start resets all state
 * and begins connecting. send seals bytes into a fixed queue and flushes what the socket takes.
 * receive reads into the cutter, and socket events arrive through onSocketEvent. Failures post
 * kMsgSockFailed with the lastError_ text. A dead connection posts kMsgSockDead once per start.
 * Each notice carries the slot as wparam and this socket's id as lparam.
 */
#include "app/CDataSock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zembla {

namespace {

// Each socket gets its own id, and the ids start at 1.
uint32_t nextId() {
    static uint32_t counter = 0;
    return ++counter;
}

std::string format(const char* pattern, int error, int slot) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, error, slot);
    return text;
}

// Failures that only creating the socket itself can give.
bool isCreateError(int error) {
    return error == EMFILE || error == ENFILE || error == EAFNOSUPPORT || error == EPROTONOSUPPORT;
}

}  // namespace

CDataSock::CDataSock(EventLoop& loop)
    : loop_(loop), socket_(loop, this), id_(nextId()), queue_(new uint8_t[kQueueSize]) {}

CDataSock::~CDataSock() = default;

bool CDataSock::start(WindowHandle notify, const std::string& host, int port, int slot) {
    socket_.close();
    slot_ = slot;
    notify_ = notify;
    alive_ = false;
    deathReported_ = false;
    localAddress_.clear();
    localPort_ = 0;
    sealer_.restart();
    queueFill_ = 0;
    cutter_.clear();

    // A port outside 1..65535 is reported as EINVAL without trying to connect.
    const int error =
        (port > 0 && port <= 65535) ? socket_.connect(host, static_cast<uint16_t>(port)) : EINVAL;
    if (error != 0) {
        // Errors that only socket creation can give are labelled Create; all others are labelled
        // Connect.
        lastError_ = format(isCreateError(error) ? "CDataSock::Create() error : %d (Socket ID=%d)"
                                                 : "CDataSock::Connect() error : %d (Socket ID=%d)",
                            error, slot);
        post(kMsgSockFailed);
        return false;
    }
    alive_ = true;
    return true;
}

void CDataSock::send(const uint8_t* bytes, int length) {
    if (!alive_ || length <= 0 || bytes == nullptr) {
        return;
    }
    OutgoingSealer::Sealed sealed = sealer_.seal(bytes, length);
    if (!sealed) {
        return;
    }
    // A sealed message that does not fit the queue's free space kills the connection rather than
    // queueing part of the message.
    if (sealed.length() > kQueueSize - queueFill_) {
        declareDead();
        return;
    }
    std::memcpy(queue_.get() + queueFill_, sealed.data(), static_cast<size_t>(sealed.length()));
    queueFill_ += sealed.length();
    flush();
}

int CDataSock::receive() {
    if (cutter_.full()) {
        // A message longer than the buffer can never arrive whole.
        declareDead();
        return 0;
    }
    IoResult r = socket_.receive(cutter_.space(), static_cast<size_t>(cutter_.room()));
    if (r.wouldBlock) {
        return 0;
    }
    // Receiving 0 bytes means the peer has closed the connection.
    if (r.error != 0 || r.bytes == 0) {
        declareDead();
        return 0;
    }
    cutter_.commit(static_cast<int>(r.bytes));
    return static_cast<int>(r.bytes);
}

void CDataSock::close() {
    alive_ = false;
    socket_.close();
}

void CDataSock::declareDead() {
    alive_ = false;
    // Only the first death is reported; start clears deathReported_ for the next connection.
    if (!deathReported_) {
        deathReported_ = true;
        post(kMsgSockDead);
    }
}

void CDataSock::flush() {
    while (queueFill_ > 0) {
        IoResult r = socket_.send(queue_.get(), static_cast<size_t>(queueFill_));
        if (r.wouldBlock) {
            return;  // the next write event goes on
        }
        if (r.error != 0) {
            declareDead();
            return;
        }
        const int sent = static_cast<int>(r.bytes);
        // After a partial send the rest moves to the front: with 100 queued and 60 sent, the
        // remaining 40 bytes move to the start of the queue.
        std::memmove(queue_.get(), queue_.get() + sent, static_cast<size_t>(queueFill_ - sent));
        queueFill_ -= sent;
    }
}

void CDataSock::onSocketEvent(TcpSocket&, SocketEvent event, int error) {
    struct Busy {
        int& depth;
        explicit Busy(int& d) : depth(d) { ++depth; }
        ~Busy() { --depth; }
    } busy(busy_);
    // Connect events are handled even while alive_ is false; every other event is dropped once the
    // connection is dead.
    if (event == SocketEvent::Connected || event == SocketEvent::ConnectFailed) {
        onConnect(event == SocketEvent::Connected ? 0 : error);
        return;
    }
    if (!alive_) {
        return;
    }
    switch (event) {
        case SocketEvent::Readable:
            // sendMessage delivers synchronously, so the notify window reads the data before this
            // handler returns.
            sendNotice(kMsgSockReadable);
            break;
        case SocketEvent::Writable:
            flush();
            break;
        case SocketEvent::Closed:
            declareDead();
            break;
        default:
            break;
    }
}

void CDataSock::onConnect(int error) {
    if (error != 0) {
        lastError_ = format("CDataSock::OnConnect() error : %d (Socket ID=%d)", error, slot_);
        post(kMsgSockFailed);
        return;
    }
    Endpoint local;
    if (socket_.localEndpoint(local)) {
        localAddress_ = local.address;
        localPort_ = local.port;
    }
    sendNotice(kMsgSockConnected);
}

void CDataSock::post(uint32_t id) {
    loop_.postMessage(notify_, id, static_cast<uintptr_t>(slot_), static_cast<intptr_t>(id_));
}

intptr_t CDataSock::sendNotice(uint32_t id) {
    return loop_.sendMessage(notify_, id, static_cast<uintptr_t>(slot_), static_cast<intptr_t>(id_));
}

}  // namespace zembla
