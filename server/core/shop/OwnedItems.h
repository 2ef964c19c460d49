// An account's owned items as the game sees them: the records of
// MSG_ITEM_LIST, the state of an item at a time (the clients' own rule), and
// the item of a code that serves a purpose.
#pragma once

#include <cstdint>
#include <vector>

#include "core/AccountRepository.h"
#include "model/items/ItemCatalogue.h"
#include "protocol/GameRecords.h"

namespace zembla {

// The record MSG_ITEM_LIST carries; its first four bytes hold the item
// number, which the shop pages and MSG_SHOP_NOTIFY name.
GameItemInfo gameItemInfoOf(const OwnedItem& item);

// The state of an owned item at `now` (seconds since 1970).
ItemStateKind ownedItemState(const OwnedItem& item, int64_t now);

// The first (oldest) item of the code in that state; null when none.
const OwnedItem* firstInState(const std::vector<OwnedItem>& items, int32_t code, ItemStateKind state,
                              int64_t now);

// The first item of the code that has a use left: a counted item with fewer
// uses made than allowed. Null when none.
const OwnedItem* firstWithUseLeft(const std::vector<OwnedItem>& items, int32_t code);

// Spends one use of the account's first item of the code with a use left;
// false without one, or when the store failed (then nothing was spent).
bool spendOneUse(AccountRepository& repository, int64_t account, int32_t code, int64_t now);

}  // namespace zembla
