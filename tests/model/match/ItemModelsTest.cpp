// The items of an item game as the local seat holds and sees them: the slot
// rules, the runaway item's states on the clock, flights and their speeds, and
// the tables both the client and the server read.
#include <gtest/gtest.h>

#include <vector>

#include "model/core/SeededRandom.h"
#include "model/match/CatchableItem.h"
#include "model/match/ItemFlights.h"
#include "model/match/ItemRules.h"
#include "model/match/ItemSlots.h"

namespace zembla {
namespace {

// Draws 0 to 11 map to kinds by share: three draws give kind 1, four give kind 2 and five give
// kind 3, so a uniform draw over twelve favours kind 3.
TEST(ItemRules, ACaughtItemSplitsTwelveDrawsThreeFourFive) {
    std::vector<int> kinds;
    for (int r = 0; r < 12; ++r) kinds.push_back(ItemRules::caughtItemFor(r));
    EXPECT_EQ(kinds, (std::vector<int>{1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3}));
    // A fixed seed makes the two hundred picks repeatable; every pick must land on a kind that can
    // sit in a slot.
    SeededRandom random(7);
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(ItemRules::isSlotKind(ItemRules::pickCaughtItem(random)));
}

TEST(ItemRules, TheEffectTableSetsSevenFlagsAndNamesElevenKinds) {
    // Indexed by kind: only kinds 1, 3, 5, 6, 7, 10 and 11 carry an effect flag, and -1 marks a
    // kind without one.
    const int flags[16] = {-1, 0, -1, 2, -1, 4, 3, 5, -1, -1, 1, 6, -1, -1, -1, -1};
    for (int k = 0; k < 16; ++k) EXPECT_EQ(ItemRules::effectFlag(k), flags[k]) << k;
    EXPECT_STREQ(ItemRules::itemName(6), "쉴드");
    EXPECT_EQ(ItemRules::effectFlag(ItemRules::kShieldKind), ItemRules::kShieldFlag);
    EXPECT_EQ(ItemRules::effectFlag(ItemRules::kReflectionKind), ItemRules::kReflectionFlag);
    EXPECT_STREQ(ItemRules::itemName(11), "별을 쏟다!!");
    // Names stop at kind 11; kind 12 and negative kinds give an empty string rather than failing.
    EXPECT_STREQ(ItemRules::itemName(12), "");
    EXPECT_STREQ(ItemRules::itemName(-1), "");
    EXPECT_STREQ(ItemRules::slotTooltip(2), "틀린 부분을 알려준다.");
    // Kind 4 has no slot tooltip, and the slot tests below also refuse it.
    EXPECT_STREQ(ItemRules::slotTooltip(4), "");
    EXPECT_FALSE(ItemRules::isItemKind(0));
    EXPECT_FALSE(ItemRules::isItemKind(16));
}

TEST(ItemSlots, FiveItemsAtMostAndTheFirstIsSelected) {
    ItemSlots slots;
    EXPECT_EQ(slots.selected(), -1);
    // Kind 0 is refused outright, and kind 4 is an item kind that is not a slot kind, so neither
    // takes a slot.
    EXPECT_FALSE(slots.add(0, 0));
    EXPECT_FALSE(slots.add(4, 0));  // no slot item
    for (int k : {2, 3, 1, 2, 3}) EXPECT_TRUE(slots.add(k, 100));
    // The first successful add selects slot 0, and the four later adds leave that selection alone.
    EXPECT_EQ(slots.selected(), 0);
    // newItemSlot() points at the slot the latest add filled, index 4 after five adds.
    EXPECT_EQ(slots.newItemSlot(), 4);
    EXPECT_FALSE(slots.add(1, 200));  // a sixth caught item is lost
    EXPECT_EQ(slots.count(), 5);
    EXPECT_EQ(slots.kind(4), 3);
    // Reading past the count gives kind 0 instead of failing.
    EXPECT_EQ(slots.kind(5), 0);
}

TEST(ItemSlots, UsingASlotMovesTheLaterOnesUpAndASelectionOutOfRangeFallsBackToTheFirst) {
    ItemSlots slots;
    for (int k : {1, 2, 3}) slots.add(k, 0);
    // Selection is checked against the count, so with three items index 3 is refused.
    EXPECT_FALSE(slots.select(3));
    EXPECT_TRUE(slots.select(2));
    // Removing slot 0 shifts kinds 2 and 3 down to slots 0 and 1; the selected index 2 now equals
    // the count and falls back to 0.
    EXPECT_TRUE(slots.removeAt(0));
    EXPECT_EQ(slots.count(), 2);
    EXPECT_EQ(slots.kind(0), 2);
    EXPECT_EQ(slots.kind(1), 3);
    EXPECT_EQ(slots.selected(), 0);  // slot 2 no longer exists
    EXPECT_TRUE(slots.select(1));
    // The same fallback with one item left: selection 1 is out of range, so slot 0, holding kind
    // 3, becomes selected.
    EXPECT_TRUE(slots.removeAt(0));
    EXPECT_EQ(slots.selected(), 0);
    EXPECT_EQ(slots.selectedKind(), 3);
    EXPECT_TRUE(slots.removeAt(0));
    // Emptying the last slot drops the selection to -1, and removing from an empty row fails.
    EXPECT_EQ(slots.selected(), -1);
    EXPECT_FALSE(slots.removeAt(0));
}

TEST(ItemSlots, ABlowOutEmptiesEverySlotAndCoversThoseThatHeldItems) {
    ItemSlots slots;
    // blowOut returns how many slots held items; on an empty row that is 0, so no slot gets
    // covered.
    EXPECT_EQ(slots.blowOut(10), 0);
    EXPECT_EQ(slots.blownSlots(), 0);  // nothing to cover
    for (int k : {3, 3}) slots.add(k, 0);
    EXPECT_EQ(slots.blowOut(50), 2);
    EXPECT_EQ(slots.blownSlots(), 2);
    EXPECT_EQ(slots.blowOutStartMs(), 50u);
    EXPECT_EQ(slots.count(), 0);
    EXPECT_EQ(slots.selected(), -1);
    // After a blow-out the row is empty, so the next add selects slot 0 again, as any first add
    // does.
    EXPECT_TRUE(slots.add(2, 60));
    EXPECT_EQ(slots.selected(), 0);
}

class CatchableItemTest : public ::testing::Test {
  protected:
    SeededRandom random{3};
    // The three lengths work out as 300 ms appearing, 400 ms leaving and 500 ms caught, from the
    // cue times traced below.
    CatchableItem item{{300, 400, 500}};
    using State = CatchableItem::State;
    using Cue = CatchableItem::Cue;
};

TEST_F(CatchableItemTest, ItAppearsInsideItsRegionAndRunsAwayAfterFifteenHundredMs) {
    for (int i = 0; i < 100; ++i) {
        // A hundred appearances from one seeded generator must all fall inside kRegion.
        item.appear(random, 0);
        EXPECT_TRUE(CatchableItem::kRegion.contains(item.point()));
    }
    EXPECT_EQ(item.appear(random, 1000), Cue::Appeared);
    EXPECT_EQ(item.update(1299), Cue::None);
    // Appearing at 1000 with 300 ms to appear gives the Waits cue exactly at 1300, not at 1299.
    EXPECT_EQ(item.update(1300), Cue::Waits);
    EXPECT_EQ(item.state(), State::Waiting);
    EXPECT_EQ(item.update(2500), Cue::None);  // 1500 ms since it appeared: not yet more
    // The runaway comes strictly after 1500 ms from appearing: at 2500 it still waits, and at 2501
    // it leaves.
    EXPECT_EQ(item.update(2501), Cue::RunsAway);
    EXPECT_EQ(item.state(), State::Leaving);
    EXPECT_FALSE(item.click(item.point(), 2600));  // too late to catch
    EXPECT_EQ(item.update(2900), Cue::None);
    // Leaving lasts 400 ms from 2501, so Gone fires at 2901 and the item stops being shown.
    EXPECT_EQ(item.update(2901), Cue::Gone);
    EXPECT_FALSE(item.shown());
}

TEST_F(CatchableItemTest, AClickOnItWhileItWaitsCatchesItAndTurnsIntoAnItem) {
    item.appear(random, 0);
    const Point on = item.point();
    // During the 300 ms of appearing, a click on the item's own point is ignored.
    EXPECT_FALSE(item.click(on, 100));  // still appearing
    item.update(300);
    item.hover(on);
    EXPECT_EQ(item.state(), State::Hovered);
    item.hover({on.x + 200, on.y});
    EXPECT_EQ(item.state(), State::Waiting);
    const Rect drawn = item.drawnRect();
    // drawnRect is half-open: right and bottom lie outside, while left and bottom - 1 lie inside.
    EXPECT_FALSE(item.click({drawn.right, drawn.top}, 400));  // just outside
    EXPECT_TRUE(item.click({drawn.left, drawn.bottom - 1}, 400));
    EXPECT_EQ(item.state(), State::Caught);
    EXPECT_EQ(item.update(899), Cue::None);
    // Caught at 400, the 500 ms caught length ends at 900, when it turns into an item.
    EXPECT_EQ(item.update(900), Cue::TurnsIntoItem);
    EXPECT_FALSE(item.shown());
}

TEST(ItemFlights, SpeedsChangeAtTheirDistanceBounds) {
    const Point o{0, 0};
    // Bands use half the Manhattan distance: under 140 gives 18, 140 to 249 gives 33, and 250 or
    // more gives 42. For example, (140 + 140) / 2 = 140 is the first 33.
    EXPECT_EQ(ItemFlights::speedFor(o, {278, 0}), 18);  // (|dx| + |dy|) / 2 = 139
    EXPECT_EQ(ItemFlights::speedFor(o, {140, 140}), 33);
    EXPECT_EQ(ItemFlights::speedFor(o, {0, -499}), 33);  // 249
    EXPECT_EQ(ItemFlights::speedFor(o, {-250, 250}), 42);
}

TEST(ItemFlights, AFlightSpeedsUpToHalfWayThenArrivesOnce) {
    ItemFlights flights;
    // From x 100 to 900 the half-distance is 400, so the flight reaches the 42 band.
    const int i = flights.launch(2, 1, 0, {100, 100}, {900, 100}, 1);
    ASSERT_GE(i, 0);
    const ItemFlight& f = flights.all()[size_t(i)];
    // The first advance only holds the flight at its start; movement begins on the next 25 ms
    // tick.
    EXPECT_EQ(flights.advance(0).count, 0);
    EXPECT_EQ(f.position, (Point{100, 100}));  // the hold tick
    std::vector<int> steps;
    int last = 100, arrivals = 0;
    for (int tick = 1; tick < 100 && f.moving; ++tick) {
        const ItemFlights::Arrivals& a = flights.advance(uint32_t(tick) * 25);
        arrivals += a.count;
        if (a.count) EXPECT_EQ(a.items[0].kind, 2);
        steps.push_back(f.position.x - last);
        last = f.position.x;
        EXPECT_EQ(f.position.y, 100);
    }
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(f.position, (Point{900, 100}));
    EXPECT_LT(steps.front(), steps[2]);      // it speeds up
    // The second-to-last step lies well past half way and moves 84 = 2 × 42 pixels.
    EXPECT_EQ(steps[steps.size() - 2], 84);  // past half way: 2 x 42 a tick
    const uint32_t arrived = uint32_t(steps.size()) * 25;
    // The tick that lands the flight stamps hitStartMs with its own time, which is the step count
    // × 25.
    EXPECT_EQ(f.hitStartMs, arrived);
    EXPECT_EQ(flights.advance(arrived + 25).count, 0);
    // retire keeps a landed flight active until 500 ms after hitStartMs: 499 keeps it, and 500
    // ends it.
    flights.retire(arrived + 499, 500);
    EXPECT_TRUE(f.active);  // its hit animation plays on
    flights.retire(arrived + 500, 500);
    EXPECT_FALSE(f.active);
}

TEST(ItemFlights, BadKindsAndSeatsAndATwentyFirstFlightStartNothing) {
    ItemFlights flights;
    // Kinds 0 and 16 fall outside the item range, seat 6 is past the six seats, and a negative
    // third argument is refused.
    EXPECT_EQ(flights.launch(0, 1, 2, {}, {10, 10}), -1);
    EXPECT_EQ(flights.launch(16, 1, 2, {}, {10, 10}), -1);
    EXPECT_EQ(flights.launch(1, 6, 2, {}, {10, 10}), -1);
    EXPECT_EQ(flights.launch(1, 1, -1, {}, {10, 10}), -1);
    // Twenty flights fill seat 3's share, so the twenty-first from that seat returns -1.
    for (int n = 0; n < 20; ++n) EXPECT_GE(flights.launch(15, 3, 0, {}, {500, 500}), 0);
    EXPECT_EQ(flights.launch(15, 3, 0, {}, {500, 500}), -1);
    EXPECT_EQ(flights.inAirFrom(3), 20);
    EXPECT_GE(flights.launch(15, 4, 0, {}, {500, 500}), 0);  // another seat has its own twenty
    EXPECT_EQ(flights.activeCount(), 21);
}

}  // namespace
}  // namespace zembla
