// The local seat's five item slots: the items in the order they were caught,
// the selected slot and what the screen animates (a new item, a blow-out).
// Only item games fill them; every operation checks its index and does
// nothing for an empty or missing slot.
#pragma once

#include <array>
#include <cstdint>

#include "model/match/ItemRules.h"

namespace zembla {

class SeededRandom;

class ItemSlots {
  public:
    static constexpr int kSlots = ItemRules::kSlots;

    // Appends a slot item (kinds 1..3); false when all five slots are taken
    // (the item is lost) or the kind is no slot item. The first item of empty
    // slots becomes the selected one.
    bool add(int kind, uint32_t nowMs);
    // A caught runaway: the random pick of ItemRules; 0 when it was lost.
    int addRandom(SeededRandom& random, uint32_t nowMs);
    // Selects slot n when it holds an item; false otherwise.
    bool select(int n);
    // Takes slot n out: the later ones move up, and a selection that falls out
    // of range goes back to slot 0 (none when no item is left).
    bool removeAt(int n);
    // Empties every slot; returns how many held items (the blow-out covers them).
    int blowOut(uint32_t nowMs);
    void clear() { *this = ItemSlots{}; }

    int count() const { return count_; }
    int kind(int n) const { return n >= 0 && n < count_ ? kinds_[n] : 0; }
    int selected() const { return selected_; }
    int selectedKind() const { return kind(selected_); }

    // The new-item animation: the slot it plays over and when it began (-1: none).
    int newItemSlot() const { return newSlot_; }
    uint32_t newItemStartMs() const { return newStartMs_; }
    // The blow-out: how many slots it covers and when it began (0: none).
    int blownSlots() const { return blown_; }
    uint32_t blowOutStartMs() const { return blowOutStartMs_; }
    void endNewItem() { newSlot_ = -1; }
    void endBlowOut() { blown_ = 0; }

  private:
    std::array<uint8_t, kSlots> kinds_{};
    int count_ = 0;
    int selected_ = -1;
    int newSlot_ = -1;
    uint32_t newStartMs_ = 0;
    int blown_ = 0;
    uint32_t blowOutStartMs_ = 0;
};

}  // namespace zembla
