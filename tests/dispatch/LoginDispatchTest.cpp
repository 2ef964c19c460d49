// The master server's handshake, the greeting and log-in on the game server,
// redirects, the site configuration and the log-in's acceptance and refusal.
#include <cstdlib>
#include <ctime>

#include "DispatchFixture.h"
#include "model/items/ServerTime.h"

namespace zembla::test {
namespace {

using Strings = std::vector<std::string>;

// The exact texts the host must show when the master or the game server reports another version.
constexpr const char* kMasterVersionText = "마스터 서버와의 버전이 일치하지 않아 접속을 종료합니다.";
constexpr const char* kGameVersionText = "프로그램의 버전이 일치하지 않습니다. 최신 버전을 다운받으세요";

MsgMasterHello masterHello(int32_t version) {
    MsgMasterHello m;
    m.version = version;
    return m;
}
MsgHello hello(int32_t version) {
    MsgHello m;
    m.version = version;
    return m;
}

// ---- master server ----------------------------------------------------------

TEST_F(DispatchTest, MasterHelloInStateZeroSendsTheGroupOnTheMasterSlot) {
    // The group number goes into the master login, sent back on the master slot. The host is not
    // called.
    stand(Stage::MasterOnly);
    state.groupNumber = 17;
    deliver(kMasterSlot, masterHello(182));
    ASSERT_EQ(sink.sent.size(), 1u);
    MsgMasterLogin login;
    ASSERT_TRUE(sink.sent[0].read(login));
    EXPECT_EQ(sink.sent[0].slot, kMasterSlot);
    EXPECT_EQ(login.group, 17);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(DispatchTest, MasterHelloSendsNothingOnceAGameServerIsAssignedOrFromAnotherSlot) {
    // Once a game server is assigned, a master hello is ignored. In MasterOnly, a hello on the
    // game slot or on slot 7 is ignored as well.
    stand(Stage::LoggingIn);
    deliver(kMasterSlot, masterHello(182));
    stand(Stage::MasterOnly);
    deliver(kGameSlot, masterHello(182));
    deliver(7, masterHello(182));
    EXPECT_TRUE(nothingHappened());
}

TEST_F(DispatchTest, MasterHelloOfAnotherVersionLetsTheMasterGoAndEndsTheClient) {
    stand(Stage::MasterOnly);
    // 181 differs from the 182 the other tests accept. The sink drops slot 0, which close:0
    // elsewhere shows is the master's, before the box and the cancel.
    deliver(kMasterSlot, masterHello(181));
    EXPECT_EQ(sink.calls, Strings{"drop:0"});
    EXPECT_EQ(host.calls, (Strings{std::string("messageBox:") + kMasterVersionText, "cancelProgress"}));
}

TEST_F(DispatchTest, MasterRefuseShowsItsTextAndEndsWithoutAsking) {
    stand(Stage::MasterOnly);
    MsgMasterRefuse refuse;
    refuse.reason = 3;
    refuse.text = "점검 중입니다";
    deliver(kMasterSlot, refuse);
    // noConfirmation precedes the box, so ending the client does not ask the user first.
    EXPECT_EQ(host.calls, (Strings{"noConfirmation", "messageBox:점검 중입니다", "cancelProgress"}));

    host.calls.clear();
    deliver(kMasterSlot, MsgMasterRefuse{});  // no text: no box
    EXPECT_EQ(host.calls, (Strings{"noConfirmation", "cancelProgress"}));

    host.calls.clear();
    // After the master stage, a refusal from the master is ignored.
    stand(Stage::LoggingIn);
    deliver(kMasterSlot, refuse);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(DispatchTest, MasterAssignConnectsToTheGameServerAndKeepsTheAssignment) {
    stand(Stage::MasterOnly);
    MsgMasterAssign assign;
    assign.assignment.host.set("10.1.2.3");
    assign.assignment.port = 7001;
    assign.assignment.a = 11;
    assign.assignment.e = -5;
    // nextSlot is the slot the fake sink returns from connect. gameSlot becoming 3 shows the
    // handler keeps that returned slot.
    sink.nextSlot = 3;
    deliver(kMasterSlot, assign);
    EXPECT_EQ(sink.calls, Strings{"connect:10.1.2.3:7001"});
    EXPECT_EQ(state.serverAddress, "10.1.2.3");
    EXPECT_EQ(state.serverPort, 7001);
    EXPECT_EQ(state.gameSlot, 3);
    EXPECT_EQ(state.connectionState, ConnectionState::LoggingIn);
    EXPECT_EQ(state.assignment.a, 11);
    EXPECT_EQ(state.assignment.e, -5);

    sink.calls.clear();
    deliver(kMasterSlot, assign);  // state 1 now: a second one is ignored
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(DispatchTest, AnAssignedServerThatCannotEvenBeConnectedEndsTheClient) {
    stand(Stage::MasterOnly);
    // connect returning -1 is a failure. gameSlot keeps -1 and the client ends after the box.
    sink.nextSlot = -1;
    MsgMasterAssign assign;
    assign.assignment.host.set("no.such.host");
    assign.assignment.port = 70000;
    deliver(kMasterSlot, assign);
    EXPECT_EQ(state.gameSlot, -1);
    EXPECT_EQ(host.calls,
              (Strings{"messageBox:메인 서버와 접속이 실패하였습니다.\n다른 서버를 이용하여 주십시오.",
                       "cancelProgress"}));
}

// ---- game server greeting ------------------------------------------------------

TEST_F(DispatchTest, HelloWhileLoggingInSendsTheLogInWithCookiesAndAssignment) {
    stand(Stage::LoggingIn);
    state.authCookie = "AUTH=abc";
    state.dataCookie = "";
    state.cpCookie = "cp=1;x";
    state.siteCode = 30;
    state.assignment.a = 41;
    state.assignment.b = 42;
    state.assignment.c = 43;
    state.assignment.d = 44;
    state.assignment.e = 45;
    // The machine id is 37 characters. Only its first 32 go into the login and the rest is cut.
    features.login().setMachineId("0123456789abcdef0123456789abcdefEXTRA");
    deliverGame(hello(182));

    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(sink.sent[0].slot, kGameSlot);
    MsgLogin login;
    ASSERT_TRUE(sink.sent[0].read(login));
    const LoginInfo& info = login.info;
    // The reserved block must be all zero bytes.
    EXPECT_EQ(info.reserved, Opaque<32>{});
    EXPECT_TRUE(info.localAddress.sameBytes("127.0.0.9"));
    EXPECT_TRUE(info.hostAddress.sameBytes("192.0.2.10"));
    EXPECT_EQ(info.localPortPlus20000, 60001);
    EXPECT_EQ(info.siteCode, 30);
    EXPECT_EQ((std::vector<int>{info.a, info.b, info.c, info.d, info.e}),
              (std::vector<int>{41, 42, 43, 44, 45}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(info.machineId.bytes), 32),
              "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(login.authCookie.data), login.authCookie.size),
              "AUTH=abc");
    // An empty data cookie goes out with size 0 rather than being left out.
    EXPECT_EQ(login.dataCookie.size, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(login.cpCookie.data), login.cpCookie.size), "cp=1;x");
}

// Without a pending move the hello does nothing. With one, the ticket is sent unchanged and both
// pending flags are cleared.
TEST_F(DispatchTest, HelloOnTheChannelScreenEntersOnlyWhenAMoveIsPending) {
    stand(Stage::ChannelScreen);
    deliverGame(hello(182));
    EXPECT_TRUE(nothingHappened());

    state.channelMovePending = 1;
    state.requestPending = 1;
    state.channelTicket.serial = 321;
    // Nonzero bytes at both ends of the ticket, so the memcmp below proves the whole ticket was
    // copied.
    state.channelTicket.head.bytes[0] = 0x5A;
    state.channelTicket.tail.bytes[5] = 0xC3;
    deliverGame(hello(182));
    ASSERT_EQ(sink.sent.size(), 1u);
    MsgChannelEnter enter;
    ASSERT_TRUE(sink.sent[0].read(enter));
    EXPECT_EQ(std::memcmp(&enter.ticket, &state.channelTicket, sizeof enter.ticket), 0);
    EXPECT_EQ(state.channelMovePending, 0);
    EXPECT_EQ(state.requestPending, 0);
}

TEST_F(DispatchTest, HelloIsIgnoredWhenNegativeInTheLobbyOrFromTheMaster) {
    stand(Stage::LoggingIn);
    // -1 is ignored outright: no drop and no box follow, unlike the version mismatch below.
    deliverGame(hello(-1));
    deliver(kMasterSlot, hello(182));
    stand(Stage::Lobby);
    deliverGame(hello(182));
    EXPECT_TRUE(nothingHappened());
}

TEST_F(DispatchTest, HelloOfAnotherVersionLetsTheGameServerGoAndEndsTheClient) {
    // 0, 181 and 183 lie on both sides of 182. Each must drop slot 1, the game server's, and end
    // the client.
    for (int32_t version : {0, 181, 183}) {
        SCOPED_TRACE(version);
        stand(Stage::LoggingIn);
        host.calls.clear();
        sink.calls.clear();
        deliverGame(hello(version));
        EXPECT_EQ(sink.calls, Strings{"drop:1"});
        EXPECT_EQ(host.calls, (Strings{std::string("messageBox:") + kGameVersionText, "cancelProgress"}));
    }
}

// A result of 0 closes the current game slot, then connects to the message's address. The slot the
// sink returns becomes gameSlot.
TEST_F(DispatchTest, RedirectReconnectsToTheNewAddressOrTheSameOne) {
    stand(Stage::LoggingIn);
    state.serverAddress = "10.0.0.1";
    state.serverPort = 7000;
    MsgRedirect redirect;
    redirect.result = 0;
    redirect.host = "10.0.0.2";
    redirect.port = 7002;
    sink.nextSlot = 4;
    deliverGame(redirect);
    EXPECT_EQ(sink.calls, (Strings{"close:1", "connect:10.0.0.2:7002"}));
    EXPECT_EQ(state.gameSlot, 4);
    EXPECT_EQ(state.connectionState, ConnectionState::LoggingIn);

    sink.calls.clear();
    redirect.result = 1;  // no address: the same server again
    redirect.host = "10.9.9.9";
    sink.nextSlot = 6;
    // Delivered on slot 4 because the first redirect made it the game slot. The message's host is
    // ignored and the address from the first redirect is reused.
    deliver(4, redirect);
    EXPECT_EQ(sink.calls, (Strings{"close:4", "connect:10.0.0.2:7002"}));
    EXPECT_EQ(state.gameSlot, 6);

    sink.calls.clear();
    // In the lobby a redirect is ignored.
    stand(Stage::Lobby);
    deliverGame(redirect);
    EXPECT_TRUE(sink.calls.empty());
}

// ---- site configuration ----------------------------------------------------------

class UtcClock : public DispatchTest {
  protected:
    // Pins TZ to UTC so the conversion of the server's date gives a fixed second count. TearDown
    // restores the previous value, or its absence.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        savedTz_ = tz ? tz : "";
        // Kept separately because an unset TZ and an empty TZ are restored differently.
        hadTz_ = tz != nullptr;
        setenv("TZ", "UTC", 1);
        // tzset makes the C library read the changed TZ. Without it, the conversion could still
        // use the old zone.
        tzset();
    }
    void TearDown() override {
        if (hadTz_)
            setenv("TZ", savedTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::string savedTz_;
    bool hadTz_ = false;
};

TEST_F(UtcClock, SiteConfigKeepsTheAddressesAndTheServerClockOffset) {
    stand(Stage::LoggingIn);
    MsgSiteConfig m;
    m.config.gameCode = 99;
    m.config.serverTime = {2027, 1, 5, 15, 8, 30, 0, 500};  // 2027-01-15 08:30:00
    m.config.channelPage.set("http://portal/channel");
    m.config.roomBanner.set("http://portal/banner");
    m.config.profileBase.set("http://portal/profile?id=");
    m.config.startPageBase.set("http://portal/start");
    m.config.shopBase.set("http://portal/shop1");
    m.config.shopTab2Base.set("http://portal/shop2");
    m.config.cashCharge.set("http://portal/cash");
    const std::time_t serverTime = 1'800'001'800;  // 2027-01-15 08:30:00 UTC
    // The fake local clock runs 125 seconds ahead of the server time, so the stored offset is 125.
    host.clock = serverTime + 125;
    deliverGame(m);

    EXPECT_EQ(state.gameCode, 99);
    EXPECT_EQ(state.channelPage, "http://portal/channel");
    EXPECT_EQ(state.roomBanner, "http://portal/banner");
    EXPECT_EQ(state.profileBase, "http://portal/profile?id=");
    EXPECT_EQ(state.startPageBase, "http://portal/start");
    EXPECT_EQ(state.shopBase, "http://portal/shop1");
    EXPECT_EQ(state.shopTab2Base, "http://portal/shop2");
    EXPECT_EQ(state.cashCharge, "http://portal/cash");
    EXPECT_EQ(state.serverTimeAtSync, serverTime);
    EXPECT_EQ(state.localTimeAtSync, serverTime + 125);
    EXPECT_EQ(state.clockOffset, 125);
    // Storing the configuration makes no host call.
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(UtcClock, ADateThatIsNoDateGivesNoOffset) {
    // Each date has a field out of range: month 13 or 0, day 29 of February in a non-leap year,
    // day 31 of April, day 0, hour 24, minute 60, second 60, all zeros, a year before 1970, and
    // year 65535.
    const SystemTime invalid[] = {
        {2027, 13, 0, 1, 0, 0, 0, 0},  {2027, 0, 0, 1, 0, 0, 0, 0},  {2027, 2, 0, 29, 0, 0, 0, 0},
        {2027, 4, 0, 31, 0, 0, 0, 0},  {2027, 1, 0, 0, 0, 0, 0, 0},  {2027, 1, 0, 1, 24, 0, 0, 0},
        {2027, 1, 0, 1, 0, 60, 0, 0},  {2027, 1, 0, 1, 0, 0, 60, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
        {1969, 12, 0, 31, 0, 0, 0, 0}, {65535, 1, 0, 1, 0, 0, 0, 0},
    };
    for (const SystemTime& t : invalid) {
        SCOPED_TRACE(testing::Message() << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":"
                                        << t.minute << ":" << t.second);
        EXPECT_EQ(calendarTime(t), 0);
        // The offset is preset to 777 so that resetting it to 0 shows. The sync time then falls
        // back to the local clock.
        state.clockOffset = 777;
        MsgSiteConfig m;
        m.config.serverTime = t;
        deliverGame(m);
        EXPECT_EQ(state.clockOffset, 0);
        EXPECT_EQ(state.serverTimeAtSync, host.clock);
    }
    EXPECT_EQ(calendarTime({2028, 2, 0, 29, 23, 59, 59, 0}), 1835481599);  // a leap day
}

// ---- log-in accepted -----------------------------------------------------------------

MsgLoginOk loginOk(std::string_view channelName) {
    MsgLoginOk m;
    m.me.siteCode = 30;
    m.me.serial = 88;
    m.me.userId.set("tester01");
    m.me.points = 5000;
    m.accountNumber.set("123456789012345");
    m.group = 2;
    m.channel = 7;
    m.channelName = channelName;
    return m;
}

// The host calls are checked in exact order. startPageServer cuts the channel name before its
// hyphen, and the remainder is percent-encoded as the server parameter.
TEST_F(DispatchTest, LoginOkRunsTheThirteenStepsInOrder) {
    stand(Stage::LoggingIn);
    state.roomBanner = "http://portal/banner";
    state.profileBase = "http://portal/profile?id=";
    state.startPageBase = "http://portal/start";
    state.gameCode = 99;
    deliverGame(loginOk("신입-3"));

    EXPECT_EQ(host.calls, (Strings{
                              "closeProgress",
                              "hourlyTimer",
                              "placeWindow",
                              "showIntro",
                              "resetGame",
                              "enterLobby",
                              "settings:tester01",
                              "roomBanner:http://portal/banner",
                              "profileBase:http://portal/profile?id=",
                              "startPage:http://portal/start?user_id=tester01&server=%BD%C5%C0%D4&code=99"
                              "&groupcode=2&SiteCode=30&user_cn=123456789012345",
                              "closeIntro",
                          }));
    // The master slot is closed and forgotten.
    EXPECT_EQ(sink.calls, Strings{"close:0"});
    EXPECT_EQ(state.masterSlot, -1);
    EXPECT_EQ(state.connectionState, ConnectionState::Lobby);
    EXPECT_EQ(state.localUser.serial, 88);
    EXPECT_EQ(state.localUser.points, 5000);
    EXPECT_EQ(state.accountNumber, "123456789012345");
    EXPECT_EQ(state.channelGroupId, 2);
    EXPECT_EQ(state.channelNumber, 7);
    EXPECT_EQ(state.channelName, "신입-3");
    EXPECT_EQ(state.loginBusy, 0);
}

// With masterSlot -1 nothing is closed. With no banner, profile or start page base, those three
// calls are skipped.
TEST_F(DispatchTest, LoginOkWithoutAddressesOrMasterSkipsThoseSteps) {
    stand(Stage::LoggingIn);
    state.masterSlot = -1;
    deliverGame(loginOk("a-1"));
    EXPECT_EQ(host.calls, (Strings{"closeProgress", "hourlyTimer", "placeWindow", "showIntro", "resetGame",
                                   "enterLobby", "settings:tester01", "closeIntro"}));
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(DispatchTest, ASecondLoginOkDuringTheIntroOnlyPlacesTheWindowAgain) {
    stand(Stage::LoggingIn);
    state.startPageBase = "http://portal/start";
    MsgLoginOk second = loginOk("other-9");
    second.me.points = 6000;
    // The second log-in arrives while the intro is shown. It repeats only the steps before the
    // intro and the record step, which is why points end at 6000.
    host.duringModal = [&] { deliverGame(second); };
    deliverGame(loginOk("신입-3"));

    const Strings once = {"showIntro", "resetGame", "enterLobby", "settings:tester01", "closeIntro"};
    for (const std::string& call : once)
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), call), 1) << call;
    for (const char* call : {"closeProgress", "hourlyTimer", "placeWindow"})
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), call), 2) << call;
    const auto startPages = std::count_if(host.calls.begin(), host.calls.end(),
                                          [](const std::string& c) { return c.rfind("startPage:", 0) == 0; });
    EXPECT_EQ(startPages, 1);
    EXPECT_EQ(state.channelName, "신입-3");   // the channel step ran once, for the first
    EXPECT_EQ(state.localUser.points, 6000);  // the record step ran twice
    EXPECT_EQ(state.loginBusy, 0);
}

TEST(StartPageServer, ChannelNameToServerText) {
    struct Case {
        const char* name;
        const char* server;
    };
    // A name longer than 2 bytes is cut before its first hyphen unless the hyphen comes first.
    // "a-b" gives "a", while "a-" and "-main" stay whole.
    const Case cases[] = {
        {"main-12", "main"},  // group, hyphen, number
        {"-main", "-main"},   // starts with the hyphen: whole
        {"a-", "a-"},         // at most 2 bytes: whole
        {"ab", "ab"},
        {"a-b", "a"},
        {"abc", "abc"},  // no hyphen
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LoginHandlers::startPageServer(c.name), c.server) << c.name;
}

TEST(StartPageServer, PercentEncoding) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"\xBD\xC5\xC0\xD4", "%BD%C5%C0%D4"},  // CP949 bytes of 신입
        {"a b/c?d&e=f#g", "a%20b%2Fc%3Fd%26e%3Df%23g"},
        {"!\"$%'()*+,-.09:<>AZ_az", "!\"$%'()*+,-.09:<>AZ_az"},  // the kept set
        {"#&/;=?@[\\]^`{|}~", "%23%26%2F%3B%3D%3F%40%5B%5C%5D%5E%60%7B%7C%7D%7E"},
        {std::string("a\0b", 3), "a%00b"},
        {"\x7F\xFF", "%7F%FF"},
        {"http://x y", "http://x%20y"},  // the scheme stays
        {"HtTp://host", "HtTp://host"},
        {"http://", "http:%2F%2F"},  // 7 bytes: no scheme
        {"https://a", "https:%2F%2Fa"},
    };
    for (const Case& c : cases) EXPECT_EQ(LoginHandlers::percentEncodeServer(c.in), c.out) << c.in;

    const std::string longText(400, '/');  // 1200 bytes encoded: cut at a whole escape
    const std::string encoded = LoginHandlers::percentEncodeServer(longText);
    // 1023 is 341 escapes of 3 bytes. A 342nd escape would reach 1026, so the output stops before
    // splitting one.
    EXPECT_EQ(encoded.size(), 1023u);
    EXPECT_EQ(encoded.substr(1020), "%2F");
}

// ---- refusals and the server's quit ------------------------------------------------

TEST_F(DispatchTest, LoginRefusedShowsItsTextInAnyStateAndEnds) {
    // A refusal acts even in the lobby.
    stand(Stage::Lobby);
    MsgLoginRefused refused;
    refused.text = "이미 접속중인 아이디입니다.";
    deliverGame(refused);
    EXPECT_EQ(host.calls, (Strings{"messageBox:이미 접속중인 아이디입니다.", "cancelProgress"}));
}

TEST_F(DispatchTest, ForceQuitEndsWithoutAsking) {
    stand(Stage::Lobby);
    state.requestPending = 1;
    deliver(9, MsgForceQuit{});  // any slot
    // The pending request is cleared and the client ends without asking, whatever the slot.
    EXPECT_EQ(state.requestPending, 0);
    EXPECT_EQ(host.calls, (Strings{"noConfirmation", "closePath"}));
}

}  // namespace
}  // namespace zembla::test
