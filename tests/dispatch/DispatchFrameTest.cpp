// The dispatcher's frame: the route of each signal, the slot checks, the
// unscrambling check, and bodies too short for their fields, which must all
// leave the client as it was.
#include "DispatchFixture.h"

namespace zembla::test {
namespace {

// One message of every handled signal that acts when whole, with the slot and
// the stage in which it acts.
struct Sample {
    std::string name;
    // The signal written into the message header when the sample is delivered.
    int16_t signal;
    // The slot the sample is delivered on: kMasterSlot for master-server messages, kGameSlot for
    // the rest.
    int slot;
    Stage stage;
    // The whole unscrambled message, header included, as plainMessage builds it; each test
    // scrambles or truncates its own copy of these bytes.
    std::vector<uint8_t> plain;
    // True where the handler also checks which slot the message came on.
    // AFailedCheckOrAnotherSlotDropsTheMessage then delivers it on two other slots and expects no
    // change.
    bool slotChecked;
};

// Name and signal come from M's own constants, so a sample's header signal always matches the
// record type that plainMessage serialises.
template <class M>
Sample sample(int slot, Stage stage, const M& m, bool slotChecked = false) {
    return {M::kName, M::kSignal, slot, stage, plainMessage(m), slotChecked};
}

// The three loop tests below all run over this list. A message added here is then covered by the
// whole-delivery, truncation and check tests alike, each in the stage given next to it.
std::vector<Sample> samples() {
    constexpr int master = DispatchTest::kMasterSlot;
    constexpr int game = DispatchTest::kGameSlot;
    std::vector<Sample> all;
    MsgMasterHello masterHello;
    masterHello.version = 182;
    all.push_back(sample(master, Stage::MasterOnly, masterHello, true));
    MsgMasterRefuse refuse;
    refuse.text = "거부";
    all.push_back(sample(master, Stage::MasterOnly, refuse, true));
    MsgMasterAssign assign;
    assign.assignment.host.set("10.0.0.3");
    assign.assignment.port = 7003;
    all.push_back(sample(master, Stage::MasterOnly, assign, true));
    MsgHello hello;
    hello.version = 182;
    all.push_back(sample(game, Stage::LoggingIn, hello, true));
    MsgRedirect redirect;
    redirect.host = "10.0.0.4";
    redirect.port = 7004;
    all.push_back(sample(game, Stage::LoggingIn, redirect, true));
    MsgSiteConfig site;
    site.config.gameCode = 5;
    all.push_back(sample(game, Stage::LoggingIn, site));
    MsgLoginOk ok;
    ok.me.userId.set("who");
    ok.channelName = "a-1";
    all.push_back(sample(game, Stage::LoggingIn, ok));
    MsgLoginRefused refused;
    refused.text = "거부";
    all.push_back(sample(game, Stage::LoggingIn, refused));
    MsgChannelMove move;
    move.host = "10.0.0.5";
    move.port = 7005;
    all.push_back(sample(game, Stage::ChannelScreen, move, true));
    MsgChannelEnterResult entered;
    all.push_back(sample(game, Stage::ChannelScreen, entered));
    // One group and one channel, so the list body carries records of both kinds rather than two
    // empty lists.
    ChannelGroup group{1, 0, {}};
    ChannelEntry channel{1, 2, {}};
    MsgChannelList list;
    list.groups = RecordList<ChannelGroup>(std::span(&group, 1));
    list.channels = RecordList<ChannelEntry>(std::span(&channel, 1));
    all.push_back(sample(game, Stage::ChannelScreen, list));
    MsgFindUserResult found;
    all.push_back(sample(game, Stage::ChannelScreen, found));
    MsgNotice notice;
    notice.kind = 1;
    notice.text = "공지";
    all.push_back(sample(game, Stage::Lobby, notice));
    MsgWhatsNew news;
    news.text = "소식";
    all.push_back(sample(game, Stage::ChannelScreen, news));
    MsgEvent event;
    event.kind = 2;
    event.text = "이벤트";
    all.push_back(sample(game, Stage::Lobby, event));
    MsgEventPoints points;
    points.counterA = 9;
    all.push_back(sample(game, Stage::GameRoom, points));
    MsgEventPointGained gained;
    gained.counterC = 9;
    all.push_back(sample(game, Stage::GameRoom, gained));
    MsgEventState marker;
    marker.marker = 9;
    all.push_back(sample(game, Stage::GameRoom, marker));
    return all;
}

class DispatchFrame : public DispatchTest {
  protected:
    // The values any handler of this folder may change.
    std::vector<std::string> snapshot() const {
        const SessionState& s = state;
        std::vector<std::string> v;
        // Every integer field is widened to int64 and written as decimal text. The whole
        // observable state then compares as one vector of strings, and gtest prints which entry
        // differs.
        for (int64_t n :
             {static_cast<int64_t>(s.connectionState), int64_t{s.masterSlot}, int64_t{s.gameSlot},
              int64_t{s.requestPending}, int64_t{s.channelMovePending}, int64_t{s.loginBusy},
              int64_t{s.channelGroupId}, int64_t{s.channelNumber}, int64_t{s.gameCode},
              int64_t{s.eventRunning}, int64_t{s.eventKind}, int64_t{s.eventMarker}, int64_t{s.eventCounterA},
              int64_t{s.eventCounterB}, int64_t{s.eventCounterC}, s.clockOffset, s.localTimeAtSync,
              int64_t{s.serverPort}, int64_t{s.localUser.serial}})
            v.push_back(std::to_string(n));
        for (const std::string* t : {&s.serverAddress, &s.channelName, &s.accountNumber, &s.channelPage})
            v.push_back(*t);
        v.emplace_back(s.localUser.userId.view());
        // The host's and sink's recorded calls are appended too. A handler that only calls out,
        // without touching state, still changes the snapshot. sink.sent is not part of it.
        v.insert(v.end(), host.calls.begin(), host.calls.end());
        v.insert(v.end(), sink.calls.begin(), sink.calls.end());
        return v;
    }

    // Each delivery in the loops starts from this. It clears state and all three fake records,
    // then stand puts the client in the stage under test, so one delivery cannot leak into the
    // next.
    void reset(Stage stage) {
        state = SessionState{};
        host.calls.clear();
        sink.calls.clear();
        sink.sent.clear();
        stand(stage);
    }
};

// Every sample goes in twice, scrambled and as plain bytes, and both deliveries must act.
TEST_F(DispatchFrame, EveryHandledSignalActsWhenWholeSealedOrPlain) {
    for (const Sample& s : samples()) {
        SCOPED_TRACE(s.name);
        for (bool seal : {true, false}) {
            reset(s.stage);
            const auto before = snapshot();
            deliverBytes(s.slot, s.signal, seal ? scrambled(s.plain) : s.plain);
            // Any difference counts: a state field, a host call or a sink call.
            EXPECT_NE(snapshot(), before);
        }
    }
}

// The body is cut to every length from 0 to one byte short of whole. A 12-byte body is tried at 0
// through 11 bytes, each attempt from a fresh reset.
TEST_F(DispatchFrame, ABodyTooShortForItsFieldsChangesNothing) {
    for (const Sample& s : samples()) {
        SCOPED_TRACE(s.name);
        // plain includes the header, so the body is its size less kHeaderSize.
        const size_t body = s.plain.size() - kHeaderSize;
        for (size_t n = 0; n < body; ++n) {
            reset(s.stage);
            const auto before = snapshot();
            deliverBytes(s.slot, s.signal, scrambled(truncated(s.plain, n)));
            // ASSERT stops at the first length that changes anything, so one broken handler
            // reports once rather than for every shorter cut.
            ASSERT_EQ(snapshot(), before) << "body cut to " << n << " of " << body;
        }
    }
}

// One flipped bit must defeat the unscrambling check. Slot-checked samples are also sent intact on
// slots that are neither the master's nor the game's.
TEST_F(DispatchFrame, AFailedCheckOrAnotherSlotDropsTheMessage) {
    for (const Sample& s : samples()) {
        SCOPED_TRACE(s.name);
        reset(s.stage);
        const auto before = snapshot();
        std::vector<uint8_t> sealed = scrambled(s.plain);
        sealed.back() ^= 0x01;  // one body bit changed on the way
        deliverBytes(s.slot, s.signal, sealed);
        EXPECT_EQ(snapshot(), before);
        if (s.slotChecked) {
            // Slot 7 and slot -1 are both outside the two slots the samples use, and the intact
            // scrambled message must still be dropped there.
            deliverBytes(7, s.signal, scrambled(s.plain));
            deliverBytes(-1, s.signal, scrambled(s.plain));
            EXPECT_EQ(snapshot(), before);
        }
    }
}

TEST_F(DispatchFrame, LyingCountsGarbageAndUnknownSignalsAreDropped) {
    reset(Stage::ChannelScreen);
    const auto before = snapshot();
    // A channel list that announces more records than its body holds.
    ChannelGroup group{1, 0, {}};
    MsgChannelList list;
    list.groups = RecordList<ChannelGroup>(std::span(&group, 1));
    std::vector<uint8_t> lying = plainMessage(list);
    // Written over the four bytes at body offset 4, which the test treats as the channel count.
    // The buffer is otherwise the honest one-group list, so only this field lies.
    const int32_t manyChannels = 0x10000000;
    std::memcpy(lying.data() + kHeaderSize + 4, &manyChannels, sizeof manyChannels);
    deliverBytes(kGameSlot, MsgChannelList::kSignal, scrambled(lying));
    // The same buffer again with that count set to -1. Both the huge and the negative count must
    // be refused.
    const int32_t negative = -1;
    std::memcpy(lying.data() + kHeaderSize + 4, &negative, sizeof negative);
    deliverBytes(kGameSlot, MsgChannelList::kSignal, scrambled(lying));
    // A notice whose text length runs past the body.
    MsgNotice notice;
    notice.kind = 1;
    notice.text = "abc";
    std::vector<uint8_t> longText = plainMessage(notice);
    // Overwrites two bytes at body offset 4, taken by the test as the notice's text length, to
    // claim 200 bytes where only "abc" follows.
    const int16_t tooLong = 200;
    std::memcpy(longText.data() + kHeaderSize + 4, &tooLong, sizeof tooLong);
    deliverBytes(kGameSlot, MsgNotice::kSignal, scrambled(longText));
    // A record whose signal disagrees with the header, an unknown signal,
    // a header alone and no record at all.
    deliverBytes(kGameSlot, MsgNotice::kSignal, scrambled(plainMessage(MsgWhatsNew{})));
    // Signal 999, which no sample uses, with its body cut to nothing.
    deliverBytes(kGameSlot, 999, scrambled(truncated(plainMessage(notice), 0)));
    // Ten raw 0x51 bytes that neither plainMessage built nor scrambled sealed.
    deliverBytes(kGameSlot, MsgEventState::kSignal, std::vector<uint8_t>(10, 0x51));
    // A direct dispatch with no record must return 1. Like every delivery above, it must leave the
    // snapshot as it was when the test began.
    EXPECT_EQ(dispatcher.dispatch(nullptr), 1);
    EXPECT_EQ(snapshot(), before);
}

// Three bytes follow the marker, and the header's body length is raised to 7 so they count as
// body. The handler must still read the marker, 4, and ignore the rest.
TEST_F(DispatchFrame, BytesAfterTheLastFieldAreLeftAlone) {
    reset(Stage::GameRoom);
    MsgEventState marker;
    marker.marker = 4;
    std::vector<uint8_t> bytes = plainMessage(marker);
    bytes.insert(bytes.end(), {1, 2, 3});
    const int32_t body = 7;
    // Rewrites bodyLength in place through offsetof, so the header agrees with the grown buffer
    // before it is scrambled.
    std::memcpy(bytes.data() + offsetof(MessageHeader, bodyLength), &body, sizeof body);
    deliverBytes(kGameSlot, MsgEventState::kSignal, scrambled(bytes));
    EXPECT_EQ(state.eventMarker, 4);
}

}  // namespace
}  // namespace zembla::test
