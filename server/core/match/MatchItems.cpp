/*
 * Keeps the item state of one match per seat and draws item times and drops from the seeded random
 * source the caller passes in. begin resets everything and, in an item game, gives each
 * taking-part seat its first item time. due is then polled with the current time: once that time
 * has come, it draws what the time brings and schedules the next one. appear and thrown move the
 * throw credit up and down, startEffect and endEffects switch effects on and off by their end
 * times, and clearSeat wipes a seat that left.
 */
#include "core/match/MatchItems.h"

#include <algorithm>

#include "model/core/SeededRandom.h"

namespace zembla {

namespace {

using std::chrono::milliseconds;

using ItemRules::kReflectionFlag;
using ItemRules::kShieldFlag;
// The draws of an item time (0 to kDropChoices - 1) that bring effect items.
constexpr int kShieldDraw = MatchItems::kDropChoices - 2;
// With kDropChoices at 10, a draw of 8 brings a shield, 9 a reflection, and 0 through 7 a
// catchable item.
constexpr int kReflectionDraw = MatchItems::kDropChoices - 1;

milliseconds drawBetween(SeededRandom& random, milliseconds low, milliseconds high) {
    return milliseconds(
        random.between(static_cast<int32_t>(low.count()), static_cast<int32_t>(high.count())));
}

}  // namespace

void MatchItems::begin(bool itemGame, int timeOption, SteadyTime start, const bool (&takesPart)[kSeats],
                       SeededRandom& random) {
    *this = MatchItems{};
    itemGame_ = itemGame;
    // length_ supplies the per-flag effect values that effectLength multiplies.
    length_ = MatchLength::forTimeOption(timeOption);
    if (!itemGame_) return;
    for (int s = 0; s < kSeats; ++s)
        if (takesPart[s])
            seats_[static_cast<size_t>(s)].nextAt = start + drawBetween(random, kFirstItemMin, kFirstItemMax);
}

ItemDrop MatchItems::due(int seat, SteadyTime now, SeededRandom& random) {
    SeatItems& s = seats_[static_cast<size_t>(seat)];
    if (!itemGame_ || now < s.nextAt) return ItemDrop::None;
    // The kind is drawn before the next gap, so the seeded source yields its values in that order.
    int draw = random.below(kDropChoices);
    // The next time counts from now, not from the old nextAt, so a late poll pushes every later
    // time back. Example: polled at start + 9 s gives a next time between start + 21 s and start +
    // 33 s.
    s.nextAt = now + drawBetween(random, kItemGapMin, kItemGapMax);
    if (draw == kShieldDraw) return ItemDrop::Shield;
    if (draw == kReflectionDraw) return ItemDrop::Reflection;
    return ItemDrop::Catchable;
}

void MatchItems::appear(int seat, SteadyTime now) {
    SeatItems& s = seats_[static_cast<size_t>(seat)];
    ++s.appeared;
    s.appearedAt = now;
    // The credit is capped but appeared is not: a sixth appearance with credit 5 leaves credit at
    // 5 and appeared at 6.
    s.credit = std::min(s.credit + 1, ItemRules::kSlots);
}

void MatchItems::thrown(int seat) {
    SeatItems& s = seats_[static_cast<size_t>(seat)];
    // A throw at zero credit leaves the credit at zero rather than making it negative.
    s.credit = std::max(s.credit - 1, 0);
}

void MatchItems::arrive(int seat, int kind) {
    // Kinds outside the item range are ignored, which keeps the arrived index in bounds.
    if (ItemRules::isItemKind(kind)) ++seats_[static_cast<size_t>(seat)].arrived[kind];
}

bool MatchItems::startEffect(int seat, int kind, SteadyTime now) {
    int flag = ItemRules::effectFlag(kind);
    if (flag < 0) return false;
    SeatItems& s = seats_[static_cast<size_t>(seat)];
    s.effectOn[flag] = true;
    // Restarting an effect that is already on only moves its end to now plus the full length.
    s.effectEnds[flag] = now + effectLength(flag);
    return true;
}

bool MatchItems::under(int seat, int flag) const {
    // A flag outside 0..kEffectFlags-1 reads as not under the effect.
    return flag >= 0 && flag < ItemRules::kEffectFlags && seats_[static_cast<size_t>(seat)].effectOn[flag];
}

bool MatchItems::shielded(int seat) const {
    return under(seat, kShieldFlag);
}

bool MatchItems::reflecting(int seat) const {
    return under(seat, kReflectionFlag);
}

milliseconds MatchItems::effectLength(int flag) const {
    // The time option's table has values for the flags an effect kind sets (0..6).
    if (flag < 0 || flag >= kEffectFlags) return milliseconds(0);
    // Example: a 20 s shield is an effect value of 200 tenths times 100 ms.
    return kEffectUnit * length_.effectValues[flag];
}

std::vector<EffectEnd> MatchItems::endEffects(SteadyTime now) {
    std::vector<EffectEnd> ended;
    for (int seat = 0; seat < kSeats; ++seat) {
        SeatItems& s = seats_[static_cast<size_t>(seat)];
        for (int flag = 0; flag < ItemRules::kEffectFlags; ++flag) {
            // An effect ends once now reaches its end time. It is switched off here, so each end
            // is reported once.
            if (!s.effectOn[flag] || now < s.effectEnds[flag]) continue;
            s.effectOn[flag] = false;
            ended.push_back({seat, flag});
        }
    }
    return ended;
}

void MatchItems::clearSeat(int seat) {
    // The fresh SeatItems has nextAt at SteadyTime::max, so due returns None for this seat from
    // now on.
    seats_[static_cast<size_t>(seat)] = SeatItems{};  // no item time any more
}

}  // namespace zembla
