// Channel changes, channel entry, the channel list and the user search.
#include "DispatchFixture.h"

namespace zembla::test {
namespace {

using Strings = std::vector<std::string>;

// Non-zero bytes sit in the head, the serial and the tail of the ticket. If the ticket were only
// partly copied, the memcmp checks would fail.
MsgChannelMove channelMove() {
    MsgChannelMove m;
    m.host = "10.0.0.7";
    m.port = 7100;
    m.ticket.head.bytes[0] = 0x11;
    m.ticket.serial = 4321;
    m.ticket.tail.bytes[5] = 0xEE;
    return m;
}

TEST_F(DispatchTest, ChannelMoveConnectsTheNewServerClosesTheOldAndKeepsTheTicket) {
    stand(Stage::ChannelScreen);
    // connect() hands back 2, which must become the new game slot while the old slot 1 is closed.
    sink.nextSlot = 2;
    const MsgChannelMove move = channelMove();
    deliverGame(move);
    // The new server is connected before the old one is closed.
    EXPECT_EQ(sink.calls, (Strings{"connect:10.0.0.7:7100", "close:1"}));
    EXPECT_EQ(state.gameSlot, 2);
    EXPECT_EQ(state.serverAddress, "10.0.0.7");
    EXPECT_EQ(state.serverPort, 7100);
    EXPECT_EQ(state.channelMovePending, 1);
    EXPECT_EQ(state.requestPending, 1);
    // The ticket's serial also becomes the local user's serial.
    EXPECT_EQ(state.localUser.serial, 4321);
    EXPECT_EQ(std::memcmp(&state.channelTicket, &move.ticket, sizeof move.ticket), 0);
    EXPECT_EQ(state.connectionState, ConnectionState::ChannelScreen);
    // The move itself shows nothing. Only the sink is used.
    EXPECT_TRUE(host.calls.empty());

    // The new server's greeting completes the move with the same ticket.
    MsgHello hello;
    hello.version = 182;
    // The greeting on the new slot 2 is what sends the channel entry. It is read back from the
    // single message sent.
    deliver(2, hello);
    ASSERT_EQ(sink.sent.size(), 1u);
    MsgChannelEnter enter;
    ASSERT_TRUE(sink.sent[0].read(enter));
    EXPECT_EQ(sink.sent[0].slot, 2);
    EXPECT_EQ(std::memcmp(&enter.ticket, &move.ticket, sizeof move.ticket), 0);
    EXPECT_EQ(state.channelMovePending, 0);
}

// Two drops: one at the wrong stage, and one at the right stage but on the master slot rather than
// the game slot.
TEST_F(DispatchTest, ChannelMoveOutsideTheChannelScreenOrFromAnotherSlotIsDropped) {
    stand(Stage::Lobby);
    deliverGame(channelMove());
    stand(Stage::ChannelScreen);
    deliver(kMasterSlot, channelMove());
    // nothingHappened covers both the host and the sink, so neither the move nor a greeting was
    // acted on.
    EXPECT_TRUE(nothingHappened());
    EXPECT_EQ(state.channelMovePending, 0);
}

TEST_F(DispatchTest, AChannelServerThatCannotEvenBeConnectedEndsTheClient) {
    stand(Stage::ChannelScreen);
    // A negative slot from connect() stands for a failed connection.
    sink.nextSlot = -1;
    deliverGame(channelMove());
    EXPECT_EQ(sink.calls, (Strings{"connect:10.0.0.7:7100", "close:1"}));
    // The old slot is still closed. Then the error box, noConfirmation and the close path run, and
    // the state falls back to MasterOnly with both pending flags cleared.
    EXPECT_EQ(host.calls, (Strings{"messageBox:채널 이동에 실패하였습니다", "noConfirmation", "closePath"}));
    EXPECT_EQ(state.connectionState, ConnectionState::MasterOnly);
    EXPECT_EQ(state.channelMovePending, 0);
    EXPECT_EQ(state.requestPending, 0);
}

// Group 3 and channel 12 are fixed here, so the success test can check that both are copied.
MsgChannelEnterResult enterResult(int32_t result) {
    MsgChannelEnterResult m;
    m.result = result;
    m.group = 3;
    m.channel = 12;
    m.channelName = "고수-12";
    return m;
}

// -100 and -32768 are both below -99, the lowest code handled. They leave the pending flag set and
// touch neither the host nor the sink.
TEST_F(DispatchTest, ChannelEnterResultBelowMinus99ChangesNothing) {
    stand(Stage::ChannelScreen);
    state.requestPending = 1;
    deliverGame(enterResult(-100));
    deliverGame(enterResult(-32768));
    EXPECT_EQ(state.requestPending, 1);
    EXPECT_TRUE(nothingHappened());
}

TEST_F(DispatchTest, ChannelEnterRefusalsShowTheirTextAndStayOnTheChannelScreen) {
    // -6 and -99 have no text of their own and share the generic refusal. -99 is the lowest code
    // that is still answered.
    const std::pair<int32_t, const char*> cases[] = {
        {-5, "점검중인 채널이므로 입장할 수 없습니다."},
        {-4, "입장 가능한 등급이 아닙니다"},
        {-3, "요청한 채널 번호가 올바르지 않습니다."},
        {-2, "잘못된 사용자 정보로 인하여 채널에 입장할 수 없습니다."},
        {-1, "요청한 채널은 최대 수용인원을 초과하였습니다."},
        {-6, "채널에 입장할 수 없습니다."},
        {-99, "채널에 입장할 수 없습니다."},
    };
    for (const auto& [result, text] : cases) {
        SCOPED_TRACE(result);
        // Every case stands afresh and clears the log, so the check covers only this case's calls.
        stand(Stage::ChannelScreen);
        state.requestPending = 1;
        host.calls.clear();
        deliverGame(enterResult(result));
        EXPECT_EQ(host.calls, (Strings{"closeConnecting", std::string("messageBox:") + text}));
        EXPECT_EQ(state.requestPending, 0);
        EXPECT_EQ(state.connectionState, ConnectionState::ChannelScreen);
        EXPECT_TRUE(state.channelName.empty());
    }
}

TEST_F(DispatchTest, OnlyOneChannelRefusalBoxAtATime) {
    stand(Stage::ChannelScreen);
    // This runs inside the first message box, through RecordingHost::modal(). The -1 then only
    // records closeConnecting and opens no second box.
    host.duringModal = [&] {
        deliverGame(enterResult(-1));  // while the first box is open: dropped
    };
    deliverGame(enterResult(-4));
    deliverGame(enterResult(-3));  // the first box is closed again
    // The sequence is: closeConnecting and the -4 box, then the nested closeConnecting with no
    // box, then closeConnecting and the -3 box once the first box has returned.
    EXPECT_EQ(host.calls,
              (Strings{"closeConnecting", "messageBox:입장 가능한 등급이 아닙니다", "closeConnecting",
                       "closeConnecting", "messageBox:요청한 채널 번호가 올바르지 않습니다."}));
}

TEST_F(DispatchTest, ChannelEnteredTakesTheChannelAndEntersTheLobby) {
    stand(Stage::ChannelScreen);
    state.requestPending = 1;
    deliverGame(enterResult(0));
    // The state check below depends on RecordingHost's enterLobbyAfterLogin, which moves the state
    // to Lobby the way the shell does.
    EXPECT_EQ(host.calls, (Strings{"closeConnecting", "enterLobby"}));
    EXPECT_EQ(state.requestPending, 0);
    EXPECT_EQ(state.channelGroupId, 3);
    EXPECT_EQ(state.channelNumber, 12);
    EXPECT_EQ(state.channelName, "고수-12");
    EXPECT_EQ(state.connectionState, ConnectionState::Lobby);
}

TEST_F(DispatchTest, ChannelListLabelsEachChannelWithItsGroup) {
    stand(Stage::ChannelScreen);
    state.requestPending = 1;
    ChannelGroup groups[2];
    groups[0].groupId = 1;
    groups[0].name.set("초보");
    groups[1].groupId = 2;
    groups[1].name.set("고수");
    ChannelEntry channels[4];
    channels[0] = {2, 1, {}};
    channels[1] = {1, 3, {}};
    // Each entry is group id, channel number and data, so the first one is labelled with group 2's
    // name and "-1".
    channels[2] = {9, 4, {}};  // no such group: empty label
    channels[3] = {2, -2, {}};
    channels[0].data.bytes[7] = 0x42;
    MsgChannelList m;
    m.groups = RecordList<ChannelGroup>(groups);
    m.channels = RecordList<ChannelEntry>(channels);
    deliverGame(m);

    EXPECT_EQ(host.calls,
              (Strings{"enableRefresh", "clearChannels", "addChannel:고수-1", "addChannel:초보-3",
                       "addChannel", "addChannel:고수--2", "finishChannels", "closeDownloading"}));
    ASSERT_EQ(host.channels.size(), 4u);
    EXPECT_EQ(host.channels[0].first.data.bytes[7], 0x42);  // the entry goes whole to the list
    EXPECT_EQ(host.channels[2].second, "");
    EXPECT_EQ(state.requestPending, 0);
}

TEST_F(DispatchTest, EmptyChannelListStillFinishes) {
    // No stand() call is needed. An empty list still runs the whole sequence with no addChannel.
    deliverGame(MsgChannelList{});
    EXPECT_EQ(host.calls, (Strings{"enableRefresh", "clearChannels", "finishChannels", "closeDownloading"}));
}

TEST_F(DispatchTest, FindUserResultTexts) {
    PartnerSite partner;
    partner.siteCode = 30;
    // The tag is the same as the nickname prefix, and the results show the nickname without the
    // "#ab_" part.
    partner.tag = "#ab_";
    partner.prefix = "#ab_";
    state.partnerSites.push_back(partner);

    struct Case {
        const char* userId;
        int16_t channelState;
        int16_t place;
        const char* text;
    };
    // An empty user id gives the not-connected text. Place 0, or channel state -1, gives the
    // channel-selection text. Places 1, 2 and 3 give the lobby, the shop and room 15. Any other
    // place names only the channel.
    const Case cases[] = {
        {"", 1, 1, "현재 서버에 접속하지 않았거나 존재하지 않는 사용자입니다."},
        {"finder", 0, 0, "[탐정#1]님은 서버에 접속하였으며 채널 선택중입니다."},
        {"finder", -1, 1, "[탐정#1]님은 서버에 접속하였으며 채널 선택중입니다."},
        {"finder", 0, 1, "[탐정#1]님은 [초보-2]의 대기실에 있습니다."},
        {"finder", 0, 2, "[탐정#1]님은 [초보-2]의 상점에 있습니다."},
        {"finder", 0, 3, "[탐정#1]님은 [초보-2]의 [15번방]에 있습니다."},
        {"finder", 0, 4, "[탐정#1]님은 [초보-2]에 있습니다."},
        {"finder", 0, -3, "[탐정#1]님은 [초보-2]에 있습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        host.calls.clear();
        MsgFindUserResult m;
        m.location.userId.set(c.userId);
        m.location.nickname.set("#ab_탐정#1");
        m.location.channelState = c.channelState;
        m.location.channelName.set("초보-2");
        m.location.place = c.place;
        m.location.room = 15;
        deliverGame(m);
        EXPECT_EQ(host.calls, (Strings{"enableSearch", std::string("findResult:") + c.text}));
    }
}

}  // namespace
}  // namespace zembla::test
