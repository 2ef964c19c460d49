// The socket window: cutting the stream into messages for the dispatcher, and
// what a lost or failed connection means in each connection state.
#include <gtest/gtest.h>

#include "SockTestSupport.h"
#include "app/CSockCmnd.h"
#include "app/CSockMan.h"
#include "model/session/SessionState.h"

namespace zembla {
namespace {

using test::DispatcherWindow;
using test::wireMessage;
using test::writeAll;

// Expected in shell.texts when the master or the game connection is lost.
constexpr const char* kMasterLost = "메인 서버와의 접속이 끊어졌습니다";
constexpr const char* kGameLost = "게임 서버와의 접속이 끊어졌습니다";

class SockCmndTest : public test::SockFixture {
  protected:
    DispatcherWindow mainWindow;
    SessionState session;
    // Declared after session, so it is built with a session that already exists.
    CSockCmnd sockWindow{session, sockets, shell};

    void SetUp() override {
        // An ASSERT in SetUp stops the test before its body runs.
        ASSERT_TRUE(mainWindow.create(windows.desktop(), Rect::ofSize(0, 0, 1024, 768), false));
        ASSERT_TRUE(sockWindow.open(mainWindow));
    }
};

// Lets several messages go out in one write, so one read can hold them all.
std::vector<uint8_t> join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(SockCmndTest, IsAHiddenChildOfTheMainWindow) {
    EXPECT_EQ(sockWindow.parent(), &mainWindow);
    // The socket window is a hidden child with a fixed control id.
    EXPECT_EQ(sockWindow.controlId(), CSockCmnd::kControlId);
    EXPECT_FALSE(sockWindow.isVisible());
}

TEST_F(SockCmndTest, DestroyingTheSocketWindowClosesEveryConnection) {
    int first = -1, second = -1;
    open(first);
    open(second);
    sockWindow.destroy();
    EXPECT_EQ(sockets.socketAt(first), nullptr);
    EXPECT_EQ(sockets.socketAt(second), nullptr);
}

TEST_F(SockCmndTest, TwoMessagesInOneReadArriveInOrder) {
    int slot = -1;
    const int peer = open(slot);
    writeAll(peer, join({wireMessage(10, "first"), wireMessage(100, "second body")}));
    ASSERT_TRUE(pumpUntil([&] { return mainWindow.got.size() == 2; }));
    EXPECT_EQ(mainWindow.got[0].signal, 10);
    EXPECT_EQ(mainWindow.got[0].body, "first");
    // The length covers the 16-byte header plus the 5-byte body.
    EXPECT_EQ(mainWindow.got[0].length, 16 + 5);
    EXPECT_EQ(mainWindow.got[1].signal, 100);
    EXPECT_EQ(mainWindow.got[1].body, "second body");
    for (const auto& g : mainWindow.got) {
        EXPECT_EQ(g.slot, slot);
        EXPECT_TRUE(g.verified);
    }
}

TEST_F(SockCmndTest, AMessageSplitOverTwoReadsArrivesAfterTheSecond) {
    int slot = -1;
    const int peer = open(slot);
    const std::vector<uint8_t> msg = wireMessage(13, std::string(300, 'b'));
    // First the header and part of the body: the header is not consumed.
    writeAll(peer, std::vector<uint8_t>(msg.begin(), msg.begin() + 100));
    // The cutter keeps the 100 bytes buffered and dispatches nothing until the rest arrives.
    ASSERT_TRUE(pumpUntil([&] { return sockets.socketAt(slot)->cutter().fill() == 100; }));
    EXPECT_TRUE(mainWindow.got.empty());
    writeAll(peer, std::vector<uint8_t>(msg.begin() + 100, msg.end()));
    ASSERT_TRUE(pumpUntil([&] { return mainWindow.got.size() == 1; }));
    EXPECT_EQ(mainWindow.got[0].signal, 13);
    EXPECT_EQ(mainWindow.got[0].body, std::string(300, 'b'));
    // Once the message is whole, the buffer is empty again.
    EXPECT_EQ(sockets.socketAt(slot)->cutter().fill(), 0);
}

TEST_F(SockCmndTest, GarbageBeforeTheTagIsSkipped) {
    int slot = -1;
    const int peer = open(slot);
    const std::vector<uint8_t> junk{'j', 'u', 'n', 'k', 'Q', 0, 1, 2, 3};
    // Bytes before a message's tag are dropped, and the message after them is still delivered.
    writeAll(peer, join({junk, wireMessage(110, "after junk")}));
    ASSERT_TRUE(pumpUntil([&] { return mainWindow.got.size() == 1; }));
    EXPECT_EQ(mainWindow.got[0].signal, 110);
    EXPECT_EQ(mainWindow.got[0].body, "after junk");
}

TEST_F(SockCmndTest, ClosingTheConnectionInsideTheDispatcherStopsTheCut) {
    int slot = -1;
    const int peer = open(slot);
    // The first message closes its own connection; the other two messages in the same read must
    // not be delivered.
    mainWindow.inside = [&](const ReceivedMessage& m) { sockets.destroy(m.slot); };
    writeAll(peer, join({wireMessage(10, "a"), wireMessage(11, "b"), wireMessage(12, "c")}));
    ASSERT_TRUE(pumpUntil([&] { return !mainWindow.got.empty(); }));
    // Runs any events still queued, so a late delivery would be counted.
    loop.drain();
    ASSERT_EQ(mainWindow.got.size(), 1u);
    EXPECT_EQ(sockets.socketAt(slot), nullptr);
}

TEST_F(SockCmndTest, ReplacingTheConnectionInsideTheDispatcherStopsTheCut) {
    int slot = -1;
    const int peer = open(slot);
    int replaced = -1;
    mainWindow.inside = [&](const ReceivedMessage& m) {
        // Only the first message replaces the connection.
        if (replaced >= 0) return;
        sockets.destroy(m.slot);
        replaced = sockets.connect("127.0.0.1", server.port);  // the same slot, a new connection
        peers.push_back(server.accept());
    };
    writeAll(peer, join({wireMessage(10, "a"), wireMessage(11, "b")}));
    ASSERT_TRUE(pumpUntil([&] { return !mainWindow.got.empty(); }));
    loop.drain();
    // The new connection reuses the slot number, yet the old connection's second message is not
    // delivered on it.
    EXPECT_EQ(replaced, slot);
    EXPECT_EQ(mainWindow.got.size(), 1u);
    EXPECT_NE(sockets.socketAt(slot), nullptr);
}

TEST_F(SockCmndTest, DataArrivingDuringAModalLoopInTheDispatcherIsHandledMeanwhile) {
    int slot = -1;
    const int peer = open(slot);
    std::string seenAfterModal;
    size_t handledDuringModal = 0;
    bool modal = false;
    mainWindow.inside = [&](const ReceivedMessage& m) {
        // std::exchange returns the old value, so only the outermost call runs the inner loop.
        if (std::exchange(modal, true)) return;
        writeAll(peer, wireMessage(11, "second"));
        // A message box: the loop runs on while this message is handled, and
        // the connection's next message is handled inside it.
        const uint64_t end = steadyMilliseconds() + 100;
        while (steadyMilliseconds() < end && mainWindow.got.size() < 2) loop.pumpOnce(10);
        handledDuringModal = mainWindow.got.size();
        // The message further out kept its own bytes.
        seenAfterModal.assign(reinterpret_cast<char*>(m.data) + kHeaderSize, m.length - kHeaderSize);
    };
    writeAll(peer, wireMessage(10, "first"));
    ASSERT_TRUE(pumpUntil([&] { return mainWindow.got.size() == 2; }));
    EXPECT_EQ(handledDuringModal, 2u);
    EXPECT_EQ(seenAfterModal, "first");
    EXPECT_EQ(mainWindow.got[0].body, "first");
    EXPECT_EQ(mainWindow.got[1].body, "second");
    EXPECT_TRUE(mainWindow.got[1].verified);
}

TEST_F(SockCmndTest, ModalLoopsNestedBeyondTheCuttersDepthWaitForALevelToFree) {
    int slot = -1;
    const int peer = open(slot);
    int level = 0, deepest = 0;
    std::vector<std::string> after;
    // Each message sends the next one and pumps, nesting one level deeper. The message at level
    // kMaxDepth sends "last", which has no free level to be cut at.
    mainWindow.inside = [&](const ReceivedMessage& m) {
        const std::string body(reinterpret_cast<char*>(m.data) + kHeaderSize, m.length - kHeaderSize);
        deepest = std::max(deepest, ++level);
        if (body != "last") {
            writeAll(peer, wireMessage(11, body == "m" + std::to_string(StreamCutter::kMaxDepth)
                                               ? "last"
                                               : "m" + std::to_string(level + 1)));
            const uint64_t end = steadyMilliseconds() + 60;
            while (steadyMilliseconds() < end) loop.pumpOnce(10);
        }
        after.push_back(std::string(reinterpret_cast<char*>(m.data) + kHeaderSize, m.length - kHeaderSize));
        --level;
    };
    writeAll(peer, wireMessage(10, "m1"));
    ASSERT_TRUE(pumpUntil([&] { return after.size() == size_t(StreamCutter::kMaxDepth) + 1; }));
    EXPECT_EQ(deepest, StreamCutter::kMaxDepth);
    // Every level kept its own message; the one that arrived at the deepest
    // level waited until that level was free again.
    std::vector<std::string> expected = {"m" + std::to_string(StreamCutter::kMaxDepth), "last"};
    for (int i = StreamCutter::kMaxDepth - 1; i >= 1; --i) expected.push_back("m" + std::to_string(i));
    EXPECT_EQ(after, expected);
}

TEST_F(SockCmndTest, AnOversizeHeaderDeclaresTheConnectionDead) {
    int slot = -1;
    const int peer = open(slot);
    session.connectionState = ConnectionState::LoggingIn;
    session.masterSlot = slot;  // a master connection in state 1: its loss is silent
    std::vector<uint8_t> msg = wireMessage(10, "x");
    const int32_t huge = 30000;
    // Writes the length field in place; memcpy avoids an unaligned store into the byte buffer.
    std::memcpy(msg.data() + offsetof(MessageHeader, bodyLength), &huge, sizeof huge);
    writeAll(peer, msg);
    // A declared length this large closes the connection without any message being dispatched.
    ASSERT_TRUE(waitForSlotEmpty(slot));
    EXPECT_TRUE(mainWindow.got.empty());
    // The master slot is cleared, and no text or shell call is made.
    EXPECT_EQ(session.masterSlot, -1);
    EXPECT_TRUE(shell.log.empty());
}

TEST_F(SockCmndTest, AStaleDeathNoticeLeavesTheNewConnectionAlone) {
    int slot = -1;
    open(slot);
    const uint32_t oldId = sockets.socketAt(slot)->id();
    session.connectionState = ConnectionState::Lobby;
    session.gameSlot = slot;
    sockets.destroy(slot);
    open(slot);
    // A death notice carries the slot and the old socket's id, which no longer matches the new
    // connection.
    sockWindow.postMessage(kMsgSockDead, static_cast<uintptr_t>(slot), static_cast<intptr_t>(oldId));
    loop.drain();
    EXPECT_NE(sockets.socketAt(slot), nullptr);
    EXPECT_EQ(session.gameSlot, slot);
    EXPECT_TRUE(shell.log.empty());
}

// --- A lost connection (1826) ------------------------------------------------

struct LossCase {
    const char* name;
    bool master;  // the lost connection is the master's, else the game server's
    // A ConnectionState value.
    int32_t state;
    // The shell's quit-now and closing flags at the time of the loss.
    bool quitNow, closing;
    // Texts the shell is expected to show, and the shell calls expected in order.
    std::vector<std::string> texts;
    std::vector<std::string> calls;
    int32_t stateAfter;
    bool allClosed;  // the other connection was closed too
};

class SockCmndLossTest : public SockCmndTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(SockCmndLossTest, PeerClosing) {
    const LossCase& c = GetParam();
    int master = -1, game = -1;
    const int masterPeer = open(master);
    const int gamePeer = open(game);
    session.masterSlot = master;
    session.gameSlot = game;
    session.connectionState = static_cast<ConnectionState>(c.state);
    shell.quitNowFlag = c.quitNow;
    shell.closingFlag = c.closing;
    const int lost = c.master ? master : game;
    // Closing the peer's end makes the socket see the connection lost.
    closePeer(c.master ? masterPeer : gamePeer);
    ASSERT_TRUE(waitForSlotEmpty(lost));
    loop.drain();

    EXPECT_EQ(shell.texts, c.texts);
    EXPECT_EQ(shell.log, c.calls);
    EXPECT_EQ(session.connectionState, static_cast<ConnectionState>(c.stateAfter));
    // The master slot is cleared in every case listed, even when the game connection is the one
    // lost.
    EXPECT_EQ(session.masterSlot, -1);
    EXPECT_EQ(sockets.socketAt(c.master ? game : master) == nullptr, c.allClosed);
    if (c.allClosed) {
        // The game slot is checked only when both connections were closed.
        EXPECT_EQ(session.gameSlot, -1);
    }
}

// Losing the master in state 0 shows a text, unless quitting, and closes everything. Losing it in
// states 1 or 3 is silent and keeps the game connection. Losing the game server in the lobby shows
// a text, quits and returns to state 0. In state 4 while closing it only quits, and in states 0
// and 1 it cancels the status only.
INSTANTIATE_TEST_SUITE_P(
    Cases, SockCmndLossTest,
    ::testing::Values(
        LossCase{"MasterWhileNotLoggedIn",
                 true,
                 0,
                 false,
                 false,
                 {kMasterLost},
                 {"message:알림", "channel", "cancel"},
                 0,
                 true},
        LossCase{"MasterWhileQuitting", true, 0, true, false, {}, {"channel", "cancel"}, 0, true},
        LossCase{"MasterAfterAssignment", true, 1, false, false, {}, {}, 1, false},
        LossCase{"MasterInLobby", true, 3, false, false, {}, {}, 3, false},
        LossCase{"GameInLobby",
                 false,
                 3,
                 false,
                 false,
                 {kGameLost},
                 {"message:알림", "channel", "postQuit", "quitNow", "cancel"},
                 0,
                 true},
        LossCase{"GameInRoomWhileClosing", false, 4, false, true, {}, {"quitNow", "cancel"}, 4, true},
        LossCase{"GameWhileLoggingIn", false, 1, false, false, {}, {"statusCancel"}, 1, true},
        LossCase{"GameWhileNotLoggedIn", false, 0, false, false, {}, {"statusCancel"}, 0, true}),
    [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

// --- A connection that fails to open (1828) ------------------------------------

struct FailCase {
    const char* name;
    bool master;
    int32_t state;
    // Whether a channel move was under way when the connect was made.
    int32_t channelMovePending;
    std::vector<std::string> texts;
    std::vector<std::string> calls;
    int32_t stateAfter;
};

class SockCmndFailTest : public SockCmndTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(SockCmndFailTest, ConnectionRefused) {
    const FailCase& c = GetParam();
    // Nobody listens on the port, so the connect fails after it has been started.
    server.stop();  // nobody listens on the port any more
    session.connectionState = static_cast<ConnectionState>(c.state);
    session.channelMovePending = c.channelMovePending;
    // Set so the checks can see whether the failure cleared it.
    session.requestPending = 1;
    const int slot = sockets.connect("127.0.0.1", server.port);
    ASSERT_GE(slot, 0);
    (c.master ? session.masterSlot : session.gameSlot) = slot;
    ASSERT_TRUE(waitForSlotEmpty(slot));
    loop.drain();

    EXPECT_EQ(shell.texts, c.texts);
    EXPECT_EQ(shell.log, c.calls);
    EXPECT_EQ(session.connectionState, static_cast<ConnectionState>(c.stateAfter));
    // A failure that shows a text also clears the pending request and channel move; a silent one
    // leaves both as they were.
    EXPECT_EQ(session.requestPending, c.texts.empty() ? 1 : 0);
    EXPECT_EQ(session.channelMovePending, c.texts.empty() ? c.channelMovePending : 0);
}

// The master at start and an assigned game server show their texts and close the status. A failed
// channel move shows its text and quits. A failure on the channel screen with no move, or in the
// lobby, changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SockCmndFailTest,
    ::testing::Values(FailCase{"MasterAtStart",
                               true,
                               0,
                               0,
                               {"메인 서버와 접속이 실패하였습니다"},
                               {"message:알림", "closeStatus"},
                               0},
                      FailCase{"AssignedGameServer",
                               false,
                               1,
                               0,
                               {"메인 서버와 접속이 실패하였습니다.\n다른 서버를 이용하여 주십시오."},
                               {"message:알림", "closeStatus"},
                               0},
                      FailCase{"ChannelMove",
                               false,
                               2,
                               1,
                               {"채널 이동에 실패하였습니다"},
                               {"message:알림", "quitNow", "cancel"},
                               0},
                      FailCase{"ChannelScreenWithoutMove", false, 2, 0, {}, {}, 2},
                      FailCase{"GameServerInLobby", false, 3, 0, {}, {}, 3}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zembla
