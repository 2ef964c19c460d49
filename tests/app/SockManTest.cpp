// The socket table and its connections against a loopback listener, with a
// window that records the notifications instead of the socket window.
#include <gtest/gtest.h>

#include <map>

#include "SockTestSupport.h"
#include "app/CSockMan.h"

namespace zembla {
namespace {

// Counts each message id it receives, so a test can check how many times a notification was posted
// and not only whether it arrived.
struct NoticeWindow : Window {
    std::map<uint32_t, int> count;
    intptr_t onMessage(const WindowMessage& m) override {
        ++count[m.id];
        return 0;
    }
};

class SockManTest : public test::SockFixture {
  protected:
    NoticeWindow notices;

    // The window has to exist before its handle is given to the table, because every connect,
    // failure and death notice from the sockets is posted to it.
    void SetUp() override {
        ASSERT_TRUE(notices.create(windows.desktop(), Rect{}, false));
        sockets.setNotifyWindow(loop, notices.handle(), &shell);
    }
    // MSG_WAITALL makes each recv wait for the full count, so one call consumes exactly one header
    // and its bodyLength bytes, and the next call starts at the next message; a zero-length body
    // leaves body empty.
    static MessageHeader readHeader(int fd, std::vector<uint8_t>& body) {
        MessageHeader h{};
        EXPECT_EQ(::recv(fd, &h, sizeof h, MSG_WAITALL), static_cast<ssize_t>(sizeof h));
        body.resize(static_cast<size_t>(h.bodyLength));
        if (h.bodyLength > 0) ::recv(fd, body.data(), body.size(), MSG_WAITALL);
        return h;
    }
};

// Two sends on one connection must arrive with key indices 1 and 2; once the slot is destroyed and
// reconnected, the count starts again at 1.
TEST_F(SockManTest, EveryNewConnectionNumbersItsFirstMessageOne) {
    int slot = -1;
    int peer = open(slot);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(notices.count[kMsgSockConnected], 1);
    EXPECT_EQ(sockets.socketAt(slot)->localAddress(), "127.0.0.1");

    MessageWriter w;
    ASSERT_TRUE(w.start(12));
    w.append("hello", 5);
    const std::vector<uint8_t> plain(w.data(), w.data() + w.length());
    sockets.send(slot, w.data(), w.length());
    sockets.send(slot, w.data(), w.length());
    // Both sends went out scrambled, yet the caller's buffer is compared against the copy taken
    // before them.
    EXPECT_EQ(std::vector<uint8_t>(w.data(), w.data() + w.length()), plain);  // the caller's copy stays plain

    std::vector<uint8_t> body;
    for (uint16_t expected : {1, 2}) {
        MessageHeader h = readHeader(peer, body);
        EXPECT_EQ(h.keyIndex, expected);
        EXPECT_EQ(h.state, kStateScrambled);
    }
    closePeer(peer);

    ASSERT_TRUE(sockets.destroy(slot));
    EXPECT_EQ(sockets.socketAt(slot), nullptr);
    // Slot 0 is free again after destroy, so the new connection lands there.
    peer = open(slot);
    EXPECT_EQ(slot, 0);
    sockets.send(slot, plain.data(), static_cast<int>(plain.size()));
    EXPECT_EQ(readHeader(peer, body).keyIndex, 1);
    closePeer(peer);
}

// Fills every slot, then checks that the next connect gets -1 without showing text, that freeing
// slot 7 makes it the one picked, and that destroyAll empties the whole table.
TEST_F(SockManTest, NoFreeSlotGivesMinusOneAndShowsNothing) {
    for (int i = 0; i < CSockMan::kSlots; ++i) {
        EXPECT_EQ(sockets.connect("127.0.0.1", server.port), i);
    }
    EXPECT_EQ(sockets.connect("127.0.0.1", server.port), -1);
    EXPECT_TRUE(shell.texts.empty());
    EXPECT_TRUE(sockets.destroy(7));
    EXPECT_EQ(sockets.connect("127.0.0.1", server.port), 7);  // the lowest empty slot
    sockets.destroyAll();
    for (int i = 0; i < CSockMan::kSlots; ++i) EXPECT_EQ(sockets.socketAt(i), nullptr);
}

TEST_F(SockManTest, SlotsOutsideTheTableAreIgnored) {
    uint8_t bytes[16] = {};
    // Covers a negative index, slot 0 (empty in this test because nothing was connected), and two
    // large indices.
    for (int slot : {-1, 0, 20, 1000}) {
        EXPECT_EQ(sockets.socketAt(slot), nullptr);
        EXPECT_FALSE(sockets.destroy(slot));
        sockets.send(slot, bytes, sizeof bytes);  // must not crash
    }
}

TEST_F(SockManTest, AConnectThatCannotStartShowsItsErrorAndLeavesTheSlotEmpty) {
    // 70000 is beyond the 16-bit port range, so the connect cannot start. The error is shown for
    // socket 0, the slot stays empty, and the failure notice is still posted and counted after the
    // drain.
    EXPECT_EQ(sockets.connect("127.0.0.1", 70000), -1);
    ASSERT_EQ(shell.texts.size(), 1u);
    EXPECT_EQ(shell.texts[0], "CDataSock::Connect() error : 22 (Socket ID=0)");
    EXPECT_EQ(sockets.socketAt(0), nullptr);
    loop.drain();
    EXPECT_EQ(notices.count[kMsgSockFailed], 1);  // posted, and finds the slot empty
}

TEST_F(SockManTest, AFullSendQueueDeclaresTheConnectionDeadOnce) {
    int slot = -1;
    const int peer = open(slot);  // the peer never reads
    std::vector<uint8_t> message(15000, 0x5A);
    // The body length leaves 16 bytes for the header, so each message is 15000 bytes.
    MessageHeader h{{'Q', 'X'}, 12, 15000 - 16, kStatePlain, 0, 0, 0};
    std::memcpy(message.data(), &h, sizeof h);
    CDataSock* sock = sockets.socketAt(slot);
    int sends = 0;
    // The peer never reads, so the queue fills up; the cap of 100000 sends only bounds the loop if
    // the socket never dies.
    while (sock->alive() && sends < 100000) {
        sockets.send(slot, message.data(), static_cast<int>(message.size()));
        ++sends;
    }
    EXPECT_FALSE(sock->alive());
    EXPECT_TRUE(sock->deathReported());
    // More than kQueueSize - 15000 bytes are queued, so one more 15000-byte message would not fit.
    EXPECT_GT(sock->queued(), CDataSock::kQueueSize - 15000);              // it stopped for want of room
    sockets.send(slot, message.data(), static_cast<int>(message.size()));  // ignored now
    // A second declareDead after the death was already reported, followed by a drain, still leaves
    // exactly one kMsgSockDead.
    sock->declareDead();
    loop.drain();
    EXPECT_EQ(notices.count[kMsgSockDead], 1);
    closePeer(peer);
}

TEST_F(SockManTest, APeerClosingIsReportedOnce) {
    int slot = -1;
    const int peer = open(slot);
    closePeer(peer);
    ASSERT_TRUE(pumpUntil([&] { return notices.count[kMsgSockDead] > 0; }));
    // Draining after the first notice lets any later posts run, so the count of 1 shows the close
    // was reported once. The socket stays in its slot, only no longer alive.
    loop.drain();
    EXPECT_EQ(notices.count[kMsgSockDead], 1);
    EXPECT_FALSE(sockets.socketAt(slot)->alive());
}

}  // namespace
}  // namespace zembla
