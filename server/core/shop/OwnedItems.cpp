/*
 * Turns an account's stored items into the client's item record and judges their state with the
 * client's ItemState rule on that record, so the server and the client agree. The lookups scan the
 * list in its stored order and return pointers into the caller's vector, which must outlive them.
 */
#include "core/shop/OwnedItems.h"

#include <cstring>

#include "core/SiteClock.h"

namespace zembla {

GameItemInfo gameItemInfoOf(const OwnedItem& item) {
    GameItemInfo r;
    r.itemCode = item.itemCode;
    r.giverId.setBytes(item.giverId);
    r.periodDays = static_cast<int16_t>(item.periodDays);
    r.usesAllowed = static_cast<int16_t>(item.usesAllowed);
    r.usesMade = static_cast<int16_t>(item.usesMade);
    // Zero means never started and leaves firstUse unset; stored seconds become milliseconds here.
    if (item.firstUse > 0) r.firstUse = systemTimeOf(item.firstUse * 1000);
    int32_t number = static_cast<int32_t>(item.number);
    // The number goes in as a 32-bit value in host byte order; ItemShop keeps item numbers within
    // the i32 range.
    std::memcpy(r.unused0.bytes, &number, sizeof number);
    return r;
}

ItemStateKind ownedItemState(const OwnedItem& item, int64_t now) {
    return ItemState(gameItemInfoOf(item), static_cast<time_t>(now)).state;
}

const OwnedItem* firstInState(const std::vector<OwnedItem>& items, int32_t code, ItemStateKind state,
                              int64_t now) {
    for (const OwnedItem& item : items)
        if (item.itemCode == code && ownedItemState(item, now) == state) return &item;
    return nullptr;
}

const OwnedItem* firstWithUseLeft(const std::vector<OwnedItem>& items, int32_t code) {
    for (const OwnedItem& item : items)
        if (item.itemCode == code && item.periodDays == 0 && item.usesAllowed > 0 &&
            item.usesMade < item.usesAllowed)
            return &item;
    return nullptr;
}

bool spendOneUse(AccountRepository& repository, int64_t account, int32_t code, int64_t now) {
    const std::vector<OwnedItem> items = repository.items(account);
    const OwnedItem* item = firstWithUseLeft(items, code);
    // The pointer aims into the local copy. Only a Used result counts as spent.
    return item && repository.useItem(account, item->number, now) == ItemUseResult::Used;
}

}  // namespace zembla
