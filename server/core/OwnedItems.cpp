/*
 * Turns stored item rows into the wire's item records. It decides whether an account holds a
 * usable item of a code by running the shared item query over those records at a wall time given
 * in seconds.
 */
#include "core/OwnedItems.h"

#include <cstring>
#include <vector>

#include "core/SiteClock.h"
#include "model/items/ItemQuery.h"

namespace zembla {

GameItemInfo itemRecordOf(const OwnedItem& item) {
    GameItemInfo r;
    r.itemCode = item.itemCode;
    r.giverId.setBytes(item.giverId);
    r.periodDays = static_cast<int16_t>(item.periodDays);
    r.usesAllowed = static_cast<int16_t>(item.usesAllowed);
    r.usesMade = static_cast<int16_t>(item.usesMade);
    // A first use of 0 means not started and leaves the record's default; the stored seconds
    // become milliseconds first.
    if (item.firstUse > 0) r.firstUse = systemTimeOf(item.firstUse * 1000);
    int32_t number = static_cast<int32_t>(item.number);
    std::memcpy(r.unused0.bytes, &number, sizeof number);
    return r;
}

bool ownsUsableItem(AccountStore& store, int64_t account, int32_t code, int64_t wallMs) {
    std::vector<GameItemInfo> records;
    for (const OwnedItem& item : store.items(account)) records.push_back(itemRecordOf(item));
    ItemQueryResult q = QueryItem(records, code, static_cast<std::time_t>(wallMs / 1000));
    return q.running || q.usable;
}

}  // namespace zembla
