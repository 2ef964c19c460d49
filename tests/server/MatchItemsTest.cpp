// Items in a match over a game world without sockets: the item clock that
// makes catchable items appear for each playing seat and brings shields and
// reflections, throws checked against the sender, the target and the
// sender's credit, then relayed, blocked or sent back, effects that start
// where a flight lands and end on time, everything reset at the start, on
// the result and when a seat leaves, and the same bytes from the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "MatchWorld.h"
#include "core/match/ItemEvents.h"
#include "core/match/ThrowItem.h"

namespace zembla::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// live() steps in turns of this length, so an event due at some time can be seen up to one turn
// late. The timing bounds below add kTurn for that reason.
constexpr milliseconds kTurn{250};  // the server loop's longest turn

// This counts any signal from MsgFlyItem up to MsgItemAppear as an item message, so it needs all
// item messages to have signals in that one range.
bool isItemSignal(int16_t signal) {
    return signal >= MsgFlyItem::kSignal && signal <= MsgItemAppear::kSignal;
}

// Three players, a, b and c in seats 0, 1 and 2 of room 1, and what a test
// does with their items.
class ItemRoom {
  public:
    explicit ItemRoom(uint64_t seed = 7) : w(seed) {}

    // A match of the room's options: an item game unless items is 1.
    void start(int time = 0, int items = 0) {
        // The outbox is cleared after StartMatch, so every test sees only what follows the start.
        w.openRoom({a, b, c}, 6, 0, time, items);
        ASSERT_TRUE(w.run(StartMatch(a)).ok);
        w.out.sent.clear();
    }
    int seatOf(int16_t serial) { return w.room().seatOf(serial); }
    // This dereferences w.match(), so it may only be called while a match runs.
    MatchItems& items() { return w.match()->items; }
    const SeatItems& itemsOf(int16_t serial) { return items().seat(seatOf(serial)); }

    // Items made to appear for the player, as his item times do.
    void grant(int16_t serial, int count = 1) {
        // Each pass is one appearance at the current steady time. The credit counts these up to
        // kSlots, as the credit test shows.
        for (int i = 0; i < count; ++i) items().appear(seatOf(serial), w.clock.steadyNow());
    }
    // A throw as the sender's client sends it: his room, seat and id, and the
    // target's seat and id.
    MsgFlyItem throwOf(int16_t from, int16_t to, int kind) {
        // Every field comes from the server's own view of room, seats and ids, so this throw
        // passes the sender and target checks. Tests then spoil one field at a time.
        MsgFlyItem f;
        f.room = static_cast<int16_t>(w.room().info.room);
        f.seat = static_cast<int16_t>(seatOf(from));
        f.userId = w.user(from).info.userId;
        f.item = static_cast<uint8_t>(kind);
        f.targetSeat = static_cast<uint8_t>(seatOf(to));
        f.targetId = w.user(to).info.userId;
        return f;
    }
    CommandResult throwItem(int16_t from, int16_t to, int kind) {
        return w.run(ThrowItem(from, throwOf(from, to, kind)));
    }
    // This starts an effect straight through ItemEvents, without any throw, so no credit is spent
    // and no flight is sent.
    void effectOn(int16_t serial, int kind) {
        ItemEvents::startEffect(w.world(), w.room(), *w.match(), seatOf(serial), kind);
    }
    // Moves the clock on and lets the effects whose time is over end (no
    // item times: they would draw effects of their own).
    void endEffectsAfter(milliseconds span) {
        w.clock.advance(span);
        // Only effect ends run here. matches.tick is not called, so no new item times can add
        // effects of their own.
        ItemEvents::effectEnds(w.world(), w.room(), *w.match());
    }
    // Turns of the server's loop for `span`, or until the match is over.
    void live(milliseconds span) {
        // The loop stops early once the match is gone. span counts in whole turns, so seconds(200)
        // is 800 turns.
        for (milliseconds t{0}; t < span && w.match(); t += kTurn) {
            w.clock.advance(kTurn);
            w.matches.tick(w.world());
        }
    }
    // This counts over the whole record, so callers clear w.out.sent first when they want only new
    // messages.
    size_t itemMessages() const {
        return static_cast<size_t>(std::count_if(w.out.sent.begin(), w.out.sent.end(),
                                                 [](const auto& s) { return isItemSignal(s.signal); }));
    }
    // The effect messages a player got about one seat.
    std::vector<MsgItemUse> effectsStarted(int16_t to, int seat) {
        std::vector<MsgItemUse> out;
        // Only messages whose seat field equals seat are kept, whoever the receiver is.
        for (const MsgItemUse& m : w.out.to<MsgItemUse>(to))
            if (m.seat == seat) out.push_back(m);
        return out;
    }
    std::vector<MsgEffectEnd> effectsEnded(int16_t to, int seat) {
        std::vector<MsgEffectEnd> out;
        for (const MsgEffectEnd& m : w.out.to<MsgEffectEnd>(to))
            if (m.seat == seat) out.push_back(m);
        return out;
    }

    // w is declared before a, b and c. Members are built in declaration order, so the world exists
    // before the arrive calls below use it.
    MatchWorld w;
    // The three arrive in this order, and openRoom's list {a, b, c} puts them in seats 0, 1 and 2.
    int16_t a = w.arrive("a"), b = w.arrive("b"), c = w.arrive("c");
};

// ItemRoom as a base gives each TEST_F a fresh room, with a, b, c and w in reach.
class ItemMatchTest : public ::testing::Test, protected ItemRoom {};

// Time option 3 gives a long match. For each seat, the test records the turns when its catchable
// items plus effect items grow. It then checks the first time and every gap against the MatchItems
// bounds, and who hears of what.
TEST_F(ItemMatchTest, EachPlayingSeatGetsItsOwnItemTimesOnTheClock) {
    start(3);  // ten minutes: many item times
    // One millisecond short of the earliest item time, no item message may have gone out yet.
    w.clock.advance(MatchItems::kFirstItemMin - milliseconds(1));
    w.matches.tick(w.world());
    EXPECT_EQ(itemMessages(), 0u);

    // Each seat's item times: a catchable item to its client alone, or a
    // shield or reflection on it told to the whole room.
    struct Seen {
        std::vector<SteadyTime> times;
        size_t catchable = 0, effects = 0;
    };
    const int16_t players[] = {a, b, c};
    Seen seen[3];
    int shields = 0, reflections = 0;
    const SteadyTime start = w.match()->start;
    const SteadyTime cFinishes = start + std::chrono::minutes(5);
    while (w.match()) {
        w.clock.advance(kTurn);
        // Checking playing(2) keeps c's FinishPlay to a single call, made at the first turn on or
        // after five minutes.
        if (w.match()->playing(2) && w.clock.steadyNow() >= cFinishes) {
            ASSERT_TRUE(w.run(FinishPlay(c)).ok);
        }
        w.matches.tick(w.world());
        for (int i = 0; i < 3; ++i) {
            Seen& s = seen[i];
            const size_t catchable = w.out.to<MsgItemAppear>(players[i]).size();
            // a hears of every effect on any seat, so counting a's messages about seat i counts
            // seat i's effects.
            const size_t effects = effectsStarted(a, i).size();
            if (catchable + effects == s.catchable + s.effects) continue;
            // At most one item time may fall in one 250 ms turn. Two in one turn would hide a gap
            // from the checks below.
            ASSERT_EQ(catchable + effects, s.catchable + s.effects + 1) << "two item times in one turn";
            s.times.push_back(w.clock.steadyNow());
            s.catchable = catchable;
            s.effects = effects;
        }
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Seen& s = seen[i];
        ASSERT_GE(s.times.size(), 2u);
        EXPECT_GE(s.times[0] - start, MatchItems::kFirstItemMin);
        EXPECT_LE(s.times[0] - start, MatchItems::kFirstItemMax + kTurn);
        for (size_t k = 1; k < s.times.size(); ++k) {
            EXPECT_GE(s.times[k] - s.times[k - 1], MatchItems::kItemGapMin);
            EXPECT_LE(s.times[k] - s.times[k - 1], MatchItems::kItemGapMax + kTurn);
        }
        for (const MsgItemAppear& m : w.out.to<MsgItemAppear>(players[i])) {
            EXPECT_EQ(m.seat, i);
            EXPECT_EQ(m.userId, w.user(players[i]).info.userId);
        }
        for (const MsgItemUse& m : effectsStarted(a, i)) {
            EXPECT_TRUE(m.item == MatchItems::kShieldKind || m.item == MatchItems::kReflectionKind)
                << int(m.item);
            EXPECT_EQ(m.targetSeat, i);
            EXPECT_EQ(m.userId, w.user(players[i]).info.userId);
            shields += m.item == MatchItems::kShieldKind;
            reflections += m.item == MatchItems::kReflectionKind;
        }
        // Everyone hears of every effect item, and of each one's end.
        EXPECT_EQ(effectsStarted(b, i).size(), s.effects);
        EXPECT_EQ(effectsStarted(c, i).size(), s.effects);
        EXPECT_LE(effectsEnded(a, i).size(), s.effects);
    }
    // The total receivers of MsgItemAppear equals the sum of each seat's own count, so no
    // catchable item went to anyone but its seat.
    EXPECT_EQ(w.out.recipients(MsgItemAppear::kSignal).size(),
              seen[0].catchable + seen[1].catchable + seen[2].catchable);
    EXPECT_GT(seen[0].catchable, 0u);
    EXPECT_GT(shields, 0);
    EXPECT_GT(reflections, 0);
    // c finished halfway: no item time of his after that.
    EXPECT_LT(seen[2].times.back(), start + std::chrono::minutes(5));
    // a still gets item times after nine minutes, so the item clock keeps running to the end of
    // the match.
    EXPECT_GT(seen[0].times.back(), start + std::chrono::minutes(9));
}

// Seven appearances are all counted in appeared, but credit stops at kSlots. Exactly kSlots throws
// then succeed, and the next one is refused.
TEST_F(ItemMatchTest, TheCreditCountsItemsMadeToAppearUpToFiveAsTheSlotsHold) {
    start();
    grant(a, 7);
    EXPECT_EQ(itemsOf(a).appeared, 7);
    EXPECT_EQ(itemsOf(a).credit, ItemRules::kSlots);
    for (int i = 0; i < ItemRules::kSlots; ++i) ASSERT_TRUE(throwItem(a, b, 2).ok) << i;
    EXPECT_EQ(throwItem(a, b, 2).reason, kMatchNoItemHeld);
    EXPECT_EQ(w.out.to<MsgFlyItem>(b).size(), size_t(ItemRules::kSlots));
    EXPECT_EQ(itemsOf(b).arrived[2], ItemRules::kSlots);
}

// Item option 1 makes a game without items. The throw is refused, the match ends within 200 s with
// one result, and no item message goes out.
TEST_F(ItemMatchTest, ANoItemGameHasNoItemTimesAndTakesNoThrow) {
    start(0, 1);
    EXPECT_FALSE(items().itemGame());
    EXPECT_EQ(throwItem(a, b, 2).reason, kMatchNoItemGame);
    live(seconds(200));
    ASSERT_EQ(w.match(), nullptr);
    EXPECT_EQ(w.out.to<MsgGameResult>(a).size(), 1u);
    EXPECT_EQ(itemMessages(), 0u);
}

// A throw is relayed to every seat but the sender's, with the server's seat and id fields. A hint
// starts no effect, and a single held item allows one throw only.
TEST_F(ItemMatchTest, AThrowGoesToTheRoomButItsSenderWithTheServersSeatsAndIds) {
    start();
    grant(a);
    ASSERT_TRUE(throwItem(a, b, ItemRules::kExactHint).ok);
    EXPECT_TRUE(w.out.to<MsgFlyItem>(a).empty());  // his client launched it already
    for (int16_t s : {b, c}) {
        MsgFlyItem got;
        ASSERT_TRUE(w.out.only(s, got)) << s;
        EXPECT_EQ(got.room, 1);
        EXPECT_EQ(got.seat, 0);
        EXPECT_EQ(got.userId.view(), "a");
        EXPECT_EQ(got.item, ItemRules::kExactHint);
        EXPECT_EQ(got.targetSeat, 1);
        EXPECT_EQ(got.targetId.view(), "b");
    }
    EXPECT_EQ(w.out.recipients(MsgItemUse::kSignal).size(), 0u);  // a hint sets no effect
    EXPECT_EQ(itemsOf(a).credit, 0);
    EXPECT_EQ(itemsOf(b).arrived[ItemRules::kExactHint], 1);

    w.out.sent.clear();
    EXPECT_EQ(throwItem(a, b, ItemRules::kExactHint).reason, kMatchNoItemHeld);  // one item, one throw
    // A refused throw sends nothing at all.
    EXPECT_TRUE(w.out.sent.empty());
}

// What a bad throw changes: nothing sent about items, the sender's credit
// and every seat's arrivals and effects as they were.
struct ItemState {
    // One value per seat and field. The defaulted == compares every array element.
    int credit[kSeats] = {};
    int arrived[kSeats] = {};
    int effects[kSeats] = {};
    bool operator==(const ItemState&) const = default;
};

// Arrivals are summed over kinds, and effect flags over kEffectFlags, into one number per seat.
// Any change shows up, though not which kind or flag changed.
ItemState stateOf(const MatchItems& items) {
    ItemState s;
    for (int seat = 0; seat < kSeats; ++seat) {
        const SeatItems& i = items.seat(seat);
        s.credit[seat] = i.credit;
        for (int n : i.arrived) s.arrived[seat] += n;
        for (int flag = 0; flag < ItemRules::kEffectFlags; ++flag) s.effects[seat] += items.under(seat, flag);
    }
    return s;
}

// Each case starts a fresh match with its item option and grants a one item unless grant is false.
// It builds a valid blow-out throw from a at b, then lets setUp spoil it, change the room or swap
// the sender. The expected reason must come back with no item message and an unchanged item state.
TEST(ItemThrowRefusalTest, BadThrowsAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        int32_t reason;
        std::function<void(ItemRoom&, MsgFlyItem&, int16_t& sender)> setUp;
        int items = 0;  // the room's item option
        bool grant = true;
    };
    const Case cases[] = {
        {"kind 0", kMatchBadItem, [](ItemRoom&, MsgFlyItem& f, int16_t&) { f.item = 0; }},
        {"kind 16", kMatchBadItem, [](ItemRoom&, MsgFlyItem& f, int16_t&) { f.item = 16; }},
        {"kind 255", kMatchBadItem, [](ItemRoom&, MsgFlyItem& f, int16_t&) { f.item = 255; }},
        {"at a free seat", kMatchBadTarget,
         [](ItemRoom&, MsgFlyItem& f, int16_t&) {
             // Only seats 0 to 2 hold players. The id is cleared so that the free seat is the only
             // thing named.
             f.targetSeat = 4;
             f.targetId = {};
         }},
        {"at seat 6", kMatchBadTarget, [](ItemRoom&, MsgFlyItem& f, int16_t&) { f.targetSeat = 6; }},
        {"at seat 200", kMatchBadTarget, [](ItemRoom&, MsgFlyItem& f, int16_t&) { f.targetSeat = 200; }},
        {"at himself", kMatchBadTarget,
         [](ItemRoom& r, MsgFlyItem& f, int16_t&) {
             // Seat and id are both the sender's own.
             f.targetSeat = 0;
             f.targetId = r.w.user(r.a).info.userId;
         }},
        {"at a seat that finished", kMatchBadTarget,
         [](ItemRoom& r, MsgFlyItem&, int16_t&) { ASSERT_TRUE(r.w.run(FinishPlay(r.b)).ok); }},
        {"at a seat that left", kMatchBadTarget,
         [](ItemRoom& r, MsgFlyItem&, int16_t&) { ASSERT_TRUE(r.w.run(LeaveRoom(r.b)).ok); }},
        {"at an unknown id", kMatchBadTarget,
         [](ItemRoom&, MsgFlyItem& f, int16_t&) { f.targetId.set("nobody"); }},
        {"at b's seat by c's id", kMatchBadTarget,
         [](ItemRoom& r, MsgFlyItem& f, int16_t&) { f.targetId = r.w.user(r.c).info.userId; }},
        {"from a forged seat", kMatchForged, [](ItemRoom&, MsgFlyItem& f, int16_t&) { f.seat = 2; }},
        {"from a forged id", kMatchForged,
         [](ItemRoom& r, MsgFlyItem& f, int16_t&) { f.userId = r.w.user(r.c).info.userId; }},
        {"for another room", kMatchForged, [](ItemRoom&, MsgFlyItem& f, int16_t&) { f.room = 2; }},
        {"from a seat that finished", kMatchNotPlaying,
         [](ItemRoom& r, MsgFlyItem&, int16_t&) { ASSERT_TRUE(r.w.run(FinishPlay(r.a)).ok); }},
        {"from the lobby", kMatchNotInRoom,
         [](ItemRoom& r, MsgFlyItem&, int16_t& sender) { sender = r.w.arrive("d"); }},
        {"from a seat that left", kMatchNotInRoom,
         [](ItemRoom& r, MsgFlyItem&, int16_t&) { ASSERT_TRUE(r.w.run(LeaveRoom(r.a)).ok); }},
        {"with no item", kMatchNoItemHeld, [](ItemRoom&, MsgFlyItem&, int16_t&) {}, 0, false},
        {"one more than his items", kMatchNoItemHeld,
         [](ItemRoom& r, MsgFlyItem&, int16_t&) { ASSERT_TRUE(r.throwItem(r.a, r.c, 1).ok); }},
        {"in a no-item game", kMatchNoItemGame, [](ItemRoom&, MsgFlyItem&, int16_t&) {}, 1, false},
        {"after the result", kMatchNoMatch,
         [](ItemRoom& r, MsgFlyItem&, int16_t&) {
             // All three finish, so the result is sent and the match is gone. The state check
             // below is skipped for this case.
             for (int16_t s : {r.a, r.b, r.c}) ASSERT_TRUE(r.w.run(FinishPlay(s)).ok);
             ASSERT_EQ(r.w.out.to<MsgGameResult>(r.a).size(), 1u);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh room per case keeps one case's changes from reaching the next.
        auto r = std::make_unique<ItemRoom>();
        r->start(0, k.items);
        if (k.grant) r->grant(r->a);
        MsgFlyItem f = r->throwOf(r->a, r->b, ItemRules::kBlowOut);
        int16_t sender = r->a;
        k.setUp(*r, f, sender);
        const RoomMatch* before = r->w.match();
        // With no match left, an empty ItemState stands for the state.
        const ItemState state = before ? stateOf(before->items) : ItemState{};
        r->w.out.sent.clear();
        // setUp may have replaced the sender with a lobby user, d.
        EXPECT_EQ(r->w.run(ThrowItem(sender, f)).reason, k.reason);
        EXPECT_EQ(r->itemMessages(), 0u);
        if (const RoomMatch* m = r->w.match()) {
            EXPECT_TRUE(stateOf(m->items) == state);
        }
    }
}

// A shield on b is told to all three players. While it lasts, every throw at b is blocked for all,
// starts nothing and still spends the thrower's item.
TEST_F(ItemMatchTest, AShieldBlocksEveryThrowWhileItLastsThenEnds) {
    start();
    effectOn(b, MatchItems::kShieldKind);
    for (int16_t s : {a, b, c}) {
        MsgItemUse on;
        ASSERT_TRUE(w.out.only(s, on)) << s;
        EXPECT_EQ(on.seat, 1);
        EXPECT_EQ(on.userId.view(), "b");
        EXPECT_EQ(on.item, MatchItems::kShieldKind);
        EXPECT_EQ(on.targetSeat, 1);
    }
    EXPECT_TRUE(items().shielded(1));

    grant(a, 3);
    w.out.sent.clear();
    ASSERT_TRUE(throwItem(a, b, ItemRules::kBlowOut).ok);
    for (int16_t s : {a, b, c}) {
        MsgItemBlocked blocked;
        ASSERT_TRUE(w.out.only(s, blocked)) << s;
        EXPECT_EQ(blocked.room, 1);
        EXPECT_EQ(blocked.seat, 1);
        EXPECT_EQ(blocked.userId.view(), "b");
    }
    EXPECT_TRUE(w.out.recipients(MsgFlyItem::kSignal).empty());
    EXPECT_TRUE(w.out.recipients(MsgItemUse::kSignal).empty());  // the blow-out's effect never started
    EXPECT_EQ(itemsOf(a).credit, 2);                             // the item is spent all the same
    EXPECT_EQ(itemsOf(b).arrived[ItemRules::kBlowOut], 0);

    // The shield's effect flag is 3, the same value the end message carries below.
    const milliseconds shield = items().effectLength(3);
    EXPECT_EQ(shield, seconds(20));
    // One millisecond before the twenty seconds are up, the shield still holds and still blocks.
    endEffectsAfter(shield - milliseconds(1));
    EXPECT_TRUE(w.out.recipients(MsgEffectEnd::kSignal).empty());
    ASSERT_TRUE(throwItem(a, b, ItemRules::kBlowOut).ok);
    EXPECT_EQ(w.out.to<MsgItemBlocked>(a).size(), 2u);

    // At exactly twenty seconds the end goes out to all three, and throws at b fly again.
    endEffectsAfter(milliseconds(1));
    for (int16_t s : {a, b, c}) {
        MsgEffectEnd end;
        ASSERT_TRUE(w.out.only(s, end)) << s;
        EXPECT_EQ(end.seat, 1);
        EXPECT_EQ(end.userId.view(), "b");
        EXPECT_EQ(end.effect, 3);
    }
    EXPECT_FALSE(items().shielded(1));
    ASSERT_TRUE(throwItem(a, b, ItemRules::kBlowOut).ok);
    EXPECT_EQ(w.out.to<MsgFlyItem>(c).size(), 1u);
    // The count stays at two, so the third throw was not blocked.
    EXPECT_EQ(w.out.to<MsgItemBlocked>(a).size(), 2u);
}

// A reflection on b sends a's blow-out back. Everyone sees the flight back, then the effect
// starting on seat 0. The arrival and the effect flag land on a, not on b.
TEST_F(ItemMatchTest, AReflectionSendsTheItemBackToLandOnItsThrower) {
    start();
    effectOn(b, MatchItems::kReflectionKind);
    grant(a);
    w.out.sent.clear();
    ASSERT_TRUE(throwItem(a, b, ItemRules::kBlowOut).ok);
    for (int16_t s : {a, b, c}) {
        SCOPED_TRACE(s);
        // The flight back, then the effect it starts where it lands.
        EXPECT_EQ(w.out.signalsTo(s), (std::vector<int16_t>{MsgItemReflected::kSignal, MsgItemUse::kSignal}));
        MsgItemReflected back;
        ASSERT_TRUE(w.out.only(s, back));
        EXPECT_EQ(back.room, 1);
        EXPECT_EQ(back.seat, 1);
        EXPECT_EQ(back.userId.view(), "b");
        EXPECT_EQ(back.targetId.view(), "a");
        EXPECT_EQ(back.item, ItemRules::kBlowOut);
        MsgItemUse landed;
        ASSERT_TRUE(w.out.only(s, landed));
        EXPECT_EQ(landed.seat, 0);
        EXPECT_EQ(landed.userId.view(), "a");
        EXPECT_EQ(landed.item, ItemRules::kBlowOut);
    }
    EXPECT_EQ(itemsOf(a).arrived[ItemRules::kBlowOut], 1);
    EXPECT_EQ(itemsOf(b).arrived[ItemRules::kBlowOut], 0);
    EXPECT_TRUE(items().under(0, ItemRules::effectFlag(ItemRules::kBlowOut)));
    EXPECT_FALSE(items().under(1, ItemRules::effectFlag(ItemRules::kBlowOut)));

    // A shield as well: the shield blocks first.
    effectOn(b, MatchItems::kShieldKind);
    grant(c);
    w.out.sent.clear();
    // With both a shield and a reflection on b, c sees only a block, with no reflection.
    ASSERT_TRUE(throwItem(c, b, ItemRules::kAreaHint).ok);
    EXPECT_EQ(w.out.signalsTo(c), (std::vector<int16_t>{MsgItemBlocked::kSignal}));
}

// Each case gives the time option, a kind, the flag that kind sets, and how long it lasts. Kind 11
// lasts 15 s under time 0 but 30 s under time 3, so the length depends on both. No end may come
// one millisecond early, and exactly one must come at the length.
TEST(ItemEffectTest, AFlightThatLandsStartsItsKindsEffectForTheTimeOptionsValueInTenthsOfASecond) {
    struct Case {
        int time;
        int kind;
        int flag;
        milliseconds length;
    };
    const Case cases[] = {
        {0, 1, 0, seconds(10)}, {0, 11, 6, seconds(15)}, {0, 6, 3, seconds(20)}, {1, 10, 1, seconds(15)},
        {1, 5, 4, seconds(15)}, {2, 7, 5, seconds(40)},  {3, 3, 2, seconds(20)}, {3, 11, 6, seconds(30)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "time " << k.time << ", kind " << k.kind);
        ItemRoom r;
        r.start(k.time);
        r.grant(r.a);
        ASSERT_TRUE(r.throwItem(r.a, r.b, k.kind).ok);
        for (int16_t s : {r.a, r.b, r.c}) {
            std::vector<MsgItemUse> on = r.effectsStarted(s, 1);
            ASSERT_EQ(on.size(), 1u) << s;
            EXPECT_EQ(on[0].item, k.kind);
        }
        EXPECT_TRUE(r.items().under(1, k.flag));
        r.endEffectsAfter(k.length - milliseconds(1));
        EXPECT_TRUE(r.effectsEnded(r.a, 1).empty());
        r.endEffectsAfter(milliseconds(1));
        for (int16_t s : {r.a, r.b, r.c}) {
            std::vector<MsgEffectEnd> off = r.effectsEnded(s, 1);
            ASSERT_EQ(off.size(), 1u) << s;
            EXPECT_EQ(off[0].effect, k.flag);
        }
        EXPECT_FALSE(r.items().under(1, k.flag));
    }
}

TEST_F(ItemMatchTest, AKindWithoutAnEffectStartsNoneAndAnEffectStartedAgainRunsFromThen) {
    start();
    // These kinds start no effect at all, so no MsgItemUse is sent for any of them.
    for (int kind : {2, 4, 8, 9, 12, 15}) {
        grant(a);
        ASSERT_TRUE(throwItem(a, b, kind).ok) << kind;
    }
    EXPECT_TRUE(w.out.recipients(MsgItemUse::kSignal).empty());

    effectOn(c, MatchItems::kShieldKind);
    endEffectsAfter(seconds(15));
    // The restart counts from now. At 19 s after it, 34 s after the first start, the shield still
    // holds; it ends at 20 s, with one end and two starts.
    effectOn(c, MatchItems::kShieldKind);  // again: 20 s from now
    endEffectsAfter(seconds(19));
    EXPECT_TRUE(items().shielded(2));
    EXPECT_TRUE(effectsEnded(a, 2).empty());
    endEffectsAfter(seconds(1));
    EXPECT_EQ(effectsEnded(a, 2).size(), 1u);
    EXPECT_EQ(effectsStarted(a, 2).size(), 2u);
}

// When b leaves, his credit and shield go with him while a keeps his own. Finishing a and c then
// ends the match, and the next match starts with every seat's items at zero.
TEST_F(ItemMatchTest, ItemsAreResetWhenASeatLeavesOnTheResultAndAtTheNextStart) {
    start();
    grant(b, 2);
    grant(a, 2);
    effectOn(b, MatchItems::kShieldKind);
    effectOn(a, MatchItems::kReflectionKind);
    ASSERT_TRUE(w.run(LeaveRoom(b)).ok);
    EXPECT_EQ(itemsOf(a).credit, 2);
    EXPECT_EQ(items().seat(1).credit, 0);
    EXPECT_FALSE(items().shielded(1));
    w.out.sent.clear();
    endEffectsAfter(seconds(60));
    // Sixty seconds pass, yet only a's reflection ends.
    EXPECT_TRUE(effectsEnded(a, 1).empty());  // b's shield left with him
    EXPECT_EQ(effectsEnded(a, 0).size(), 1u);

    // The result: nothing can be thrown any more.
    ASSERT_TRUE(w.run(FinishPlay(a)).ok);
    ASSERT_TRUE(w.run(FinishPlay(c)).ok);
    ASSERT_EQ(w.match(), nullptr);
    // An empty message is enough here: once no match runs, the refusal is kMatchNoMatch whatever
    // the fields say.
    EXPECT_EQ(w.run(ThrowItem(a, MsgFlyItem{})).reason, kMatchNoMatch);

    // The next match starts from nothing.
    w.clock.advance(MatchTable::kResultShowTime);
    // Ticking after kResultShowTime lets the table move past the result, so b's join and the next
    // StartMatch are taken.
    w.matches.tick(w.world());
    ASSERT_TRUE(w.join(b).ok);
    ASSERT_TRUE(w.run(ReportPictures(b, 10)).ok);
    ASSERT_TRUE(w.run(StartMatch(a)).ok);
    for (int seat = 0; seat < 3; ++seat) {
        EXPECT_EQ(items().seat(seat).credit, 0) << seat;
        EXPECT_EQ(items().seat(seat).appeared, 0) << seat;
        for (int flag = 0; flag < ItemRules::kEffectFlags; ++flag) EXPECT_FALSE(items().under(seat, flag));
    }
    EXPECT_EQ(throwItem(a, b, 1).reason, kMatchNoItemHeld);
}

// Three players who throw every item the clock gives them, each at the
// next one round the table, for a whole match.
std::vector<RecordingOutbox::Sent> throwingMatch(uint64_t seed) {
    // Each turn, each player who can throw aims at the next one round the table. The kind cycles
    // 1, 2, ... 11, 1, because 1 + kind++ % 11 stays in 1..11.
    ItemRoom r(seed);
    r.start();
    int kind = 0;
    while (r.w.match()) {
        r.live(kTurn);
        for (auto [from, to] : {std::pair{r.a, r.b}, std::pair{r.b, r.c}, std::pair{r.c, r.a}}) {
            // live can end the match within its turn, so the match is checked again before every
            // throw.
            if (r.w.match() && r.items().canThrow(r.seatOf(from))) {
                EXPECT_TRUE(r.throwItem(from, to, 1 + kind++ % 11).ok);
            }
        }
    }
    return r.w.out.sent;
}

TEST(ItemReplayTest, TheSameSeedAndThrowsGiveTheSameBytes) {
    std::vector<RecordingOutbox::Sent> first = throwingMatch(21);
    const auto throws = std::count_if(first.begin(), first.end(),
                                      [](const auto& s) { return s.signal == MsgFlyItem::kSignal; });
    // More than ten flights make sure the comparisons below cover real throws, not just the item
    // clock.
    EXPECT_GT(throws, 10);
    EXPECT_EQ(first, throwingMatch(21));
    EXPECT_NE(first, throwingMatch(22));
}

}  // namespace
}  // namespace zembla::test
