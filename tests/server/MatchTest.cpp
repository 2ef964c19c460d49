// The server's matches over a game world without sockets: the start request's
// checks and the start's bytes, finds checked against the areas and shared
// by seat, team or room, the end on time and when everyone has finished with
// ranks, points and stored records, and leaving mid-match.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "MatchWorld.h"
#include "core/shop/ShopCatalogue.h"
#include "model/items/ItemCatalogue.h"
#include "model/match/HintGauge.h"

namespace zembla::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Every case starts from the same four arrivals and breaks one condition. The refused start must
// return that case's reason and send no game start.
TEST(MatchStartTest, EachRefusalSendsNothingAndStartsNothing) {
    struct Case {
        const char* what;
        int32_t reason;
    };
    const Case cases[] = {
        {"not the master", kMatchNotMaster}, {"alone", kMatchTooFew},
        {"not in a room", kMatchNotInRoom},  {"a seat lacks a picture", kMatchNotReady},
        {"three against one", kMatchTeams},  {"pictures unknown", kMatchNoPictures},
        {"already playing", kMatchPlaying},
    };
    for (const Case& c : cases) {
        MatchWorld w;
        int16_t a = w.arrive("a"), b = w.arrive("b"), d = w.arrive("d"), e = w.arrive("e");
        int16_t sender = a;
        std::string what = c.what;
        if (what == "alone") {
            // With only a seated, b, d and e stay outside, so the room is too small.
            w.openRoom({a});
        } else {
            // Eight pictures, the same count the next test checks in the start message.
            w.openRoom({a, b, d, e}, 8);
        }
        if (what == "not the master") sender = b;
        if (what == "not in a room") sender = w.arrive("outsider");
        // d reports seven pictures against the room's eight, so its seat is not ready.
        if (what == "a seat lacks a picture") ASSERT_TRUE(w.run(ReportPictures(d, 7)).ok);
        if (what == "three against one") {
            for (int16_t s : {a, b, d}) w.team(s, 1);
            w.team(e, 2);
        }
        // Moving every number in the first list up by 100 leaves no picture whose areas the server
        // knows.
        if (what == "pictures unknown")
            for (PictureRef& r : w.room().catalogue.lists[0]) r.number += 100;
        // The first start succeeds, so the second start made below is refused because the room is
        // already playing.
        if (what == "already playing") ASSERT_TRUE(w.run(StartMatch(a)).ok);
        // The outbox is cleared so that the check below sees only what the refused start sent.
        w.out.sent.clear();
        EXPECT_EQ(w.run(StartMatch(sender)).reason, c.reason) << c.what;
        EXPECT_TRUE(w.out.recipients(MsgGameStart::kSignal).empty()) << c.what;
        // In the already-playing case the first start did set the room playing and create a match,
        // so these checks would not hold there.
        if (what != "already playing") {
            EXPECT_EQ(w.room().info.playing, 0) << c.what;
            EXPECT_EQ(w.matches.size(), 0u) << c.what;
        }
    }
}

TEST(MatchStartTest, TheStartCarriesSeatsTeamsAndFiveDrawnAreasPerPicture) {
    MatchWorld w;
    int16_t a = w.arrive("a"), b = w.arrive("b"), c = w.arrive("c"), d = w.arrive("d"),
            watcher = w.arrive("w");
    // Eight pictures in mode 0, with every picture expected to carry orientation 1. The watcher
    // arrives but takes no seat.
    w.openRoom({a, b, c, d}, 8, 0, 1);
    // Two full teams of two, which makes this a team match.
    w.team(a, 1), w.team(b, 2), w.team(c, 1), w.team(d, 2);
    w.out.sent.clear();
    ASSERT_TRUE(w.run(StartMatch(a)).ok);

    // Every seated player must get the very same start bytes as a.
    GameStart g = w.started(a);
    for (int16_t s : {b, c, d}) {
        MsgGameStart same;
        ASSERT_TRUE(w.out.only(s, same));
        EXPECT_EQ(std::memcmp(&same.start, &g, sizeof g), 0);
    }
    // Seats 4 and 5 are empty, so they carry team 0 and are neither ready nor in the game.
    const uint8_t teams[] = {1, 2, 1, 2, 0, 0};
    for (int s = 0; s < kSeats; ++s) {
        EXPECT_EQ(g.seats[s].ready, s < 4) << s;
        EXPECT_EQ(g.seats[s].inGame, s < 4) << s;
        EXPECT_EQ(g.seats[s].flag3, teams[s]) << s;  // byte 2
        EXPECT_EQ(g.seats[s].team, teams[s]) << s;   // byte 3
    }
    EXPECT_EQ(g.userIds[2].view(), "c");
    EXPECT_TRUE(g.userIds[4].empty());
    ASSERT_EQ(g.pictureCount, 8);
    std::set<int> numbers;
    for (int p = 0; p < 8; ++p) {
        const PictureEntry& e = g.pictures[p];
        EXPECT_EQ(e.orientation, 1);
        numbers.insert(e.number);
        // Each picture draws five different areas out of the ten records in its file, so all the
        // indices are below 10.
        std::set<int> areas(e.area, e.area + kDifferences);
        EXPECT_EQ(areas.size(), 5u) << p;
        EXPECT_LT(*areas.rbegin(), 10) << p;
        for (uint8_t side : e.side) EXPECT_LE(side, 1);
    }
    // The first eight of the list's ten (pictures 1..8): the ones the clients
    // download for a room of eight.
    EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(w.match()->teamMatch);
    // Eight pictures give a 300 s match, while the six pictures of the play tests give 180 s.
    EXPECT_EQ(w.match()->lengthMs, 300000u);
    MsgRoomUpdate update;
    // The watcher outside the room gets only the room update, which shows the room as playing.
    ASSERT_TRUE(w.out.only(watcher, update));
    EXPECT_EQ(update.playing, 1);
}

// The world's seed drives every draw. Equal seeds must give byte-equal starts, and a different
// seed must change them.
TEST(MatchStartTest, TheSameSeedGivesTheSameStartBytes) {
    auto startBytes = [](uint64_t seed) {
        MatchWorld w(seed);
        int16_t a = w.arrive("a"), b = w.arrive("b");
        w.openRoom({a, b}, 10);
        EXPECT_TRUE(w.run(StartMatch(a)).ok);
        // Returns the raw bytes of the first game start recorded.
        for (const RecordingOutbox::Sent& s : w.out.sent)
            if (s.signal == MsgGameStart::kSignal) return s.message;
        return std::vector<uint8_t>{};
    };
    std::vector<uint8_t> first = startBytes(42);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, startBytes(42));
    EXPECT_NE(first, startBytes(43));
}

// Only a chose a team and b kept team 0, so the match is played as individuals.
TEST(MatchStartTest, MixedTeamsPlayAsIndividuals) {
    MatchWorld w;
    int16_t a = w.arrive("a"), b = w.arrive("b");
    w.openRoom({a, b});
    w.team(a, 2);
    ASSERT_TRUE(w.run(StartMatch(a)).ok);
    EXPECT_FALSE(w.match()->teamMatch);
    // Even a's chosen team is sent as 0 in the start.
    EXPECT_EQ(w.started(b).seats[0].team, 0);
}

// The fixture's players start from 100, 200 and 5 points, and d is left out of the rooms so that
// it can act as an outsider.
class MatchPlayTest : public ::testing::Test {
  protected:
    // Opens a room of six pictures in the given mode. The first player is the one who starts it,
    // and the start's messages are discarded.
    void start(std::initializer_list<int16_t> players, int mode = 0) {
        w.openRoom(players, 6, mode);
        ASSERT_TRUE(w.run(StartMatch(*players.begin())).ok);
        w.out.sent.clear();
    }
    MatchWorld w;
    // These initializers depend on w, so w has to stay declared above them.
    int16_t a = w.arrive("a", 100), b = w.arrive("b", 200), c = w.arrive("c", 5), d = w.arrive("d");
};

// Only a, b and c play, with b on seat 1; d stays outside the room.
TEST_F(MatchPlayTest, AFindInsideItsAreaIsBroadcastAndEverythingElseRefused) {
    start({a, b, c});
    ASSERT_TRUE(w.find(b, 2, 3).ok);
    for (int16_t s : {a, b, c}) {
        MsgFound got;
        ASSERT_TRUE(w.out.only(s, got)) << s;
        EXPECT_EQ(got.seat, 1);
        EXPECT_EQ(got.userId.view(), "b");
        EXPECT_EQ(got.picture, 2);
        EXPECT_EQ(got.difference, 3);
        EXPECT_EQ(got.score, 1);  // b's total
        EXPECT_EQ(got.found, 1);  // b's finds on picture 2
    }
    ASSERT_TRUE(w.find(b, 2, 0).ok);
    // b's second find raises b's total to 2 in what the others are told.
    EXPECT_EQ(w.out.to<MsgFound>(a).back().score, 2);

    // findAt builds a find on a point inside the given area. The cases below each spoil one field
    // of such a find.
    const HitRect& area = w.match()->areas[1][0];
    MsgFound edge = w.findAt(1, 0);
    // A point on the area's left edge counts as outside it, because the area's edge is excluded.
    edge.x = area.x1;  // on the edge: outside
    MsgFound other = w.findAt(1, 1);
    // The point is inside area 1 but is claimed for difference 0.
    other.difference = 0;  // the point of another area
    MsgFound badPicture = w.findAt(1, 0);
    // Pictures are numbered 0 to 5 in a room of six.
    badPicture.picture = 6;
    MsgFound badK = w.findAt(1, 0);
    // Differences run from 0 to kDifferences - 1, so 5 is out of range.
    badK.difference = 5;
    struct Case {
        const char* what;
        int16_t sender;
        MsgFound find;
        FindCheck expected;
    };
    const Case cases[] = {
        {"twice", b, w.findAt(2, 3), FindCheck::AlreadyFound},
        {"on the edge", b, edge, FindCheck::Outside},
        {"another area's point", b, other, FindCheck::Outside},
        {"picture 6 of 6", b, badPicture, FindCheck::BadPicture},
        {"difference 5", b, badK, FindCheck::BadDifference},
    };
    w.out.sent.clear();
    for (const Case& k : cases)
        EXPECT_EQ(w.run(ReportFind(k.sender, k.find)).reason, kMatchFindBase + int32_t(k.expected)) << k.what;
    // d is outside the room, which is checked before the find itself.
    EXPECT_EQ(w.run(ReportFind(d, w.findAt(0, 0))).reason, kMatchNotInRoom);
    // None of the refused finds broadcast anything.
    EXPECT_TRUE(w.out.sent.empty());

    // Individual: the same difference is still open for the others.
    EXPECT_TRUE(w.find(a, 2, 3).ok);
}

// a clears picture 0, the five finds of one picture.
TEST_F(MatchPlayTest, AFinishedSeatsFindsAreRefusedAndClearingAPictureFlashesItsBox) {
    start({a, b});
    for (int k = 0; k < kDifferences; ++k) ASSERT_TRUE(w.find(a, 0, k).ok);
    MsgGameEvent event;
    // Clearing a picture sends b a game event naming a.
    ASSERT_TRUE(w.out.only(b, event));
    EXPECT_EQ(event.userId.view(), "a");

    ASSERT_TRUE(w.run(FinishPlay(a)).ok);  // gives up
    EXPECT_EQ(w.find(a, 1, 0).reason, kMatchNotPlaying);
    // A miss reported after finishing is refused as well.
    EXPECT_FALSE(w.run(ReportMiss(a)).ok);
    EXPECT_NE(w.match(), nullptr);  // b plays on
}

TEST_F(MatchPlayTest, TeammatesShareFindsAndOtherTeamsDoNot) {
    w.openRoom({a, b, c, d});
    w.team(a, 1), w.team(b, 1), w.team(c, 2), w.team(d, 2);
    ASSERT_TRUE(w.run(StartMatch(a)).ok);
    ASSERT_TRUE(w.find(a, 0, 0).ok);
    // A teammate's find closes that difference for the whole team.
    EXPECT_EQ(w.find(b, 0, 0).reason, kMatchFindBase + int32_t(FindCheck::AlreadyFound));
    // The other team still has the same difference open.
    EXPECT_TRUE(w.find(c, 0, 0).ok);
    EXPECT_TRUE(w.find(b, 0, 1).ok);

    // Team 1 clears every picture between them: both finish, team 2 plays on.
    for (int p = 0; p < 6; ++p)
        for (int k = 0; k < kDifferences; ++k) w.find(p % 2 ? a : b, p, k);
    ASSERT_NE(w.match(), nullptr);
    EXPECT_FALSE(w.match()->playing(0));
    EXPECT_FALSE(w.match()->playing(1));
    EXPECT_TRUE(w.match()->playing(2));

    // One second later c clears every picture, so team 2 has equal finds but made later, and ranks
    // below team 1.
    w.clock.advance(seconds(1));
    w.clearAll(c);  // as many finds, made later
    ASSERT_EQ(w.match(), nullptr);
    MsgGameResult result;
    ASSERT_TRUE(w.out.only(a, result));
    const ResultTable& t = result.table;
    EXPECT_EQ(t.teamMatch, 1);
    EXPECT_EQ(t.entries[0].teamRank, 0);
    EXPECT_EQ(t.entries[2].teamRank, 1);
    EXPECT_EQ(t.entries[0].team, 1);
    EXPECT_EQ(t.entries[3].team, 2);
    // a and b share team 1's 30 finds; each gets his own finds and 5 for the team below.
    EXPECT_EQ(t.entries[0].found + t.entries[1].found, 30);
    EXPECT_EQ(t.entries[0].pointChange, t.entries[0].found + 5);
    EXPECT_EQ(t.entries[2].pointChange, t.entries[2].found);
    // The winning side's seat gets recordA and the losing side's seat gets recordB.
    EXPECT_EQ(t.entries[0].recordA, 1);
    EXPECT_EQ(t.entries[2].recordB, 1);
    EXPECT_EQ(w.room().teams[0], 1);  // kept while the result shows
    // Once the result has shown for its full time, the tick clears the teams.
    w.clock.advance(MatchTable::kResultShowTime);
    w.matches.tick(w.world());
    EXPECT_EQ(w.room().teams[0], 0);  // back to waiting without teams
}

// Mode 1: pictures are played in order, and the first finder of a difference closes it for
// everyone.
TEST_F(MatchPlayTest, ACompetitiveRoomPlaysOnePictureAtATime) {
    start({a, b, c}, 1);
    // Picture 1 stays closed until picture 0 is cleared.
    EXPECT_EQ(w.find(a, 1, 0).reason, kMatchFindBase + int32_t(FindCheck::NotReached));
    ASSERT_TRUE(w.find(a, 0, 0).ok);
    EXPECT_EQ(w.find(b, 0, 0).reason, kMatchFindBase + int32_t(FindCheck::AlreadyFound));
    // b takes differences 1 and 3 and c takes 2 and 4, so c clears the picture and b has 2 finds.
    for (int k = 1; k < kDifferences; ++k) ASSERT_TRUE(w.find(k % 2 ? b : c, 0, k).ok);
    MsgGameEvent event;
    ASSERT_TRUE(w.out.only(a, event));
    EXPECT_EQ(event.userId.view(), "c");  // the finder of the last difference
    // With picture 0 cleared, picture 1 opens.
    EXPECT_TRUE(w.find(a, 1, 4).ok);

    // b finds everything left on pictures 1 to 5 except (1,4), which a took: 25 - 1 = 24 finds.
    // The loop stops as soon as the match ends.
    for (int p = 1; p < 6 && w.match(); ++p)
        for (int k = 0; k < kDifferences; ++k) w.find(b, p, k);
    ASSERT_EQ(w.match(), nullptr);  // the whole room has finished
    MsgGameResult result;
    ASSERT_TRUE(w.out.only(c, result));
    EXPECT_EQ(result.table.entries[1].rank, 0);
    EXPECT_EQ(result.table.entries[1].found, 2 + 24);
}

// c finds at 10 s, b at 20 s and a clears everything at 30 s. b gives up at 30 s and c at 35 s,
// which is the time the result shows.
TEST_F(MatchPlayTest, WhenEverySeatHasFinishedTheResultComesThenTheEnd) {
    start({a, b, c});
    w.clock.advance(seconds(10));
    w.find(c, 0, 0);
    w.clock.advance(seconds(10));
    w.find(b, 0, 0);
    w.clock.advance(seconds(10));
    w.clearAll(a);  // a finishes first, 30 s in
    ASSERT_NE(w.match(), nullptr);
    ASSERT_TRUE(w.run(FinishPlay(b)).ok);
    w.clock.advance(seconds(5));
    ASSERT_TRUE(w.run(FinishPlay(c)).ok);
    ASSERT_EQ(w.match(), nullptr);

    // The result first; the room stays playing while the boards show it.
    for (int16_t s : {a, b, c}) {
        // When the last seat finishes, the result is sent but the end is not sent yet.
        std::vector<int16_t> signals = w.out.signalsTo(s);
        EXPECT_EQ(std::count(signals.begin(), signals.end(), MsgGameResult::kSignal), 1);
        EXPECT_EQ(std::count(signals.begin(), signals.end(), MsgGameEnd::kSignal), 0);
    }
    EXPECT_EQ(w.room().info.playing, 1);
    // A new start is refused while the result is still showing.
    EXPECT_EQ(w.run(StartMatch(a)).reason, kMatchPlaying);
    // One millisecond short of the show time nothing ends; at exactly the show time the end is
    // sent.
    w.clock.advance(MatchTable::kResultShowTime - milliseconds(1));
    w.matches.tick(w.world());
    EXPECT_TRUE(w.out.recipients(MsgGameEnd::kSignal).empty());
    w.clock.advance(milliseconds(1));
    w.matches.tick(w.world());
    for (int16_t s : {a, b, c}) {
        std::vector<int16_t> signals = w.out.signalsTo(s);
        auto result = std::find(signals.begin(), signals.end(), MsgGameResult::kSignal);
        ASSERT_NE(result, signals.end());
        // The end comes after the result in each player's stream.
        EXPECT_EQ(std::count(result, signals.end(), MsgGameEnd::kSignal), 1);
    }
    MsgGameResult got;
    ASSERT_TRUE(w.out.only(b, got));
    const ResultTable& t = got.table;
    EXPECT_EQ(t.teamMatch, 0);
    EXPECT_EQ(t.seconds, 35);
    // c and b found one each; c was first, so c ranks above b.
    EXPECT_EQ(t.entries[0].rank, 0);
    EXPECT_EQ(t.entries[2].rank, 1);
    EXPECT_EQ(t.entries[1].rank, 2);
    EXPECT_EQ(t.entries[0].found, 30);
    EXPECT_EQ(t.entries[0].pointsBefore, 100);
    // 30 finds plus 3 for each of the two seats ranked below a.
    EXPECT_EQ(t.entries[0].pointChange, 30 + 2 * 3);
    EXPECT_EQ(t.entries[0].score, 3000 + 150);  // 150 s left when a cleared everything
    EXPECT_EQ(t.entries[0].consecutiveWins, 1);
    EXPECT_EQ(t.entries[1].pointChange, 1);
    EXPECT_EQ(t.entries[1].recordB, 1);
    EXPECT_TRUE(t.entries[3].userId.empty());

    Account stored;
    ASSERT_TRUE(w.store.find("a", stored));
    // 100 before plus the change of 36.
    EXPECT_EQ(stored.points, 136);
    EXPECT_EQ(stored.wins, 1);
    EXPECT_EQ(stored.streak, 1);
    // The points held in memory for the online user are updated as well as the stored account.
    EXPECT_EQ(w.user(a).info.points, 136);
    EXPECT_EQ(w.room().info.playing, 0);
    EXPECT_EQ(w.matches.size(), 0u);
    EXPECT_TRUE(w.run(StartMatch(a)).ok);  // the room can play again
}

// A running plus-point item doubles the points of a win (not of a loss);
// every match seen to its result earns money, a win more.
TEST_F(MatchPlayTest, PlusPointsDoubleAWinAndMatchesEarnMoney) {
    // Both players start a plus-point item before the match. The clock is moved on 60 s before the
    // room opens.
    for (int16_t s : {a, b}) {
        const int64_t plus = w.store.addItem(w.user(s).account, kPlusPointItem, 7, 0);
        ASSERT_EQ(w.store.useItem(w.user(s).account, plus, 1), ItemUseResult::Used);
    }
    w.clock.advance(seconds(60));
    start({a, b});
    w.find(a, 0, 0);
    w.find(a, 0, 1);
    w.find(b, 0, 2);
    ASSERT_TRUE(w.run(FinishPlay(a)).ok);
    ASSERT_TRUE(w.run(FinishPlay(b)).ok);
    MsgGameResult got;
    ASSERT_TRUE(w.out.only(a, got));
    // a's 2 finds plus 3 for b below, doubled, gives 10.
    EXPECT_EQ(got.table.entries[0].pointChange, 2 * (2 + 3)) << "a win, doubled";
    // b's loss is left at its single find.
    EXPECT_EQ(got.table.entries[1].pointChange, 1) << "a loss is not";
    Account winner, loser;
    ASSERT_TRUE(w.store.find("a", winner));
    ASSERT_TRUE(w.store.find("b", loser));
    // The doubled 10 is what gets stored.
    EXPECT_EQ(winner.points, 100 + 10);
    EXPECT_EQ(winner.money, kWelcomeMoney + kMoneyPerMatch + kMoneyPerWin);
    EXPECT_EQ(loser.money, kWelcomeMoney + kMoneyPerMatch);
}

// Six pictures give a 180000 ms match. The tick keeps it running at 179999 ms and ends it at
// 180000 ms.
TEST_F(MatchPlayTest, TheTickEndsTheMatchWhenItsTimeIsOver) {
    start({a, b});
    w.find(b, 3, 1);
    w.clock.advance(milliseconds(179999));
    w.matches.tick(w.world());
    ASSERT_NE(w.match(), nullptr);
    EXPECT_TRUE(w.out.recipients(MsgGameResult::kSignal).empty());
    w.clock.advance(milliseconds(1));
    w.matches.tick(w.world());
    ASSERT_EQ(w.match(), nullptr);
    MsgGameResult got;
    ASSERT_TRUE(w.out.only(a, got));
    EXPECT_EQ(got.table.seconds, 180);
    // b's single find ranks b above a, who found nothing.
    EXPECT_EQ(got.table.entries[1].rank, 0);
    EXPECT_EQ(got.table.entries[0].rank, 1);
    w.clock.advance(MatchTable::kResultShowTime);
    w.matches.tick(w.world());
    // The end reaches both players only after the result's show time.
    EXPECT_EQ(w.out.recipients(MsgGameEnd::kSignal), (std::vector<int16_t>{a, b}));
}

// Both players leave while the result shows, so the tick that ends the showing has nobody to send
// the end to and only drops the room's result state.
TEST_F(MatchPlayTest, ARoomLeftWhileItsResultShowsGetsNoEnd) {
    start({a, b});
    w.clock.advance(milliseconds(180000));
    w.matches.tick(w.world());
    ASSERT_TRUE(w.matches.showingResult(w.room().id));
    const RoomId id = w.room().id;
    ASSERT_TRUE(w.run(LeaveRoom(a)).ok);
    ASSERT_TRUE(w.run(LeaveRoom(b)).ok);
    w.out.sent.clear();
    w.clock.advance(MatchTable::kResultShowTime);
    w.matches.tick(w.world());
    EXPECT_FALSE(w.matches.showingResult(id));
    EXPECT_TRUE(w.out.recipients(MsgGameEnd::kSignal).empty());
}

// b leaves with one find and is out of the match.
TEST_F(MatchPlayTest, APlayerLeavingMidMatchIsOutAndTheOthersPlayOn) {
    start({a, b, c});
    w.find(b, 0, 0);
    ASSERT_TRUE(w.run(LeaveRoom(b)).ok);
    ASSERT_NE(w.match(), nullptr);
    EXPECT_FALSE(w.match()->playing(1));
    Account left;
    ASSERT_TRUE(w.store.find("b", left));
    // Leaving mid-match costs b points, 200 falling to 190, and counts as a loss.
    EXPECT_EQ(left.points, 190);
    EXPECT_EQ(left.losses, 1);
    w.out.sent.clear();
    // In an individual match b's earlier find does not close the difference for a.
    EXPECT_TRUE(w.find(a, 0, 0).ok);
    EXPECT_TRUE(w.out.to<MsgFound>(b).empty());  // not told any more

    ASSERT_TRUE(w.run(LeaveRoom(a)).ok);  // the master goes too; c plays on alone
    ASSERT_NE(w.match(), nullptr);
    w.out.sent.clear();
    w.clearAll(c);
    ASSERT_EQ(w.match(), nullptr);
    MsgGameResult got;
    ASSERT_TRUE(w.out.only(c, got));
    // The seats of players who left show empty user ids.
    EXPECT_TRUE(got.table.entries[0].userId.empty());
    EXPECT_TRUE(got.table.entries[1].userId.empty());
    EXPECT_EQ(got.table.entries[2].rank, 0);
    EXPECT_EQ(got.table.entries[2].pointChange, 30 + 2 * 3);  // both who left count as below
    // Only c, the one player still in the room, receives the result.
    EXPECT_EQ(w.out.recipients(MsgGameResult::kSignal), (std::vector<int16_t>{c}));

    // The last player leaving closes the room and drops its match.
    ASSERT_TRUE(w.run(LeaveRoom(c)).ok);
    start({a, b});
    ASSERT_TRUE(w.run(LeaveRoom(a)).ok);
    ASSERT_TRUE(w.run(LeaveRoom(b)).ok);
    // When the last player leaves that room, its match is dropped.
    EXPECT_EQ(w.matches.size(), 0u);
}

TEST_F(MatchPlayTest, MissesAreAcknowledgedAndTheMagicEyeWaitsForTheGauge) {
    start({a, b});
    // A miss is acknowledged only to the player who reported it.
    ASSERT_TRUE(w.run(ReportMiss(b)).ok);
    MsgMissAck ack;
    ASSERT_TRUE(w.out.only(b, ack));
    EXPECT_TRUE(w.out.to<MsgMissAck>(a).empty());

    // hintGaugeFullMs(false) is the fill time of the normal gauge. One millisecond before it, the
    // gauge is still empty.
    w.clock.advance(milliseconds(hintGaugeFullMs(false) - 1));
    EXPECT_EQ(w.run(UseMagicEye(a)).reason, kMatchGaugeEmpty);
    w.clock.advance(milliseconds(1));
    ASSERT_TRUE(w.run(UseMagicEye(a)).ok);
    MsgMagicEye eye;
    ASSERT_TRUE(w.out.only(a, eye));
    EXPECT_EQ(eye.seat, 0);
    EXPECT_EQ(eye.value, 0);
    // A use empties the gauge again.
    EXPECT_EQ(w.run(UseMagicEye(a)).reason, kMatchGaugeEmpty);  // spent

    // b's leave reservation is echoed to the others with b's id and the value.
    ASSERT_TRUE(w.run(ReserveLeave(b, 1)).ok);
    MsgGameLeaveReserve echo;
    ASSERT_TRUE(w.out.only(a, echo));
    EXPECT_EQ(echo.userId.view(), "b");
    EXPECT_EQ(echo.value, 1);
    // A value of 2 is out of range.
    EXPECT_EQ(w.run(ReserveLeave(b, 2)).reason, kMatchOutOfRange);
}

// A seat's magic eye is answered once its gauge can be full by the clients'
// fill rule: 45 s into the match with the faster gauge (its player owns a
// super magic eye with a use left, and the start spends one), 60 s without; after a use one fill
// period sooner, as the fill timer keeps its beat.
TEST_F(MatchPlayTest, TheMagicEyeIsAnsweredWhenTheSeatsGaugeCanBeFull) {
    // a owns a super magic eye with uses left. c's only use is spent before the match, so c plays
    // on the normal gauge.
    ASSERT_NE(w.store.addItem(w.user(a).account, kSuperMagicEyeItem, 0, 10), 0);
    const int64_t usedUp = w.store.addItem(w.user(c).account, kSuperMagicEyeItem, 0, 1);
    ASSERT_EQ(w.store.useItem(w.user(c).account, usedUp, 1), ItemUseResult::Used);
    w.openRoom({a, b, c});
    ASSERT_TRUE(w.run(StartMatch(a)).ok);
    const GameStart start = w.started(a);
    // Only a's seat is flagged at the start.
    EXPECT_EQ(start.seats[0].startFlag, 1);
    EXPECT_EQ(start.seats[1].startFlag, 0);
    EXPECT_EQ(start.seats[2].startFlag, 0) << "a super magic eye used up";
    EXPECT_EQ(w.store.items(w.user(a).account)[0].usesMade, 1) << "the match spent one use";
    w.out.sent.clear();

    // Each step is a magic eye request at a time counted from the start, with the answer expected
    // at that time.
    struct Step {
        uint32_t atMs;  // since the start
        int16_t serial;
        bool answered;
    } steps[] = {
        {44999, a, false}, {45000, a, true},   {45000, c, false}, {59999, b, false},
        {59999, c, false}, {60000, b, true},   {60000, c, true},  {86999, a, false},
        {87000, a, true},  {116999, b, false}, {117000, b, true},
    };
    const SteadyTime started = w.clock.steadyNow();
    std::map<int16_t, size_t> answers;
    for (const Step& step : steps) {
        // The clock is moved to the step's absolute time rather than by a fixed amount, so the
        // steps can be listed by their offsets.
        w.clock.advance(std::chrono::duration_cast<milliseconds>(started + milliseconds(step.atMs) -
                                                                 w.clock.steadyNow()));
        const CommandResult r = w.run(UseMagicEye(step.serial));
        EXPECT_EQ(r.ok, step.answered) << step.atMs << " ms, serial " << step.serial;
        if (!step.answered) EXPECT_EQ(r.reason, kMatchGaugeEmpty) << step.atMs;
        // Counts the answered steps per serial, to match against the magic eye messages each
        // player received.
        answers[step.serial] += step.answered;
    }
    for (int16_t serial : {a, b, c}) {
        EXPECT_EQ(w.out.to<MsgMagicEye>(serial).size(), answers[serial]) << serial;
        for (const MsgMagicEye& eye : w.out.to<MsgMagicEye>(serial)) EXPECT_EQ(eye.value, 0);
    }
}

TEST(MatchScoringTest, AFifthStraightWinEarnsTheStreakBonusAndPointsNeverFallBelowZero) {
    // Scores a bare match of two seats directly, with no world. Only the winner's seat found
    // anything.
    RoomMatch m;
    m.pictureCount = 6;
    m.lengthMs = 180000;
    for (int i = 0; i < 2; ++i) {
        m.seats[i].serial = int16_t(i + 1);
        m.seats[i].present = true;
        m.seats[i].userId.setBytes(i ? "loser" : "winner");
    }
    m.seats[0].found = 4;
    PlayerRecord before[kSeats];
    // The records hold points, wins, losses and streak in that order: 50 points, 9 wins, 2 losses
    // and a streak of 4.
    before[0] = {50, 9, 2, 4};
    before[1] = {3, 0, 0, 0};
    // The end falls 200 s after the start, but the result caps its time at the match's 180 s.
    MatchOutcome o = MatchScoring::score(m, before, m.start + seconds(200));
    const ResultEntry& e = o.table.entries[0];
    EXPECT_EQ(o.table.seconds, 180);
    EXPECT_EQ(e.consecutiveWins, 5);
    EXPECT_EQ(e.resultValue, 4 + 3);
    // The 4 finds and the 3 for the seat below are followed by a bonus of 10 for the fifth
    // straight win, which takes the points from 50 to 67.
    EXPECT_EQ(e.pointChange, 4 + 3 + 10);
    EXPECT_EQ(e.streakMark, 1);
    EXPECT_EQ(o.after[0].points, 67);
    EXPECT_EQ(o.after[0].wins, 10);
    EXPECT_EQ(o.table.entries[1].consecutiveWins, 0);

    // Departing with 3 points leaves 0, not a negative number.
    EXPECT_EQ(MatchScoring::departure(before[1]).points, 0);
    // Departing also ends the streak.
    EXPECT_EQ(MatchScoring::departure(before[0]).streak, 0);
    // Nobody found anything: nobody wins.
    m.seats[0].found = 0;
    // With no finds, the first seat still ranks 0 but is recorded as a loss, raising its losses
    // from 2 to 3.
    o = MatchScoring::score(m, before, m.start);
    EXPECT_EQ(o.after[0].losses, 3);
    EXPECT_EQ(o.table.entries[0].rank, 0);
}

}  // namespace
}  // namespace zembla::test
