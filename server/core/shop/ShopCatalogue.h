// What the shop sells, for how much game money, and the terms each item
// comes with; and the game money a match earns. docs/server.md ("The item
// shop") writes the rules down.
#pragma once

#include <cstdint>
#include <span>

#include "model/items/ItemCatalogue.h"

namespace zembla {

struct ShopOffer {
    int32_t code = 0;
    int64_t price = 0;  // game money
    int periodDays = 0;
    int uses = 0;
};

std::span<const ShopOffer> shopOffers();
// The offer of an item code, or null for an item the shop does not sell.
const ShopOffer* shopOffer(int32_t code);

// Game money: every match a player sees to its result earns him
// kMoneyPerMatch, a win kMoneyPerWin more; leaving before the result earns
// nothing. A new account starts with kWelcomeMoney.
inline constexpr int64_t kMoneyPerMatch = 10;
inline constexpr int64_t kMoneyPerWin = 20;
inline constexpr int64_t kWelcomeMoney = 1000;

inline constexpr int64_t matchMoney(bool won) {
    return kMoneyPerMatch + (won ? kMoneyPerWin : 0);
}

}  // namespace zembla
