// The items an account owns as the wire and the item rules see them: the
// stored row made a GameItemInfo record, and whether an item of a code may be
// used at the server's time (running in its period, or bought and not yet
// started), by the rule the client reads its own list with.
#pragma once

#include <cstdint>

#include "core/AccountStore.h"
#include "protocol/GameRecords.h"

namespace zembla {

// The super-room item: its owner may open super rooms.
inline constexpr int32_t kSuperRoomItem = 401;

// The record of MSG_ITEM_LIST for a stored item; the item's number travels in
// its first unused bytes, for MSG_SHOP_NOTIFY to name it.
GameItemInfo itemRecordOf(const OwnedItem& item);

// Whether the account has an item of this code running or not yet started at
// the wall time given (milliseconds since 1970).
bool ownsUsableItem(AccountStore& store, int64_t account, int32_t code, int64_t wallMs);

}  // namespace zembla
