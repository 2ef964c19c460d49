// The match's handlers as the dispatcher runs them: the start with its
// checks, the find broadcast in each kind of match, the result applied on
// the play screen's tick, and the end with and without the exit reservation.
#include <array>

#include "DispatchFixture.h"
#include "gfx/SpriteFormat.h"

namespace zembla::test {
namespace {

class MatchDispatchTest : public DispatchTest {
  protected:
    // The local user's 120 points are the baseline that the result test checks against: its entry
    // changes them by 20, and the test expects 140.
    MatchDispatchTest() {
        state.localUser.serial = 77;
        state.localUser.userId.set("me");
        state.localUser.nickname.set("Me");
        state.localUser.points = 120;
    }

    // Each other player gets 500 points and a nickname equal to the id, which is why the start
    // dump reads "boss, boss" and why ann's -3 change leaves her at 497.
    static UserInfo user(std::string_view id) {
        UserInfo u;
        u.userId.set(id);
        u.nickname.set(id);
        u.points = 500;
        return u;
    }

    // Room 12: "boss" on seat 0, "ann" on 1, me on 2, "cid" on 3 — table
    // indices 1, 2, 0 and 3.
    void joinRoom(int mode = 0, int itemMode = 0) {
        // The join message is handled only from the lobby, and the ASSERT below checks that it
        // moved the connection into the game room.
        stand(Stage::Lobby);
        MsgRoomJoined m;
        RoomInfo& r = m.state.room;
        r.room = 12;
        r.masterId.set("boss");
        r.maxPlayers = 6;
        r.players = 4;
        r.pictures = 6;
        r.gameMode = uint8_t(mode);
        r.itemMode = uint8_t(itemMode);
        m.state.users[0] = user("boss");
        m.state.users[1] = user("ann");
        m.state.users[2] = state.localUser;
        m.state.users[3] = user("cid");
        deliverGame(m);
        ASSERT_EQ(state.connectionState, ConnectionState::GameRoom);
        // The join's own host calls and sends are cleared, so each test sees only what its later
        // messages caused.
        host.calls.clear();
        sink.calls.clear();
        sink.sent.clear();
    }

    // Every seat plays; teams by server seat.
    static MsgGameStart startFor(std::array<uint8_t, 4> teams = {0, 0, 0, 0}) {
        // The ids and the teams array follow server-seat order, so "me" is seat 2 and teams[2] is
        // my team, carried in flag3.
        MsgGameStart m;
        const char* ids[] = {"boss", "ann", "me", "cid"};
        for (int s = 0; s < 4; ++s) {
            m.start.userIds[s].set(ids[s]);
            m.start.seats[s].ready = 1;
            m.start.seats[s].inGame = 1;
            m.start.seats[s].flag3 = teams[size_t(s)];
        }
        // Six pictures matches the room's picture count, and each area holds 0..kDifferences-1;
        // the rejection test shows that a count of 0 or 11 or an area of 10 or 255 makes the start
        // fail.
        m.start.pictureCount = 6;
        for (PictureEntry& p : m.start.pictures)
            for (int k = 0; k < kDifferences; ++k) p.area[k] = uint8_t(k);
        return m;
    }

    // Only the host calls are cleared here, so sink.sent still holds anything the start sent; the
    // end test clears it itself before checking for a leave.
    void startMatch(std::array<uint8_t, 4> teams = {0, 0, 0, 0}, int mode = 0, int itemMode = 0) {
        joinRoom(mode, itemMode);
        deliverGame(startFor(teams));
        ASSERT_TRUE(match.inGame());
        host.calls.clear();
    }

    // The arguments map as total → score, onPicture → found and k → difference, so found("ann", 0,
    // 3, 3, 2) is ann's third find overall and on picture 0, at difference 2.
    static MsgFound found(std::string_view id, int picture, int total, int onPicture, int k) {
        MsgFound m;
        m.userId.set(id);
        m.picture = uint8_t(picture);
        m.score = uint8_t(total);
        m.found = uint8_t(onPicture);
        m.difference = uint8_t(k);
        return m;
    }

    // A 700 x 250 picture shown with ten hit records in a row.
    void showPicture(int n) {
        // The static local is built once by the immediately invoked lambda and then reused by
        // every call; record i spans 10 + 60i to 50 + 60i, so record 2 covers 130 to 170.
        static std::array<spr::FrameRect, 10> records = [] {
            std::array<spr::FrameRect, 10> r{};
            for (int i = 0; i < 10; ++i)
                r[size_t(i)] = {0, int16_t(10 + 60 * i), 10, int16_t(50 + 60 * i), 40, 0};
            return r;
        }();
        match.showPicture(n, PictureGeometry{700, 250, records});
    }

    static ResultEntry entry(std::string_view id, uint8_t rank, uint8_t teamRank, int32_t change) {
        ResultEntry e;
        e.userId.set(id);
        e.rank = rank;
        e.teamRank = teamRank;
        e.pointsBefore = 120;
        e.pointChange = change;
        e.recordA = 8;
        e.recordB = 2;
        return e;
    }

    // The table is indexed by table index, not server seat: [0] is me, [1] boss, [2] ann, [3] cid.
    const SeatTable& seats() const { return room.seats(); }

    // targetSeat is a server seat, and targetId has to name whoever sits there, or the throw is
    // dropped.
    static MsgFlyItem flyItem(std::string_view from, int targetSeat, std::string_view targetId, int kind) {
        MsgFlyItem m;
        m.userId.set(from);
        m.targetSeat = uint8_t(targetSeat);
        m.targetId.set(targetId);
        m.item = uint8_t(kind);
        return m;
    }
    static MsgItemUse itemUse(std::string_view id, int kind) {
        MsgItemUse m;
        m.userId.set(id);
        m.item = uint8_t(kind);
        return m;
    }
    static MsgEffectEnd effectEnd(std::string_view id, int effect) {
        MsgEffectEnd m;
        m.userId.set(id);
        m.effect = uint8_t(effect);
        return m;
    }
    static MsgItemBlocked blocked(std::string_view id) {
        MsgItemBlocked m;
        m.userId.set(id);
        return m;
    }
    static MsgItemReflected reflected(std::string_view from, std::string_view to, int kind) {
        MsgItemReflected m;
        m.userId.set(from);
        m.targetId.set(to);
        m.item = uint8_t(kind);
        return m;
    }
};

// Teams {1, 2, 1, 0} put me (server seat 2) on team 1, which becomes localTeam, and ann (server
// seat 1) on team 2, stored at her table index 2.
TEST_F(MatchDispatchTest, AStartFillsTheSeatsAndBeginsTheMatch) {
    joinRoom();
    deliverGame(startFor({1, 2, 1, 0}));
    EXPECT_TRUE(match.inGame());
    EXPECT_TRUE(room.inGame());
    EXPECT_EQ(match.pictureCount(), 6);
    EXPECT_EQ(match.localTeam(), 1);
    EXPECT_EQ(seats()[2].team, 2);  // ann, server seat 1
    EXPECT_EQ(seats()[0].playing, 1);
    EXPECT_EQ(host.calls, std::vector<std::string>{"matchStarted"});
    EXPECT_TRUE(sink.sent.empty());
}

// Renaming server seat 3 to "zed" no longer matches cid, so the start is refused, a leave for room
// 12 is sent and the client drops to the lobby.
TEST_F(MatchDispatchTest, AStartForOtherPlayersLeavesWithBothTexts) {
    joinRoom();
    MsgGameStart m = startFor();
    m.start.userIds[3].set("zed");
    deliverGame(m);
    EXPECT_FALSE(match.inGame());
    EXPECT_EQ(state.connectionState, ConnectionState::Lobby);
    ASSERT_EQ(sink.sent.size(), 1u);
    MsgRoomLeave leave;
    ASSERT_TRUE(sink.sent[0].read(leave));
    EXPECT_EQ(leave.room, 12);
    // The last two host calls are checked: first the fixed refusal text, then a dump with one line
    // per server seat, 0 to 5. Each line pairs the room's user with the id the start named, so the
    // mismatch reads "cid, zed" and the empty seats 4 and 5 show blanks.
    const std::vector<std::string> boxes(host.calls.end() - 2, host.calls.end());
    EXPECT_EQ(boxes,
              (std::vector<std::string>{"messageBox:잘못된 게임 시작정보로 인하여 퇴장합니다",
                                        "messageBox:0: boss, boss\n1: ann, ann\n2: me, me\n3: cid, zed\n"
                                        "4: , \n5: , \n"}));
}

TEST_F(MatchDispatchTest, AStartWithImpossiblePicturesLeavesWithoutStarting) {
    struct Case {
        const char* name;
        std::function<void(GameStart&)> spoil;
    };
    // Each case spoils one field of an otherwise valid start.
    const Case cases[] = {
        {"no pictures", [](GameStart& g) { g.pictureCount = 0; }},
        {"eleven pictures", [](GameStart& g) { g.pictureCount = 11; }},
        {"area 10", [](GameStart& g) { g.pictures[5].area[2] = 10; }},
        {"area 255", [](GameStart& g) { g.pictures[0].area[0] = 255; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rejoining each iteration works because joinRoom stands in the lobby first, where the
        // previous case's refusal left us.
        joinRoom();
        MsgGameStart m = startFor();
        c.spoil(m.start);
        deliverGame(m);
        EXPECT_FALSE(match.inGame());
        EXPECT_EQ(state.connectionState, ConnectionState::Lobby);
        EXPECT_EQ(host.calls.back(), "messageBox:잘못된 게임 시작정보로 인하여 퇴장합니다");
    }
}

// In mode 0 with every team 0, ann's find only updates her own seat (table 2), her gauge bar at
// server seat 1 and a "found:2" call. My marks and the tally stay untouched.
TEST_F(MatchDispatchTest, InANormalMatchAloneAnotherPlayersFindMovesOnlyHisBar) {
    startMatch();
    deliverGame(found("ann", 0, 3, 3, 2));
    EXPECT_EQ(seats()[2].foundTotal, 3);
    EXPECT_EQ(seats()[2].foundOnPicture, 3);
    EXPECT_EQ(match.scoreGauge().bar(1).value, 3);  // ann's server seat
    for (int b : {0, 2, 3, 4, 5}) EXPECT_EQ(match.scoreGauge().bar(b).value, 0) << b;
    // Her find is not marked on my picture.
    EXPECT_EQ(match.marks().isFound(0, 2), 0);  // his marks are his own
    EXPECT_EQ(host.calls, std::vector<std::string>{"found:2"});
    EXPECT_EQ(features.match().tally().pictureFound(0), 0);
}

// Mode 1 shares every find. cid's difference 4 on picture 3 is marked for me, his bar (server seat
// 3) shows 4, and my seat's current picture moves to 3, which the combined
// "found:3,marked,sound,follow 3" call reports.
TEST_F(MatchDispatchTest, InACompetitiveMatchAnotherPlayersFindTakesMeToHisPicture) {
    startMatch({0, 0, 0, 0}, 1);
    showPicture(0);
    deliverGame(found("cid", 3, 4, 1, 4));
    EXPECT_NE(match.marks().isFound(3, 4), 0);
    EXPECT_EQ(match.scoreGauge().bar(3).value, 4);
    EXPECT_EQ(seats()[0].currentPicture, 3);
    EXPECT_EQ(host.calls, std::vector<std::string>{"found:3,marked,sound,follow 3"});
    EXPECT_EQ(features.match().tally().pictureFound(3), 1);
}

// Teams {2, 1, 1, 2}: team 1 (ann, me) fills bar 0 and team 2 (boss, cid) fills bar 1, each
// showing the team's summed totals.
TEST_F(MatchDispatchTest, TeamBarsCountTheWholeTeamWithThoseWhoLeft) {
    startMatch({2, 1, 1, 2});  // boss and cid against ann and me
    deliverGame(found("cid", 1, 4, 2, 0));
    deliverGame(found("ann", 0, 2, 2, 1));
    EXPECT_EQ(match.scoreGauge().bar(1).value, 4);
    EXPECT_EQ(match.scoreGauge().bar(0).value, 2);
    EXPECT_NE(match.marks().isFound(0, 1), 0);  // my team's find is marked for me
    EXPECT_EQ(match.marks().isFound(1, 0), 0);  // the other team's is not
    EXPECT_EQ(features.match().tally().pictureFound(0), 2);

    MsgPlayerLeave leave;
    leave.userId.set("cid");
    deliverGame(leave);
    // cid's seat is held among the departed at table index 3. His 4 still counts, so boss's total
    // of 1 brings team 2 to 5.
    EXPECT_TRUE(room.departed().at(3).held());
    deliverGame(found("boss", 0, 1, 1, 3));
    EXPECT_EQ(features.match().tally().teamTotal(2), 5);
    EXPECT_EQ(match.scoreGauge().bar(1).value, 5);
}

TEST_F(MatchDispatchTest, FindsOfFinishedUnknownOrEmptySeatsAndImpossibleNumbersAreIgnored) {
    startMatch();
    // Clearing playing marks cid as finished, so his later finds must be ignored.
    room.seats()[3].playing = 0;  // cid finished
    // The entries run: a finished seat, an unknown id, an empty id, picture 6 when only 0..5
    // exist, difference index 5, and both numbers at 255.
    const MsgFound ignored[] = {found("cid", 0, 1, 1, 0), found("zed", 0, 1, 1, 0),
                                found("", 0, 1, 1, 0),    found("ann", 6, 1, 1, 0),
                                found("ann", 0, 1, 1, 5), found("ann", 255, 1, 1, 255)};
    for (const MsgFound& m : ignored) deliverGame(m);
    EXPECT_TRUE(nothingHappened());
    EXPECT_EQ(seats()[2].foundTotal, 0);
    for (int b = 0; b < 6; ++b) EXPECT_EQ(match.scoreGauge().bar(b).value, 0);
}

// Each case checks that the result is held until the play screen's tick and that the banner
// follows the right rank.
TEST_F(MatchDispatchTest, TheResultWaitsForTheTickAndDecidesTheBanner) {
    struct Case {
        const char* name;
        std::array<uint8_t, 4> teams;
        uint8_t teamMatch, myRank, myTeamRank;
        const char* shown;
    };
    // Alone, myRank 0 means first and wins. In a team match myTeamRank decides: "my team first"
    // wins with a personal rank of 3 because its team rank is 0.
    const Case cases[] = {
        {"alone, first", {0, 0, 0, 0}, 0, 0, 1, "result:win"},
        {"alone, second", {0, 0, 0, 0}, 0, 1, 0, "result:lose"},
        {"my team first", {1, 2, 1, 2}, 1, 3, 0, "result:win"},
        {"my team second", {1, 2, 1, 2}, 1, 0, 1, "result:lose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startMatch(c.teams);
        state.requestPending = 1;
        MsgGameResult r;
        r.table.teamMatch = c.teamMatch;
        // An entry with an empty id and rank 9 must be skipped without disturbing the others.
        r.table.entries[0] = entry("", 9, 9, 0);  // empty id, impossible rank
        r.table.entries[1] = entry("me", c.myRank, c.myTeamRank, 20);
        r.table.entries[2] = entry("ann", 2, 1, -3);
        deliverGame(r);
        // Delivery clears the pending request at once, but the result is only stored: nothing
        // reaches the host yet.
        EXPECT_EQ(state.requestPending, 0);
        EXPECT_TRUE(results.pending());
        EXPECT_TRUE(host.calls.empty());

        // The first tick applies the held result and returns true. The second has nothing left and
        // returns false.
        EXPECT_TRUE(features.match().onTick());
        EXPECT_FALSE(features.match().onTick());
        EXPECT_EQ(host.calls, std::vector<std::string>{c.shown});
        EXPECT_FALSE(match.inGame());
        EXPECT_FALSE(room.inGame());
        EXPECT_TRUE(results.shown());
        EXPECT_EQ(seats()[0].finished, 1);
        // 120 + 20 gives 140, and wins come from recordA's 8.
        EXPECT_EQ(state.localUser.points, 140);
        EXPECT_EQ(state.localUser.wins, 8);
        EXPECT_EQ(seats()[2].user.points, 497);
        EXPECT_EQ(seats()[2].playing, 0);
        // boss, at table 1, had no entry and so stays playing, while ann's entry cleared her flag.
        EXPECT_EQ(seats()[1].playing, 1);  // boss has no entry
        // Points are restored so the next case again expects exactly 140.
        state.localUser.points = 120;
    }
}

// With everyone on team 1, ann's five finds clear the shown picture 0 for my team, which raises
// the Clear banner.
TEST_F(MatchDispatchTest, AClearBannerHoldsTheResultBack) {
    startMatch({1, 1, 1, 1});
    showPicture(0);
    for (int k = 0; k < kDifferences; ++k) deliverGame(found("ann", 0, k + 1, k + 1, k));
    ASSERT_EQ(match.banner(), RoundBanner::Clear);  // my teammate finished the shown picture
    EXPECT_EQ(features.match().tally().pictureFound(0), 5);
    MsgGameResult r;
    r.table.entries[0] = entry("me", 0, 0, 1);
    deliverGame(r);
    // While the Clear banner is up, the tick refuses to apply the stored result. Once the tick
    // clock passes kClearBannerMs and a frame runs, it goes through.
    EXPECT_FALSE(features.match().onTick());
    tickClock.advance(kClearBannerMs);
    match.frame();
    EXPECT_TRUE(features.match().onTick());
}

TEST_F(MatchDispatchTest, TheMagicEyeOpensOnlyForMySeatWhilePlaying) {
    startMatch();
    showPicture(0);
    // Seat values are server seats: seat 1 is ann's and is ignored, and only seat 2, mine, opens
    // the magic eye.
    MsgMagicEye other;
    other.seat = 1;
    other.value = 50;
    deliverGame(other);
    EXPECT_TRUE(host.calls.empty());
    MsgMagicEye mine;
    mine.seat = 2;
    mine.value = 50;
    deliverGame(mine);
    EXPECT_EQ(host.calls, std::vector<std::string>{"magicEye"});
    EXPECT_TRUE(match.magicEye().active());
}

TEST_F(MatchDispatchTest, TheEndReturnsToTheWaitingRoomOrLeavesWhenReserved) {
    startMatch();
    deliverGame(found("ann", 0, 3, 3, 2));
    // A flash event and a miss ack are delivered first, so the end is checked with that state also
    // in play.
    MsgGameEvent flash;
    flash.userId.set("ann");
    deliverGame(flash);
    deliverGame(MsgMissAck{});
    host.calls.clear();
    // Without a reservation the end returns to the waiting room, clears found totals and sends
    // nothing.
    deliverGame(MsgGameEnd{});
    EXPECT_EQ(host.calls, std::vector<std::string>{"matchOver"});
    EXPECT_EQ(state.connectionState, ConnectionState::GameRoom);
    EXPECT_FALSE(match.inGame());
    EXPECT_FALSE(room.inGame());
    EXPECT_EQ(seats()[2].foundTotal, 0);
    EXPECT_TRUE(sink.sent.empty());

    startMatch();
    // Pressing leave during a match only reserves the exit. The end then sends one room-leave and
    // moves to the lobby.
    features.roomCommands().leaveButton();  // reserve leaving after the match
    ASSERT_TRUE(features.roomCommands().exitReserved());
    sink.sent.clear();
    deliverGame(MsgGameEnd{});
    EXPECT_EQ(state.connectionState, ConnectionState::Lobby);
    ASSERT_EQ(sink.sent.size(), 1u);
    MsgRoomLeave leave;
    EXPECT_TRUE(sink.sent[0].read(leave));
    EXPECT_FALSE(match.inGame());
}

TEST_F(MatchDispatchTest, EachMessageCutShortChangesNothing) {
    startMatch();
    MsgGameResult result;
    result.table.entries[0] = entry("me", 0, 0, 5);
    MsgGameEvent flash;
    flash.userId.set("ann");
    MsgMagicEye eye;
    eye.seat = 2;
    // Each entry pairs a signal with the full encoded message built by plainMessage.
    const std::pair<int16_t, std::vector<uint8_t>> messages[] = {
        {MsgGameStart::kSignal, plainMessage(startFor())},
        {MsgFound::kSignal, plainMessage(found("ann", 0, 3, 3, 2))},
        {MsgGameResult::kSignal, plainMessage(result)},
        {MsgGameEvent::kSignal, plainMessage(flash)},
        {MsgMagicEye::kSignal, plainMessage(eye)},
        {MsgMissAck::kSignal, plainMessage(MsgMissAck{})},
        {MsgGameEnd::kSignal, plainMessage(MsgGameEnd{})},
    };
    for (const auto& [signal, whole] : messages) {
        // n runs over each cut that leaves the bytes shorter than the whole message once
        // kHeaderSize is counted. Every shortened, scrambled copy is delivered on the game slot.
        for (size_t n = 0; n + kHeaderSize < whole.size(); ++n)
            deliverBytes(kGameSlot, signal, scrambled(truncated(whole, n)));
    }
    // None of the cut copies may act: the match keeps running, no result is held and ann's total
    // stays 0.
    EXPECT_TRUE(nothingHappened());
    EXPECT_TRUE(match.inGame());
    EXPECT_FALSE(results.pending());
    EXPECT_EQ(seats()[2].foundTotal, 0);
}

TEST_F(MatchDispatchTest, OutsideARoomTheMatchMessagesDoNothing) {
    // From the lobby, start, find and end are all dropped, and no match begins.
    stand(Stage::Lobby);
    deliverGame(startFor());
    deliverGame(found("ann", 0, 3, 3, 2));
    deliverGame(MsgGameEnd{});
    EXPECT_TRUE(nothingHappened());
    EXPECT_FALSE(match.inGame());
}

}  // namespace
}  // namespace zembla::test

namespace zembla::test {
namespace {

TEST_F(MatchDispatchTest, ThrowsEffectsShieldsAndReflectionsReachTheSeatsAndTheScreen) {
    startMatch();
    // The target seat is a server seat (2, mine), while the flight is counted from ann's table
    // index 2.
    deliverGame(flyItem("ann", 2, "me", 2));  // ann (table 2) at me (server seat 2)
    EXPECT_EQ(host.calls, std::vector<std::string>{"itemLaunched"});
    EXPECT_EQ(match.items().flights().inAirFrom(2), 1);

    host.calls.clear();
    // Kind 6 sets ann's effect flag 3 to the value the match length gives for that flag.
    deliverGame(itemUse("ann", 6));  // a shield: effect flag 3
    EXPECT_EQ(seats()[2].effectActive[3], 1);
    EXPECT_EQ(seats()[2].effectValue[3], match.length().effectValues[3]);
    deliverGame(effectEnd("ann", 3));
    EXPECT_EQ(seats()[2].effectActive[3], 0);
    deliverGame(blocked("ann"));
    // A block starts ann's shield flash at ItemHandlers::kFlashCount.
    EXPECT_EQ(seats()[2].shieldFlashCount, ItemHandlers::kFlashCount);
    // A reflection flashes the reflector's seat (cid, table 3) and, for kind 1, launches a new
    // flight from there. Kind 0 gives the flash alone.
    deliverGame(reflected("cid", "boss", 1));
    EXPECT_EQ(seats()[3].reflectFlashCount, ItemHandlers::kFlashCount);
    EXPECT_EQ(match.items().flights().inAirFrom(3), 1);
    deliverGame(reflected("cid", "boss", 0));  // the flash without a flight
    EXPECT_EQ(match.items().flights().inAirFrom(3), 1);
    // Each seat change is reported as "seatItems:<table index>,<what>", and the reflected flight
    // adds its own "itemLaunched" between the two reflect flashes.
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"seatItems:2,effects", "seatItems:2,effects", "seatItems:2,shield",
                                        "seatItems:3,reflect", "itemLaunched", "seatItems:3,reflect"}));
    EXPECT_TRUE(sink.sent.empty());
}

TEST_F(MatchDispatchTest, ItemMessagesAboutMeUnknownSeatsImpossibleKindsOrNoMatchChangeNothing) {
    joinRoom();
    // The same five messages are sent twice: before any match, and in a match without items.
    const auto deliverAll = [&] {
        deliverGame(flyItem("ann", 2, "me", 1));
        deliverGame(itemUse("ann", 6));
        deliverGame(blocked("ann"));
        deliverGame(reflected("cid", "boss", 1));
        deliverGame(MsgItemAppear{});
    };
    deliverAll();  // no match runs
    EXPECT_TRUE(host.calls.empty());

    startMatch();
    // Rejected in turn: kinds 0 and 16, an unknown sender, a target id that is not the seat's, my
    // own use, kind 2 with no effect flag, an unknown user, effects 8 and 255, a block on me and a
    // reflection at an unknown player.
    deliverGame(flyItem("ann", 2, "me", 0));
    deliverGame(flyItem("ann", 2, "me", 16));
    deliverGame(flyItem("zed", 2, "me", 1));
    deliverGame(flyItem("ann", 2, "cid", 1));  // seat 2 is mine, not cid's
    deliverGame(itemUse("me", 6));             // my own effects are not drawn
    deliverGame(itemUse("ann", 2));            // a kind without an effect flag
    deliverGame(itemUse("zed", 6));
    deliverGame(effectEnd("ann", 8));
    deliverGame(effectEnd("ann", 255));
    deliverGame(blocked("me"));
    deliverGame(reflected("cid", "zed", 1));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(match.items().flights().activeCount(), 0);
    for (int t = 0; t < SeatTable::kSize; ++t)
        for (int f = 0; f < Player::kEffects; ++f) EXPECT_EQ(seats()[t].effectActive[f], 0);

    // itemMode 1 turns items off. Seat effects, shields and reflect flashes still show, but no
    // flight launches and the runaway item never appears.
    startMatch({0, 0, 0, 0}, 0, 1);  // a game without items
    deliverAll();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"seatItems:2,effects", "seatItems:2,shield",
                                                    "seatItems:3,reflect"}));  // seat states, but no items
    EXPECT_FALSE(match.items().catchable().shown());
    EXPECT_EQ(match.items().flights().activeCount(), 0);
}

TEST_F(MatchDispatchTest, ARunawayItemAppearsWhileIPlayAnItemGame) {
    startMatch();
    // In an item game the runaway item is shown on appearance.
    deliverGame(MsgItemAppear{});
    EXPECT_EQ(host.calls, std::vector<std::string>{"itemAppeared"});
    EXPECT_TRUE(match.items().catchable().shown());
    MsgGameResult result;
    result.table.entries[0] = entry("me", 0, 0, 5);
    deliverGame(result);
    // Applying the result ends the match and takes the catchable item down. A later appearance
    // then finds no match and is ignored.
    features.match().onTick();  // the result is applied: nothing of the items stays
    EXPECT_FALSE(match.items().catchable().shown());
    host.calls.clear();
    deliverGame(MsgItemAppear{});  // after the result
    EXPECT_TRUE(host.calls.empty());
}

}  // namespace
}  // namespace zembla::test
