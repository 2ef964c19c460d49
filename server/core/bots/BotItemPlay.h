// The items of one seat played by the server itself (a bot or a resident),
// as a player plays them on his client. He sees the catchable item the
// server makes appear for his seat and clicks it after a wait drawn from his
// skill: a wait past the item's run-away time, or an item he does not look
// at, and it is gone. A caught item goes into his five slots with the
// client's own pick (ItemRules). After holding it a while he uses his oldest
// item: a blow-out he throws (ThrowItem, as a client's MSG_FLY_ITEM) at the
// opponent who leads, never at a seat under a shield (he keeps it while
// every opponent has one); a hint he uses on himself, which tells nobody, and
// his next click finds. A blow-out that reaches him empties his slots, a
// hint that reaches him helps his next click. Every wait comes from the
// server's clock and its seeded random source.
#pragma once

#include <cstdint>

#include "core/GameWorld.h"
#include "core/bots/BotSkill.h"
#include "model/match/ItemSlots.h"

namespace zembla {

class BotItemPlay {
  public:
    explicit BotItemPlay(BotSkill skill = {}) : skill_(skill) {}

    // A new match for this seat: empty slots, nothing seen yet.
    void begin(const RoomMatch& match, int seat);
    // Catches, lets run away and uses items when their time has come.
    void tick(GameWorld& world, int16_t serial, const RoomMatch& match, int seat);
    // Whether a hint shows him a difference for his next click; each hint
    // helps one click.
    bool takeHint();

    // The seat a throw of his goes to: of the seats still playing that are
    // not his nor of his team, the one with the most finds (the earlier of
    // equals, then the lower seat), leaving out those under a shield; -1
    // when there is none.
    static int targetFor(const RoomMatch& match, int seat);

    // What he did with items, all matches together.
    int caught() const { return caught_; }
    int missed() const { return missed_; }
    int thrown() const { return thrown_; }
    int refused() const { return refused_; }
    int usedOnSelf() const { return usedOnSelf_; }

  private:
    void noticeArrivals(const SeatItems& mine, uint32_t nowMs);
    void planCatch(GameWorld& world, const SeatItems& mine);
    void catchItem(GameWorld& world, uint32_t nowMs);
    void useOldest(GameWorld& world, int16_t serial, const RoomMatch& match, int seat);
    bool throwAt(GameWorld& world, int16_t serial, const RoomMatch& match, int seat, int kind);
    std::chrono::milliseconds holdWait(GameWorld& world) const;

    BotSkill skill_;
    ItemSlots slots_;
    int seenAppeared_ = 0;
    int seenArrived_[ItemRules::kMaxKind + 1] = {};
    bool catching_ = false;
    SteadyTime catchAt_{};
    SteadyTime useAt_{};
    bool hinted_ = false;
    int caught_ = 0;
    int missed_ = 0;
    int thrown_ = 0;
    int refused_ = 0;
    int usedOnSelf_ = 0;
};

}  // namespace zembla
