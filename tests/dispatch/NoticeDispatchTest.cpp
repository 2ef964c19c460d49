// Server notices, the news pane and the events with their counters.
#include "DispatchFixture.h"

namespace zembla::test {
namespace {

using Strings = std::vector<std::string>;

// Builds a MsgNotice from its four fields. A colourFlag of zero leaves the pane's own red
// (255,0,0), while a flag of 1 makes the pane use colour, read as 0xBBGGRR.
MsgNotice notice(int32_t kind, std::string_view text, int32_t colourFlag = 0, int32_t colour = 0) {
    MsgNotice m;
    m.kind = kind;
    m.text = text;
    m.colourFlag = colourFlag;
    m.colour = colour;
    return m;
}

// Each case starts from a fresh call list, so it compares only the lines its own notice produced.
// The report log gets every line; the lobby or room pane also gets it, but the channel screen and
// log-in do not. Kind 0 adds the "[서버 알림] " prefix and kind 2 does not. Colour 0x00803010 splits
// into red 0x10=16, green 0x30=48 and blue 0x80=128. The 8-byte "cut\0here" shows only "cut",
// because the text ends at its first zero byte.
TEST_F(DispatchTest, NoticeLinesGoToThePaneOfTheScreenAndAlwaysToTheReportLog) {
    struct Case {
        Stage stage;
        MsgNotice message;
        Strings calls;
    };
    const Case cases[] = {
        {Stage::ChannelScreen, notice(0, "점검 안내"), {"reportLog:[서버 알림] 점검 안내\n"}},
        {Stage::LoggingIn, notice(2, "x"), {"reportLog:x\n"}},
        {Stage::Lobby,
         notice(0, "점검 안내"),
         {"lobbyChat(255,0,0):[서버 알림] 점검 안내\n", "reportLog:[서버 알림] 점검 안내\n"}},
        {Stage::GameRoom,
         notice(2, "그대로", 1, 0x00803010),  // 0xBBGGRR
         {"roomChat(16,48,128):그대로\n", "reportLog:그대로\n"}},
        {Stage::Lobby, notice(0, "", 1, 0), {"lobbyChat(0,0,0):[서버 알림] \n", "reportLog:[서버 알림] \n"}},
        {Stage::Lobby,
         notice(2, std::string_view("cut\0here", 8)),
         {"lobbyChat(255,0,0):cut\n", "reportLog:cut\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls.front());
        stand(c.stage);
        // stand() may itself record host calls, so they are cleared before delivery.
        host.calls.clear();
        deliverGame(c.message);
        EXPECT_EQ(host.calls, c.calls);
    }
}

// duringModal runs while the first box is open. The kind-3 notice delivered there is dropped, but
// kind 10 still opens the notice dialog. The later kind 3 gets its own box once the first has
// closed, and kinds 4 and -1 show nothing.
TEST_F(DispatchTest, NoticeBoxesOneAtATimeAndTheNoticeDialog) {
    stand(Stage::Lobby);
    host.duringModal = [&] {
        deliverGame(notice(3, "두 번째"));    // dropped while the first is open
        deliverGame(notice(10, "대화상자"));  // the dialog is not a notice box
    };
    deliverGame(notice(1, "첫 번째"));
    deliverGame(notice(3, "세 번째"));
    deliverGame(notice(4, "무시"));
    deliverGame(notice(-1, "무시"));
    EXPECT_EQ(host.calls, (Strings{"messageBox:첫 번째", "noticeDialog:대화상자", "messageBox:세 번째"}));
}

// The news pane is always cleared, written in (82,21,145) and scrolled to the top. Only a
// non-empty text also opens the whatsNew dialog; an empty one still writes a bare news line.
TEST_F(DispatchTest, WhatsNewFillsTheNewsPaneAndShowsTheDialogWhenNotEmpty) {
    MsgWhatsNew m;
    m.text = "새 소식";
    deliverGame(m);
    EXPECT_EQ(host.calls, (Strings{"clearNews", "news(82,21,145):새 소식", "newsTop", "whatsNew:새 소식"}));

    host.calls.clear();
    deliverGame(MsgWhatsNew{});
    EXPECT_EQ(host.calls, (Strings{"clearNews", "news(82,21,145)", "newsTop"}));
}

MsgEvent event(int16_t kind, std::string_view text = {}, int32_t colour = 0) {
    MsgEvent m;
    m.kind = kind;
    m.text = text;
    m.colour = colour;
    return m;
}

// Kind 1 only prints its text, with 0x0000FF read as red (255,0,0), and leaves eventRunning at 0.
// Kinds 2 to 4 start the event and record their kind, and only 2 and 4 open the dialog. Kinds 5,
// 0, 7 and -2 change nothing. Kind 6 ends the event and zeroes the marker without any host call.
TEST_F(DispatchTest, EventKindsStartAndEndTheEvent) {
    stand(Stage::Lobby);
    deliverGame(event(1, "이벤트 시작", 0x0000FF));
    EXPECT_EQ(host.calls, (Strings{"lobbyChat(255,0,0):이벤트 시작\n", "reportLog:이벤트 시작\n"}));
    EXPECT_EQ(state.eventRunning, 0);

    struct Case {
        int16_t kind;
        bool dialog;
    };
    for (const Case c : {Case{2, true}, Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE(c.kind);
        // eventRunning is reset to 0 so that each kind must set it again on its own.
        state.eventRunning = 0;
        host.calls.clear();
        deliverGame(event(c.kind));
        EXPECT_EQ(state.eventRunning, 1);
        EXPECT_EQ(state.eventKind, c.kind);
        EXPECT_EQ(host.calls, c.dialog ? Strings{"eventDialog"} : Strings{});
    }

    host.calls.clear();
    state.eventMarker = 5;
    for (int16_t kind : {5, 0, 7, -2}) deliverGame(event(kind));
    EXPECT_EQ(state.eventRunning, 1);
    EXPECT_EQ(state.eventKind, 4);
    EXPECT_EQ(state.eventMarker, 5);
    deliverGame(event(6));
    EXPECT_EQ(state.eventRunning, 0);
    EXPECT_EQ(state.eventMarker, 0);
    EXPECT_TRUE(host.calls.empty());
}

// EventPoints sets counter A and EventState sets the marker. EventReset makes no host call and, as
// the last check shows, keeps the marker. PointGained copies all three counters, even a negative
// C, writes the fixed room line in (234,234,234) and then calls pointGained.
TEST_F(DispatchTest, EventCountersMarkerAndPointGained) {
    stand(Stage::GameRoom);
    MsgEventPoints points;
    points.counterA = 40;
    deliverGame(points);
    EXPECT_EQ(state.eventCounterA, 40);
    MsgEventState marker;
    marker.marker = 3;
    deliverGame(marker);
    EXPECT_EQ(state.eventMarker, 3);
    deliverGame(MsgEventReset{});
    EXPECT_TRUE(host.calls.empty());

    MsgEventPointGained gained;
    gained.counterA = 41;
    gained.counterB = 7;
    gained.counterC = -1;
    deliverGame(gained);
    EXPECT_EQ(state.eventCounterA, 41);
    EXPECT_EQ(state.eventCounterB, 7);
    EXPECT_EQ(state.eventCounterC, -1);
    EXPECT_EQ(host.calls, (Strings{"roomChat(234,234,234):1포인트를 획득 하셨습니다.\n", "pointGained"}));
    EXPECT_EQ(state.eventMarker, 3);
}

}  // namespace
}  // namespace zembla::test
