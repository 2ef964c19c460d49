#include "core/bots/BotItemPlay.h"

#include <algorithm>

#include "core/match/ThrowItem.h"
#include "model/match/CatchableItem.h"

namespace zembla {

namespace {

using std::chrono::milliseconds;

// More finds, or as many reached earlier.
bool leads(const MatchSeat& a, const MatchSeat& b) {
    return a.found > b.found || (a.found == b.found && a.lastFind < b.lastFind);
}

bool opponents(const RoomMatch& match, int seat, int other) {
    return other != seat && (!match.teamMatch || match.seats[other].team != match.seats[seat].team);
}

}  // namespace

void BotItemPlay::begin(const RoomMatch& match, int seat) {
    const SeatItems& mine = match.items.seat(seat);
    slots_.clear();
    seenAppeared_ = mine.appeared;
    std::copy(std::begin(mine.arrived), std::end(mine.arrived), std::begin(seenArrived_));
    catching_ = false;
    hinted_ = false;
    useAt_ = {};
}

bool BotItemPlay::takeHint() {
    bool hinted = hinted_;
    hinted_ = false;
    return hinted;
}

int BotItemPlay::targetFor(const RoomMatch& match, int seat) {
    int best = -1;
    for (int other = 0; other < kSeats; ++other) {
        if (!opponents(match, seat, other) || !match.playing(other) || match.items.shielded(other)) continue;
        if (best < 0 || leads(match.seats[other], match.seats[best])) best = other;
    }
    return best;
}

void BotItemPlay::tick(GameWorld& world, int16_t serial, const RoomMatch& match, int seat) {
    if (!match.items.itemGame()) return;
    const SeatItems& mine = match.items.seat(seat);
    SteadyTime now = world.clock.steadyNow();
    auto nowMs = static_cast<uint32_t>(std::chrono::duration_cast<milliseconds>(now - match.start).count());
    noticeArrivals(mine, nowMs);
    if (mine.appeared != seenAppeared_) {
        seenAppeared_ = mine.appeared;
        planCatch(world, mine);
    }
    if (catching_ && now >= catchAt_) catchItem(world, nowMs);
    if (slots_.count() > 0 && now >= useAt_) useOldest(world, serial, match, seat);
}

void BotItemPlay::noticeArrivals(const SeatItems& mine, uint32_t nowMs) {
    for (int kind = ItemRules::kMinKind; kind <= ItemRules::kMaxKind; ++kind) {
        if (mine.arrived[kind] == seenArrived_[kind]) continue;
        seenArrived_[kind] = mine.arrived[kind];
        if (kind == ItemRules::kBlowOut) slots_.blowOut(nowMs);
        if (kind == ItemRules::kExactHint || kind == ItemRules::kAreaHint) hinted_ = true;
    }
}

// His click comes between half and one and a half times his pace after the
// item appeared; by then it may have run away.
void BotItemPlay::planCatch(GameWorld& world, const SeatItems& mine) {
    int32_t wait = skill_.catchMs / 2 + world.random.between(0, skill_.catchMs);
    bool looksAway = world.random.chance(skill_.catchMissPercent, 100);
    if (looksAway || wait >= static_cast<int32_t>(CatchableItem::kRunAwayMs)) {
        catching_ = false;
        ++missed_;
        return;
    }
    catching_ = true;
    catchAt_ = mine.appearedAt + milliseconds(wait);
}

void BotItemPlay::catchItem(GameWorld& world, uint32_t nowMs) {
    catching_ = false;
    ++caught_;
    bool wasEmpty = slots_.count() == 0;
    slots_.addRandom(world.random, nowMs);  // a sixth is lost, as on a client
    if (wasEmpty && slots_.count() > 0) useAt_ = world.clock.steadyNow() + holdWait(world);
}

void BotItemPlay::useOldest(GameWorld& world, int16_t serial, const RoomMatch& match, int seat) {
    int kind = slots_.kind(0);
    if (kind == ItemRules::kBlowOut) {
        if (!throwAt(world, serial, match, seat, kind)) {
            useAt_ = world.clock.steadyNow() + holdWait(world);  // every opponent is shielded: later
            return;
        }
    } else {
        hinted_ = true;
        ++usedOnSelf_;
    }
    slots_.removeAt(0);
    if (slots_.count() > 0) useAt_ = world.clock.steadyNow() + holdWait(world);
}

// False when there is nobody to throw at; a refused throw still uses the
// item up, as a client's slot is emptied once its message is sent.
bool BotItemPlay::throwAt(GameWorld& world, int16_t serial, const RoomMatch& match, int seat, int kind) {
    const OnlineUser* me = world.users.bySerial(serial);
    int target = targetFor(match, seat);
    if (!me || target < 0) return false;
    MsgFlyItem fly;
    fly.room = static_cast<int16_t>(me->room);
    fly.seat = static_cast<int16_t>(seat);
    fly.userId = match.seats[seat].userId;
    fly.item = static_cast<uint8_t>(kind);
    fly.targetSeat = static_cast<uint8_t>(target);
    fly.targetId = match.seats[target].userId;
    ThrowItem command(serial, fly);
    if (runCommand(command, world).ok)
        ++thrown_;
    else
        ++refused_;
    return true;
}

// Between half and one and a half times the time he keeps an item.
milliseconds BotItemPlay::holdWait(GameWorld& world) const {
    return milliseconds(skill_.holdMs / 2 + world.random.between(0, skill_.holdMs));
}

}  // namespace zembla
