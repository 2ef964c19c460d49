// The lobby's commands over a world without sockets: the user list's
// broadcasts as users move between lobby, room, channel and nowhere; chat
// with the filter and the rate limit; whispers and their refusals; the user
// search; record and character changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyWorld.h"
#include "core/lobby/ChatFilter.h"
#include "core/rooms/RoomCommands.h"
#include "model/chat/ChatRateRule.h"
#include "model/chat/FloodGuard.h"

namespace zembla::test {
namespace {

using std::chrono::milliseconds;

RoomInfo openRoom() {
    RoomInfo r;
    r.title.set("한 판 해요");
    r.maxPlayers = 4;
    r.pictures = 8;
    return r;
}

MsgRoomJoin joinRequest(LobbyWorld& w, int16_t serial, int32_t room) {
    MsgRoomJoin j;
    j.room = room;
    j.serial = serial;
    j.userId = w.user(serial).info.userId;
    return j;
}

class LobbyCommandsTest : public ::testing::Test {
  protected:
    // The signals `serial` got since the last call, in order.
    std::vector<int16_t> news(int16_t serial) {
        std::vector<int16_t> all = w_.out.signalsTo(serial);
        size_t& seen = seen_[serial];
        std::vector<int16_t> fresh(all.begin() + static_cast<long>(std::min(seen, all.size())), all.end());
        seen = all.size();
        return fresh;
    }
    MsgWhisper whisperTo(const std::string& nickname, int32_t serial = -1, const char* text = "안녕") {
        MsgWhisper m;
        m.receiverSerial = serial;
        m.receiverNickname.set(nickname);
        m.text = text;
        return m;
    }
    std::vector<std::string> lines(int16_t serial) {
        std::vector<std::string> out;
        for (const MsgNotice& n : w_.out.to<MsgNotice>(serial)) out.emplace_back(n.text.view());
        return out;
    }

    LobbyWorld w_;
    std::map<int16_t, size_t> seen_;
};

constexpr int16_t kEnter = MsgUserEnter::kSignal, kLeave = MsgUserLeave::kSignal,
                  kUpdate = MsgUserUpdate::kSignal, kRoomAdd = MsgRoomAdd::kSignal,
                  kRoomUpdate = MsgRoomUpdate::kSignal, kRoomRemove = MsgRoomRemove::kSignal;

TEST_F(LobbyCommandsTest, EveryMoveIsBroadcastToTheChannelItConcerns) {
    int16_t watcher = w_.arrive("watcher");
    int16_t other = w_.arrive("other", 2);
    news(watcher);
    news(other);

    int16_t host = w_.arrive("host");
    EXPECT_EQ(news(watcher), std::vector<int16_t>{kEnter});
    EXPECT_EQ(news(host), std::vector<int16_t>{});  // no entry of his own
    EXPECT_EQ(news(other), std::vector<int16_t>{});

    // Lobby to room: the room appears, the host's place changes.
    CreateRoom create(host, openRoom());
    ASSERT_TRUE(runCommand(create, w_.world).ok);
    EXPECT_EQ(news(watcher), (std::vector<int16_t>{kRoomAdd, kUpdate}));
    MsgUserUpdate update = w_.out.to<MsgUserUpdate>(watcher).back();
    EXPECT_EQ(update.user.serial, host);
    EXPECT_EQ(update.user.place, 3);
    EXPECT_EQ(update.user.room, 1);

    int16_t guest = w_.arrive("guest");
    ASSERT_TRUE(w_.run(JoinRoom(guest, joinRequest(w_, guest, 1))).ok);
    EXPECT_EQ(news(watcher), (std::vector<int16_t>{kEnter, kRoomUpdate, kUpdate}));

    // A channel change from inside a room: out of the room (the room is
    // updated), out of the old channel, into the new one.
    ASSERT_TRUE(w_.run(EnterChannel(host, 1, 2)).ok);
    EXPECT_EQ(news(watcher), (std::vector<int16_t>{kUpdate, kRoomUpdate, kLeave}));
    EXPECT_EQ(news(other), std::vector<int16_t>{kEnter});
    EXPECT_EQ(w_.out.to<MsgUserLeave>(watcher).back().user.serial, host);
    EXPECT_FALSE(w_.roster.find(1, 1)->has(host));
    EXPECT_TRUE(w_.roster.find(1, 2)->has(host));

    // The last player's connection goes: the room closes, he leaves the list.
    ASSERT_TRUE(w_.run(LeaveChannel(guest)).ok);
    EXPECT_EQ(news(watcher), (std::vector<int16_t>{kUpdate, kRoomRemove, kLeave}));
    EXPECT_EQ(w_.rooms.size(), 0u);
    EXPECT_EQ(w_.user(guest).place, Place::None);
    EXPECT_EQ(w_.run(LeaveChannel(guest)).reason, LeaveChannel::kNotInChannel);
    EXPECT_EQ(news(watcher), std::vector<int16_t>{});
}

TEST_F(LobbyCommandsTest, EnteringHisOwnChannelFromARoomTakesHimBackToTheLobby) {
    int16_t watcher = w_.arrive("watcher");
    int16_t host = w_.arrive("host");
    ASSERT_TRUE(w_.run(CreateRoom(host, openRoom())).ok);
    news(watcher);
    ASSERT_TRUE(w_.run(EnterChannel(host, 1, 1)).ok);
    // His seat is given up, not left behind; he is not listed twice.
    EXPECT_EQ(news(watcher), (std::vector<int16_t>{kUpdate, kRoomRemove}));
    EXPECT_EQ(w_.user(host).place, Place::Lobby);
    EXPECT_EQ(w_.rooms.size(), 0u);
    EXPECT_EQ(w_.roster.find(1, 1)->members.size(), 2u);
}

TEST_F(LobbyCommandsTest, ChannelEntryRefusalsCarryTheEntryResult) {
    int16_t me = w_.arrive("me");
    w_.user(me).info.points = 5000;  // beyond the beginners' levels
    EXPECT_EQ(w_.run(EnterChannel(me, 2, 1)).reason, kEntryGrade);
    EXPECT_EQ(w_.run(EnterChannel(me, 1, 9)).reason, kEntryBadChannel);
    EXPECT_EQ(w_.run(EnterChannel(me, -1, 1)).reason, kEntryBadChannel);
    EXPECT_EQ(w_.run(EnterChannel(999, 1, 1)).reason, kEntryBadUser);
    EXPECT_TRUE(w_.roster.find(1, 1)->has(me));  // a refusal moves nobody
}

TEST_F(LobbyCommandsTest, ChatGoesFilteredToTheLobbyOfTheSendersChannelOnly) {
    int16_t talker = w_.arrive("talker");
    int16_t listener = w_.arrive("listener");
    int16_t seated = w_.arrive("seated");
    int16_t far = w_.arrive("far", 2);
    ASSERT_TRUE(w_.run(CreateRoom(seated, openRoom())).ok);

    ASSERT_TRUE(w_.run(SendChat(talker, "씨발 FUCK 안녕")).ok);
    for (int16_t s : {talker, listener}) {
        MsgChat got;
        ASSERT_TRUE(w_.out.only(s, got)) << s;
        EXPECT_EQ(got.senderId.view(), "talker");
        EXPECT_EQ(got.text.view(), "** **** 안녕");
    }
    EXPECT_TRUE(w_.out.to<MsgChat>(seated).empty());
    EXPECT_TRUE(w_.out.to<MsgChat>(far).empty());

    // From a room, or with nothing to say, a line goes nowhere.
    EXPECT_EQ(w_.run(SendChat(seated, "여보세요")).reason, kChatNotInLobby);
    EXPECT_EQ(w_.run(SendChat(talker, "")).reason, kChatNotInLobby);
    EXPECT_EQ(w_.out.recipients(MsgChat::kSignal).size(), 2u);
}

TEST_F(LobbyCommandsTest, TheRateLimitBansAfterSixQuickLinesAndWarnsOncePerBan) {
    constexpr int kWindow = ChatRateRule::kBurstWindowMs - ChatRateRule::kDeliveryMarginMs;
    constexpr int kBan = ChatRateRule::kBanMs - ChatRateRule::kDeliveryMarginMs;
    int16_t talker = w_.arrive("talker");
    int16_t listener = w_.arrive("listener");
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(w_.run(SendChat(talker, "도배")).ok) << i;
    // The sixth line within the window still goes and starts the ban: the
    // seventh line and a whisper are dropped, with one warning.
    w_.clock.advance(milliseconds(kWindow - 1));
    EXPECT_TRUE(w_.run(SendChat(talker, "도배")).ok);
    EXPECT_EQ(w_.run(SendChat(talker, "도배")).reason, kChatTooFast);
    EXPECT_EQ(w_.run(SendWhisper(talker, whisperTo("listener"))).reason, kChatTooFast);
    EXPECT_EQ(w_.out.to<MsgChat>(listener).size(), 6u);
    EXPECT_TRUE(w_.out.to<MsgWhisper>(listener).empty());
    EXPECT_EQ(lines(talker), std::vector<std::string>{"채팅이 너무 빠릅니다. 잠시 후 다시 입력해 주세요."});

    // The ban lasts until its time after the sixth line; the next ban is
    // warned about again.
    w_.clock.advance(milliseconds(kBan));
    EXPECT_EQ(w_.run(SendChat(talker, "아직")).reason, kChatTooFast);
    w_.clock.advance(milliseconds(1));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(w_.run(SendChat(talker, "이제 됨")).ok) << i;
    EXPECT_EQ(w_.run(SendChat(talker, "또 도배")).reason, kChatTooFast);
    EXPECT_EQ(lines(talker).size(), 2u);
    EXPECT_EQ(w_.out.to<MsgChat>(listener).size(), 12u);

    // Each user has his own allowance.
    EXPECT_TRUE(w_.run(SendChat(listener, "저는 괜찮아요")).ok);
}

// A client's flood guard and the server keep one rule: every lobby line and
// whisper the guard lets through reaches its listener, however the network
// spaces them within the delivery margin.
TEST_F(LobbyCommandsTest, TheServerRelaysEveryLineTheClientsFloodGuardLetsThrough) {
    constexpr uint32_t kBan = ChatRateRule::kBanMs;
    constexpr uint32_t kLate = ChatRateRule::kDeliveryMarginMs;
    struct Case {
        const char* what;
        std::vector<uint32_t> typed;   // when the client's guard sees each line
        std::vector<uint32_t> delays;  // how late each reaches the server
        bool sameLine;                 // every line the same text
        size_t letThrough;             // how many the guard lets through
    } cases[] = {
        {"five lines, five more 3 s later and an eleventh, the first five late",
         {0, 0, 0, 0, 0, 3000, 3000, 3000, 3000, 3000, 4999},
         {kLate, kLate, kLate, kLate, kLate, 0, 0, 0, 0, 0, 0},
         false,
         11},
        {"six lines in 999 ms, the sixth late; the guard lets the line 120 s after it through",
         {2000, 2000, 2000, 2000, 2000, 2999, 3000, 60000, 2999 + kBan, 3000 + kBan},
         {0, 0, 0, 0, 0, kLate, 0, 0, 0, 0},
         false,
         7},
        {"the same line four times after another: the guard's own ban",
         {0, 1000, 2000, 3000, 4000, 4500, 4000 + kBan + 1, 4000 + kBan + 2},
         {0, 0, 0, 0, 0, 0, 0, kLate},
         true,
         7},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string suffix = std::to_string(++n);
        const int16_t talker = w_.arrive("talker" + suffix);
        const int16_t listener = w_.arrive("listener" + suffix);
        ManualTickClock clientClock;
        FloodGuard guard(clientClock);
        const SteadyTime base = w_.clock.steadyNow();
        size_t passed = 0;
        for (size_t i = 0; i < c.typed.size(); ++i) {
            clientClock.set(c.typed[i]);
            const std::string text = c.sameLine ? "spam" : "line " + std::to_string(i);
            if (!guard.allow(text)) continue;
            ++passed;
            const SteadyTime arrives = base + milliseconds(c.typed[i] + c.delays[i]);
            ASSERT_GE(arrives, w_.clock.steadyNow()) << c.what;
            w_.clock.advance(std::chrono::duration_cast<milliseconds>(arrives - w_.clock.steadyNow()));
            CommandResult r =
                i % 2 ? w_.run(SendWhisper(talker, whisperTo("listener" + suffix, -1, text.c_str())))
                      : w_.run(SendChat(talker, text));
            EXPECT_TRUE(r.ok) << c.what << ", line " << i;
        }
        EXPECT_EQ(passed, c.letThrough) << c.what;
        EXPECT_EQ(w_.out.to<MsgChat>(listener).size() + w_.out.to<MsgWhisper>(listener).size(), passed)
            << c.what;
        EXPECT_TRUE(lines(talker).empty()) << c.what;
        w_.clock.advance(milliseconds(kBan));
    }
}

TEST_F(LobbyCommandsTest, WhispersFindTheReceiverBySerialOrNicknameAndFillInTheSender) {
    int16_t from = w_.arrive("sender", 1, "보내는이");
    int16_t to = w_.arrive("receiver", 2, "받는이");
    int16_t namesake = w_.arrive("namesake", 3, "받는이");
    // By nickname: the lowest serial of that nickname.
    ASSERT_TRUE(w_.run(SendWhisper(from, whisperTo("받는이", -1, "시발 비밀"))).ok);
    MsgWhisper got;
    ASSERT_TRUE(w_.out.only(to, got));
    EXPECT_EQ(got.senderId.view(), "sender");
    EXPECT_EQ(got.senderNickname.text().view(), "보내는이");
    EXPECT_EQ(got.receiverSerial, to);
    EXPECT_EQ(got.text.view(), "** 비밀");
    // By serial, when that user has the nickname typed.
    ASSERT_TRUE(w_.run(SendWhisper(from, whisperTo("받는이", namesake))).ok);
    EXPECT_EQ(w_.out.to<MsgWhisper>(namesake).size(), 1u);
    // A serial whose user has another nickname falls back on the nickname.
    ASSERT_TRUE(w_.run(SendWhisper(from, whisperTo("받는이", from))).ok);
    EXPECT_EQ(w_.out.to<MsgWhisper>(to).size(), 2u);
    EXPECT_TRUE(w_.out.to<MsgWhisper>(from).empty());
}

TEST_F(LobbyCommandsTest, RefusedWhispersAreToldToTheSenderAndReachNobody) {
    int16_t from = w_.arrive("sender");
    int16_t refuser = w_.arrive("refuser", 1, "거부왕");
    w_.user(refuser).whispersRefused = true;
    int16_t choosing = w_.arrive("choosing");
    ASSERT_TRUE(w_.run(LeaveChannel(choosing)).ok);  // on the channel screen
    int16_t moving = w_.arrive("moving");
    w_.user(moving).moving = true;  // between two servers
    w_.user(moving).peerId = -1;

    struct Case {
        const char* nickname;
        int32_t reason;
        const char* line;
    } cases[] = {
        {"nobody", kChatNotOnline, "[nobody]님은 현재 접속중이 아닙니다."},
        {"moving", kChatNotOnline, "[moving]님은 현재 접속중이 아닙니다."},
        {"choosing", kChatElsewhere, "[choosing]님은 지금 귓말을 받을 수 없는 곳에 있습니다."},
        {"거부왕", kChatRefusing, "[거부왕]님은 <귓말 거부>중입니다."},
    };
    for (const Case& c : cases) {
        w_.out.sent.clear();
        w_.clock.advance(milliseconds(2000));  // well inside the rate limit
        EXPECT_EQ(w_.run(SendWhisper(from, whisperTo(c.nickname))).reason, c.reason) << c.nickname;
        EXPECT_EQ(lines(from), std::vector<std::string>{c.line}) << c.nickname;
        EXPECT_EQ(w_.out.recipients(MsgWhisper::kSignal).size(), 0u) << c.nickname;
    }
    // An empty whisper is dropped without a word.
    w_.out.sent.clear();
    EXPECT_EQ(w_.run(SendWhisper(from, whisperTo("거부왕", -1, ""))).reason, kChatNotInLobby);
    EXPECT_TRUE(w_.out.sent.empty());
}

TEST_F(LobbyCommandsTest, FindUserTellsWhereAUserIs) {
    int16_t me = w_.arrive("me");
    int16_t host = w_.arrive("host", 2, "방장님");
    ASSERT_TRUE(w_.run(CreateRoom(host, openRoom())).ok);
    int16_t choosing = w_.arrive("choosing");
    ASSERT_TRUE(w_.run(LeaveChannel(choosing)).ok);

    auto find = [&](const char* id) {
        w_.out.sent.clear();
        w_.run(FindUser(me, id));
        MsgFindUserResult r;
        EXPECT_TRUE(w_.out.only(me, r)) << id;
        return r.location;
    };
    UserLocation inRoom = find("host");
    EXPECT_EQ(inRoom.userId.view(), "host");
    EXPECT_EQ(inRoom.nickname.text().view(), "방장님");
    EXPECT_EQ(inRoom.channelState, 0);
    EXPECT_EQ(inRoom.channelName.text().view(), "자유-2");
    EXPECT_EQ(inRoom.place, 3);
    EXPECT_EQ(inRoom.room, 1);
    UserLocation noChannel = find("choosing");
    EXPECT_EQ(noChannel.channelState, -1);
    EXPECT_TRUE(noChannel.channelName.empty());
    EXPECT_TRUE(find("nobody").userId.empty());
    EXPECT_TRUE(find("").userId.empty());
}

TEST_F(LobbyCommandsTest, RecordAndCharacterChangesAreToldToWhoNeedsThem) {
    int16_t me = w_.arrive("me");
    int16_t watcher = w_.arrive("watcher");
    news(watcher);
    ASSERT_TRUE(w_.run(ChangeRecord(me, 3, 4, 1500)).ok);
    MsgMyRecord record;
    ASSERT_TRUE(w_.out.only(me, record));
    EXPECT_EQ(record.wins, 3);
    EXPECT_EQ(record.losses, 4);
    EXPECT_EQ(record.points, 1500);
    EXPECT_EQ(news(watcher), std::vector<int16_t>{kUpdate});
    EXPECT_EQ(w_.out.to<MsgUserUpdate>(watcher).back().user.points, 1500);

    ASSERT_TRUE(w_.run(ChangeCharacter(me, 72)).ok);
    EXPECT_EQ(w_.run(ChangeCharacter(me, 73)).reason, ChangeCharacter::kNoSuchCharacter);
    EXPECT_EQ(w_.run(ChangeCharacter(me, -1)).reason, ChangeCharacter::kNoSuchCharacter);
    std::vector<MsgCharacterChanged> changed = w_.out.to<MsgCharacterChanged>(me);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].character, 72);
    EXPECT_EQ(w_.user(me).info.character, 72);
    EXPECT_EQ(news(watcher), std::vector<int16_t>{});
}

TEST(ChatFilterTest, CoversListedWordsOneStarPerCharacter) {
    struct Case {
        const char* line;
        const char* filtered;
    } cases[] = {
        {"안녕하세요", "안녕하세요"},
        {"", ""},
        {"씨발", "**"},
        {"아 시발시발 진짜", "아 **** 진짜"},
        {"ShIt happens", "**** happens"},
        {"what the fuc", "what the fuc"},  // a word cut short is not the word
        {"병신같은 게임", "**같은 게임"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChatFilter::standard().apply(c.line), c.filtered) << c.line;
}

}  // namespace
}  // namespace zembla::test
