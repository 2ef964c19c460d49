// Sockets against a loopback listener: events arrive through the loop.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/HostInfo.h"
#include "platform/TcpSocket.h"
#include "support/LoopbackListener.h"

namespace zembla {
namespace {

using test::Listener;

// Records every event with its error; on Readable it drains the socket into received unless
// readOnEvent is off.
struct Recorder : SocketHandler {
    std::vector<SocketEvent> events;
    std::vector<int> errors;
    std::string received;
    bool readOnEvent = true;
    void onSocketEvent(TcpSocket& s, SocketEvent e, int error) override {
        events.push_back(e);
        errors.push_back(error);
        if (e == SocketEvent::Readable && readOnEvent) {
            char buf[256];
            for (;;) {
                IoResult r = s.receive(buf, sizeof buf);
                // Stops on would-block or an error, both not ok, or on zero bytes.
                if (!r.ok() || r.bytes == 0) break;
                received.append(buf, r.bytes);
            }
        }
    }
    bool saw(SocketEvent e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
};

// Each test gets one loop, a Recorder and a socket that reports to it.
class TcpSocketTest : public ::testing::Test {
  protected:
    EventLoop loop;
    Recorder rec;
    TcpSocket socket{loop, &rec};

    // Pumps the loop until cond holds; false after three seconds without it.
    template <class Cond>
    bool pumpUntil(Cond cond) {
        const uint64_t end = steadyMilliseconds() + 3000;
        while (!cond()) {
            if (steadyMilliseconds() > end) return false;
            loop.pumpOnce(10);
        }
        return true;
    }
};

TEST_F(TcpSocketTest, ConnectsEchoesAndHearsThePeerClose) {
    Listener server;
    // connect returns 0 while the connection is still pending; Connected comes later through the
    // loop, before any other event.
    ASSERT_EQ(socket.connect("127.0.0.1", server.port), 0);
    EXPECT_FALSE(socket.isConnected());  // reported later, through the loop
    const int peer = server.accept();
    ASSERT_GE(peer, 0);
    ASSERT_TRUE(pumpUntil([&] { return rec.saw(SocketEvent::Connected); }));
    EXPECT_EQ(rec.events.front(), SocketEvent::Connected);

    Endpoint local;
    ASSERT_TRUE(socket.localEndpoint(local));
    EXPECT_EQ(local.address, "127.0.0.1");
    EXPECT_NE(local.port, 0);

    IoResult sent = socket.send("hello", 5);
    ASSERT_TRUE(sent.ok());
    EXPECT_EQ(sent.bytes, 5u);
    char echo[5];
    // The peer side uses plain calls: MSG_WAITALL waits for all five bytes before echoing them.
    ASSERT_EQ(recv(peer, echo, 5, MSG_WAITALL), 5);
    ASSERT_EQ(send(peer, echo, 5, 0), 5);
    ASSERT_TRUE(pumpUntil([&] { return rec.received == "hello"; }));

    // Nothing left to read: would-block, told apart from a close.
    char buf[8];
    IoResult none = socket.receive(buf, sizeof buf);
    EXPECT_TRUE(none.wouldBlock);

    send(peer, "bye", 3, 0);
    close(peer);
    ASSERT_TRUE(pumpUntil([&] { return rec.saw(SocketEvent::Closed); }));
    EXPECT_EQ(rec.received, "hellobye");  // bytes sent before the close are read first
    EXPECT_EQ(rec.events.back(), SocketEvent::Closed);
}

TEST_F(TcpSocketTest, RefusedConnectIsAFailureEventWithTheErrno) {
    uint16_t port;
    {
        // The listener closes at the end of the block, leaving its port with no listener.
        Listener gone;  // a port that was free a moment ago and now has no listener
        port = gone.port;
    }
    int start = socket.connect("127.0.0.1", port);
    // The refusal may come at once as connect's return value or later as a single ConnectFailed
    // event carrying ECONNREFUSED; both are accepted.
    if (start == 0) {
        ASSERT_TRUE(pumpUntil([&] { return !rec.events.empty(); }));
        EXPECT_EQ(rec.events, (std::vector<SocketEvent>{SocketEvent::ConnectFailed}));
        EXPECT_EQ(rec.errors.front(), ECONNREFUSED);
    } else {
        EXPECT_EQ(start, ECONNREFUSED);
    }
    EXPECT_FALSE(socket.isConnected());
    // send on a socket that never connected fails with ENOTCONN.
    EXPECT_EQ(socket.send("x", 1).error, ENOTCONN);
}

TEST_F(TcpSocketTest, AFullSendBufferWouldBlockAndLaterReportsWritable) {
    Listener server;
    ASSERT_EQ(socket.connect("localhost", server.port), 0);  // a name, resolved here
    const int peer = server.accept();
    ASSERT_TRUE(pumpUntil([&] { return rec.saw(SocketEvent::Connected); }));
    std::vector<char> block(65536, 'x');
    size_t queued = 0;
    IoResult r;
    // Sends 64 KiB blocks until the buffers fill and send would block; the 64 MiB cap keeps the
    // loop finite if that never happens.
    do {
        r = socket.send(block.data(), block.size());
        queued += r.bytes;
    } while (r.ok() && queued < (64u << 20));
    ASSERT_TRUE(r.wouldBlock);
    // The peer drains everything; the socket says it can take more.
    std::vector<char> sink(1 << 20);
    size_t drained = 0;
    // The peer reads in 1 MiB chunks and the loop is pumped between them, so Writable may come
    // before everything is drained.
    while (drained < queued) {
        ssize_t n = recv(peer, sink.data(), sink.size(), 0);
        ASSERT_GT(n, 0);
        drained += static_cast<size_t>(n);
        if (rec.saw(SocketEvent::Writable)) break;
        loop.pumpOnce(0);
    }
    EXPECT_TRUE(pumpUntil([&] { return rec.saw(SocketEvent::Writable); }));
    close(peer);
}

TEST_F(TcpSocketTest, ReadableIsHeardOnceUntilTheHandlerReads) {
    Listener server;
    rec.readOnEvent = false;  // a handler that ignores the event
    ASSERT_EQ(socket.connect("127.0.0.1", server.port), 0);
    const int peer = server.accept();
    ASSERT_TRUE(pumpUntil([&] { return rec.saw(SocketEvent::Connected); }));
    send(peer, "abcdef", 6, 0);
    ASSERT_TRUE(pumpUntil([&] { return rec.saw(SocketEvent::Readable); }));
    for (int i = 0; i < 10; ++i) loop.pumpOnce(2);
    // Ten more pumps bring no second Readable: it is reported once, not again while the data sits
    // unread.
    EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), SocketEvent::Readable), 1);
    // Reading part of the bytes asks for the next report; the rest is reported.
    char buf[2];
    ASSERT_EQ(socket.receive(buf, sizeof buf).bytes, 2u);
    ASSERT_TRUE(pumpUntil(
        [&] { return std::count(rec.events.begin(), rec.events.end(), SocketEvent::Readable) == 2; }));
    close(peer);
}

TEST_F(TcpSocketTest, UnresolvableHostFailsAtTheStart) {
    // A name that cannot resolve fails inside connect with kHostNotFound and leaves no open
    // socket.
    EXPECT_EQ(socket.connect("no-such-host.invalid", 80), TcpSocket::kHostNotFound);
    EXPECT_FALSE(socket.isOpen());
}

TEST_F(TcpSocketTest, CloseSilencesTheSocket) {
    Listener server;
    ASSERT_EQ(socket.connect("127.0.0.1", server.port), 0);
    const int peer = server.accept();
    // Closed before the pending connect was reported.
    socket.close();
    close(peer);
    for (int i = 0; i < 5; ++i) loop.pumpOnce(5);
    // After close neither the connect nor the peer's close reaches the handler.
    EXPECT_TRUE(rec.events.empty());
}

// The host's name is non-empty and firstIPv4 parses as a dotted IPv4 address.
TEST(HostInfo, NamesThisComputerAndADottedAddress) {
    HostInfo info = HostInfo::query();
    EXPECT_EQ(info.error, 0);
    EXPECT_FALSE(info.name.empty());
    in_addr a;
    EXPECT_EQ(inet_pton(AF_INET, info.firstIPv4.c_str(), &a), 1) << info.firstIPv4;
}

}  // namespace
}  // namespace zembla
