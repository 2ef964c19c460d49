// The items of one running match, as the server keeps them: per seat its
// next item time, the catchable items made to appear for it and the credit
// they give for throws, the effects on it and when each ends, and the
// flights that reached it. Only state and rules: ItemEvents and ThrowItem
// send what follows from them.
//
// What a seat holds is on its client (the catch turns into a slot item of
// the client's own pick, a hint used on oneself tells nobody), so the server
// keeps an upper bound instead: one credit per catchable item made to appear,
// at most five (a client holds no more), one spent per throw. A throw without
// credit cannot come from a client that plays by the rules.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "core/ServerClock.h"
#include "model/match/ItemRules.h"
#include "model/match/MatchLength.h"
#include "protocol/RoomRecords.h"

namespace zembla {

class SeededRandom;

// What a seat's item time brings: a catchable item for its client, or an
// effect item the server uses on the seat at once.
enum class ItemDrop { None, Catchable, Shield, Reflection };

struct SeatItems {
    SteadyTime nextAt = SteadyTime::max();  // the seat's next item time
    int appeared = 0;                       // catchable items made to appear for it
    SteadyTime appearedAt{};                // when the last one appeared
    int credit = 0;                         // throws it may make
    bool effectOn[ItemRules::kEffectFlags] = {};
    SteadyTime effectEnds[ItemRules::kEffectFlags] = {};
    int arrived[ItemRules::kMaxKind + 1] = {};  // flights that reached it, by kind
};

struct EffectEnd {
    int seat = 0;
    int flag = 0;
};

class MatchItems {
  public:
    // The first item time of a seat, then the gaps between two.
    static constexpr std::chrono::milliseconds kFirstItemMin{6000}, kFirstItemMax{12000};
    static constexpr std::chrono::milliseconds kItemGapMin{12000}, kItemGapMax{24000};
    // Of ten item times, one brings a shield and one a reflection; the rest
    // a catchable item.
    static constexpr int kDropChoices = 10;
    // An effect lasts the effect value of its flag for the room's time option,
    // in tenths of a second (a shield 20 s in a 3-minute match, 40 s in a
    // 10-minute one).
    static constexpr std::chrono::milliseconds kEffectUnit{100};
    // The effect kinds of a shield and a reflection (the shared item rules').
    static constexpr int kShieldKind = ItemRules::kShieldKind, kReflectionKind = ItemRules::kReflectionKind;

    // A new match: in an item game every seat that takes part gets its first
    // item time; otherwise nothing ever comes.
    void begin(bool itemGame, int timeOption, SteadyTime start, const bool (&takesPart)[kSeats],
               SeededRandom& random);
    bool itemGame() const { return itemGame_; }
    const SeatItems& seat(int s) const { return seats_[static_cast<size_t>(s)]; }

    // What the seat's item time brings once it has come (the next one is
    // drawn at once); ItemDrop::None before. Ask only for seats that play.
    ItemDrop due(int seat, SteadyTime now, SeededRandom& random);
    // A catchable item appears for the seat: one more credit, five at most.
    void appear(int seat, SteadyTime now);
    bool canThrow(int seat) const { return seats_[static_cast<size_t>(seat)].credit > 0; }
    void thrown(int seat);
    // A flight reached the seat (relayed to it, or sent back to its thrower).
    void arrive(int seat, int kind);

    // Starts the effect of a kind on a seat, or starts it again from now when
    // it is on; false when the kind has no effect.
    bool startEffect(int seat, int kind, SteadyTime now);
    bool under(int seat, int flag) const;
    bool shielded(int seat) const;
    bool reflecting(int seat) const;
    std::chrono::milliseconds effectLength(int flag) const;
    // The effects whose time is over, now off, in seat and flag order.
    std::vector<EffectEnd> endEffects(SteadyTime now);
    // The seat has left the match: its credit and effects are gone.
    void clearSeat(int seat);

  private:
    bool itemGame_ = false;
    MatchLength length_;
    std::array<SeatItems, kSeats> seats_{};
};

}  // namespace zembla
