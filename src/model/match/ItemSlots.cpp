/*
 * Keeps the held kinds packed at the front of a five-entry array, with count_ as the end. The
 * selection and the new-item slot are indices into that array, and removal and blow-out keep them
 * within it.
 */
#include "model/match/ItemSlots.h"

namespace zembla {

bool ItemSlots::add(int kind, uint32_t nowMs) {
    if (!ItemRules::isSlotKind(kind) || count_ >= kSlots) return false;
    kinds_[count_] = uint8_t(kind);
    newSlot_ = count_;
    newStartMs_ = nowMs;
    // Only the first item sets the selection; later adds keep whatever slot is selected.
    if (count_ == 0) selected_ = 0;
    ++count_;
    return true;
}

int ItemSlots::addRandom(SeededRandom& random, uint32_t nowMs) {
    const int kind = ItemRules::pickCaughtItem(random);
    return add(kind, nowMs) ? kind : 0;
}

bool ItemSlots::select(int n) {
    if (n < 0 || n >= count_) return false;
    selected_ = n;
    return true;
}

bool ItemSlots::removeAt(int n) {
    if (n < 0 || n >= count_) return false;
    // E.g. slots [1, 3, 2] with n = 0 become [3, 2], and the freed last entry is zeroed.
    for (int i = n; i + 1 < count_; ++i) kinds_[i] = kinds_[i + 1];
    kinds_[--count_] = 0;
    // A selection still below count keeps its index, so it may now point at the item that moved up
    // into it.
    if (selected_ >= count_) selected_ = count_ > 0 ? 0 : -1;
    if (newSlot_ >= count_) newSlot_ = -1;
    return true;
}

int ItemSlots::blowOut(uint32_t nowMs) {
    const int held = count_;
    kinds_.fill(0);
    count_ = 0;
    selected_ = -1;
    newSlot_ = -1;
    if (held > 0) {
        // When nothing was held, blown_ keeps its value, so an empty blow-out starts no animation.
        blown_ = held;
        blowOutStartMs_ = nowMs;
    }
    return held;
}

}  // namespace zembla
