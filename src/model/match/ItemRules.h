// The item rules the client and the server share: the kinds a slot holds and
// what each does when it reaches a seat, the item kinds a flight or an effect
// message may carry, the program's item names, the effect flag each effect
// sets on a seat, and the pick of the item a caught runaway turns into.
#pragma once

#include <cstdint>

namespace zembla {

class SeededRandom;

namespace ItemRules {

inline constexpr int kSlots = 5;  // items one seat holds at most
inline constexpr int kFlightsPerSeat = 20;
inline constexpr int kEffectFlags = 8;  // effect flags 0..7 of a seat
inline constexpr int kMinKind = 1;      // kinds a flight or an effect message may carry
inline constexpr int kMaxKind = 15;

// The effects that guard a seat: a shield turns thrown items away, a
// reflection sends them back to their thrower.
inline constexpr int kShieldKind = 6, kReflectionKind = 7;
inline constexpr int kShieldFlag = 3, kReflectionFlag = 5;

// What a slot can hold: the three kinds a caught item turns into.
enum SlotKind : uint8_t { kBlowOut = 1, kExactHint = 2, kAreaHint = 3 };

inline bool isSlotKind(int kind) {
    return kind >= kBlowOut && kind <= kAreaHint;
}
inline bool isItemKind(int kind) {
    return kind >= kMinKind && kind <= kMaxKind;
}

// The tooltip of a slot item; empty for any other kind.
const char* slotTooltip(int kind);
// The name of an item kind in the program's item table; empty when it has none.
const char* itemName(int kind);
// The seat effect flag an effect of this kind sets, or -1 when it sets none.
int effectFlag(int kind);
// A caught item: r = random mod 12; kind 1 for r < 3, 2 for r < 7, else 3.
int pickCaughtItem(SeededRandom& random);
int caughtItemFor(int r);

}  // namespace ItemRules
}  // namespace zembla
