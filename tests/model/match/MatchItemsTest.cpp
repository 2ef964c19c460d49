// The items of an item game in a running match: using a slot item on oneself
// and on another seat, throws and reflections the server relays, items that
// reach the local seat, the runaway item turning into a slot item, and input
// that must change nothing.
#include <gtest/gtest.h>

#include <string>

#include "MatchFixture.h"
#include "model/match/Match.h"
#include "model/room/SeatTable.h"

namespace zembla {
namespace {

// Ten hit records in a row from the fixture, used as the shown picture's geometry in every test.
const auto kRecords = testing::rowOfRecords();
const PictureGeometry kGeometry{700, 250, kRecords};
// One box per seat; flights start and end at these points.
const std::array<Point, 6> kBoxes{{{6, 40}, {6, 144}, {6, 248}, {6, 352}, {6, 456}, {6, 560}}};

class MatchItemsTest : public ::testing::Test {
  protected:
    // Seats 3 and 5 get no user and seat 4 is marked finished, so the tests have empty, finished
    // and live targets.
    void SetUp() override {
        seats.setMySeat(0);
        const char* ids[] = {"me", "bob", "cy", "", "dee", ""};
        GameStart start;
        start.pictureCount = 2;
        for (int s = 0; s < SeatTable::kSize; ++s) {
            if (!*ids[s]) continue;
            seats[s].user.userId.set(ids[s]);
            seats[s].seat = uint8_t(s);
            seats[s].participating = seats[s].playing = 1;
            start.userIds[s].set(ids[s]);
            start.seats[s].ready = start.seats[s].inGame = 1;
        }
        seats[4].finished = 1;  // dee has finished
        for (int p = 0; p < 2; ++p) start.pictures[p] = testing::rowEntry();
        LocalSeat me;
        me.room = 9;
        me.userId.set("me");
        match.begin(start, 0, false, me);
        match.showPicture(0, kGeometry);
        items().setSeatBoxes(kBoxes);
        // Each of the three catchable lengths is 100 ms, which keeps the runaway tests short.
        items().setLengths({100, 100, 100}, 200);
        items().begin(true);
    }
    MatchItems& items() { return match.items(); }
    MsgFlyItem throwFrom(const char* from, int targetSeat, const char* targetId, int kind) {
        MsgFlyItem m;
        m.userId.set(from);
        m.targetSeat = uint8_t(targetSeat);
        m.targetId.set(targetId);
        m.item = uint8_t(kind);
        return m;
    }
    // Ticks until no flight moves; returns what reached the local seat.
    std::vector<ItemOnMe> flyAll(bool localFinished = false) {
        std::vector<ItemOnMe> onMe;
        for (int i = 0; i < 200; ++i) {
            clock.advance(25);
            const ItemTick& t = match.tickItems(localFinished);
            for (int k = 0; k < t.onMeCount; ++k) onMe.push_back(t.onMe[size_t(k)]);
        }
        return onMe;
    }

    ManualTickClock clock{1000};
    Match match{clock, 77};
    SeatTable seats;
};

TEST_F(MatchItemsTest, AnItemThrownAtAnotherSeatFliesAndTellsTheServer) {
    ASSERT_TRUE(items().slots().add(3, 0));
    // The add selected slot 0, so useItemOn(2) throws kind 3 at cy and fills the message with
    // room, seat and both ids for the server.
    const ItemUse use = match.useItemOn(2, seats);
    EXPECT_TRUE(use.used);
    ASSERT_TRUE(use.sendFlight);
    EXPECT_EQ(use.flight.room, 9);
    EXPECT_EQ(use.flight.seat, 0);
    EXPECT_TRUE(use.flight.userId.sameBytes("me"));
    EXPECT_EQ(use.flight.item, 3);
    EXPECT_EQ(use.flight.targetSeat, 2);
    EXPECT_TRUE(use.flight.targetId.sameBytes("cy"));
    EXPECT_EQ(items().slots().count(), 0);
    EXPECT_EQ(items().flights().inAirFrom(0), 1);
    EXPECT_TRUE(flyAll().empty());  // it reached cy, not me
}

TEST_F(MatchItemsTest, ABlowOutUsedOnMyselfDestroysMyOwnItems) {
    for (int k : {1, 2, 3}) items().slots().add(k, 0);
    // Slot 0 holds kind 1 and is used on seat 0 itself: it applies at once without a flight, and
    // all three filled slots are covered.
    const ItemUse use = match.useItemOn(0, seats);
    EXPECT_TRUE(use.used);
    EXPECT_FALSE(use.sendFlight);
    EXPECT_EQ(use.onMe.kind, 1);
    EXPECT_EQ(use.onMe.blownSlots, 3);
    EXPECT_EQ(items().slots().count(), 0);
}

TEST_F(MatchItemsTest, AHintWithNothingLeftToFindStillUsesTheItem) {
    items().slots().add(2, 0);
    // An empty ShownPicture leaves nothing to hint, yet the item is still consumed.
    const ItemUse use =
        items().useSelectedOn(0, seats, LocalSeat{}, match.hints(), ShownPicture{}, match.marks());
    EXPECT_TRUE(use.used);
    EXPECT_EQ(use.onMe.kind, 2);
    EXPECT_FALSE(use.onMe.hinted);
    EXPECT_EQ(items().slots().count(), 0);
    items().slots().add(3, 0);
    // Through match the shown picture has five unfound differences, so the hint lands and its area
    // becomes active.
    EXPECT_TRUE(match.useItemOn(0, seats).onMe.hinted);  // the shown picture has all five left
    EXPECT_TRUE(match.hints().area().active);
}

TEST_F(MatchItemsTest, AnItemIsKeptWhenItsTargetCannotTakeIt) {
    items().slots().add(2, 0);
    // The value passed is a server seat: 3 and 5 are empty, 4 has finished, and 6 and -1 name no
    // seat, so each leaves the item in its slot.
    for (int serverSeat : {3, 4, 5, 6, -1}) {  // empty, finished, empty, no seat, no seat
        const ItemUse use = match.useItemOn(serverSeat, seats);
        EXPECT_FALSE(use.used) << serverSeat;
        EXPECT_FALSE(use.sendFlight) << serverSeat;
    }
    EXPECT_EQ(items().slots().count(), 1);
    // Once the local seat has finished, even a live target like bob is refused.
    seats.me().finished = 1;
    EXPECT_FALSE(match.useItemOn(1, seats).used);
}

TEST_F(MatchItemsTest, AThrowAtMeArrivesAndIsAppliedUnlessIHaveFinished) {
    items().slots().add(2, 0);
    items().slots().add(3, 0);
    // bob's kind 1 lands on me and blows out both my slots, reporting 2 covered.
    ASSERT_TRUE(items().thrown(throwFrom("bob", 0, "me", 1), seats));
    const std::vector<ItemOnMe> onMe = flyAll();
    ASSERT_EQ(onMe.size(), 1u);
    EXPECT_EQ(onMe[0].blownSlots, 2);
    EXPECT_EQ(items().slots().count(), 0);
    EXPECT_EQ(items().flights().activeCount(), 0);  // its hit animation has played

    items().slots().add(2, 0);
    ASSERT_TRUE(items().thrown(throwFrom("bob", 0, "me", 1), seats));
    // With localFinished true the arriving item is not applied, and my slot stays.
    EXPECT_TRUE(flyAll(true).empty());
    EXPECT_EQ(items().slots().count(), 1);
}

TEST_F(MatchItemsTest, ThrowsThatCannotBeDrawnChangeNothing) {
    const struct {
        const char* from;
        int targetSeat;
        const char* targetId;
        int kind;
    } bad[] = {
        {"bob", 2, "cy", 0},  {"bob", 2, "cy", 16}, {"me", 2, "cy", 1},    // my own throw flies already
        {"zed", 2, "cy", 1},  {"bob", 3, "", 1},    {"bob", 4, "dee", 1},  // dee has finished
        {"bob", 2, "zed", 1}, {"bob", 9, "cy", 1},  {"dee", 0, "me", 1},
    };
    // Every entry must be refused: unknown kinds, the local seat's own throw, an unknown sender or
    // target id, an empty, finished or out-of-range target seat, and a finished sender.
    for (const auto& b : bad)
        EXPECT_FALSE(items().thrown(throwFrom(b.from, b.targetSeat, b.targetId, b.kind), seats))
            << b.from << " " << b.targetSeat << " " << b.kind;
    EXPECT_EQ(items().flights().activeCount(), 0);
    // With items off, even a well-formed throw is refused.
    items().begin(false);  // a game without items draws no flight at all
    EXPECT_FALSE(items().thrown(throwFrom("bob", 2, "cy", 1), seats));
}

TEST_F(MatchItemsTest, AReflectedItemFliesFromTheReflectorsBoxBack) {
    MsgItemReflected m;
    m.userId.set("cy");
    m.targetId.set("bob");
    m.item = 5;
    ASSERT_TRUE(items().reflected(m, seats));
    // Flights sit in blocks of kPerSeat per seat, so cy's reflection from seat 2 lands at index 2
    // × kPerSeat.
    const ItemFlight& f = items().flights().all()[size_t(2 * ItemFlights::kPerSeat)];
    // It starts at cy's box (6, 248) moved 30 along each axis, and it ends exactly at bob's box.
    EXPECT_EQ(f.start, (Point{36, 278}));
    EXPECT_EQ(f.end, kBoxes[1]);
    m.item = 0;
    EXPECT_FALSE(items().reflected(m, seats));
}

TEST_F(MatchItemsTest, ACaughtRunawayBecomesASlotItemAndASixthIsLost) {
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(items().itemAppears(), CatchableItem::Cue::Appeared);
        clock.advance(100);
        // The 100 ms appearing length has passed, so this tick makes the item wait, where a press
        // can catch it.
        match.tickItems(false);  // appearing is over: it waits
        ASSERT_TRUE(items().press(items().catchable().point()));
        clock.advance(100);
        // Another 100 ms ends the caught state and turns it into a slot item.
        const ItemTick& t = match.tickItems(false);
        EXPECT_EQ(t.cue, CatchableItem::Cue::TurnsIntoItem);
        if (n < 5) {
            EXPECT_TRUE(ItemRules::isSlotKind(t.caughtKind));
        } else {
            // The sixth catch finds all five slots full and is reported as lost.
            EXPECT_TRUE(t.caughtLost);
        }
    }
    EXPECT_EQ(items().slots().count(), 5);
    items().begin(false);
    // With items off, no runaway appears and a press catches nothing.
    EXPECT_EQ(items().itemAppears(), CatchableItem::Cue::None);
    EXPECT_FALSE(items().press({500, 300}));
}

TEST_F(MatchItemsTest, TheSameSeedGivesTheSameItemsAndHints) {
    auto play = [&](Match& m) {
        m.items().begin(true);
        // Zero lengths let each tick pass a whole state, so every loop round catches one item.
        m.items().setLengths({0, 0, 0}, 0);
        std::vector<int> seen;
        for (int n = 0; n < 5; ++n) {
            m.items().itemAppears();
            seen.push_back(m.items().catchable().point().x);
            m.tickItems(false);
            m.items().press(m.items().catchable().point());
            seen.push_back(m.tickItems(false).caughtKind);
        }
        m.items().slots().select(0);
        m.useItemOn(0, seats);
        seen.push_back(m.hints().exact().x + m.hints().area().x);
        return seen;
    };
    // Both matches use seed 77, so they must draw the same points, caught kinds and hint
    // positions.
    Match other{clock, 77};
    other.begin(GameStart{}, 0, false, LocalSeat{});
    Match again{clock, 77};
    again.begin(GameStart{}, 0, false, LocalSeat{});
    EXPECT_EQ(play(other), play(again));
}

}  // namespace
}  // namespace zembla
