/*
 * Reads the account's items afresh on each call and treats a running super-room item, or failing
 * that an unstarted one, as the right. take starts the oldest unstarted item through the store.
 */
#include "core/shop/SuperRoomRight.h"

#include "core/AccountRepository.h"
#include "core/shop/OwnedItems.h"

namespace zembla {

namespace {

int64_t nowSeconds(const GameWorld& world) {
    return world.clock.wallMs() / 1000;
}

}  // namespace

bool SuperRoomRight::held(const GameWorld& world, const OnlineUser& user) {
    // Without a store or an account, no right is held.
    if (!world.store || user.account == 0) return false;
    const std::vector<OwnedItem> items = world.store->items(user.account);
    const int64_t now = nowSeconds(world);
    return firstInState(items, kSuperRoomItem, ItemStateKind::Running, now) ||
           firstInState(items, kSuperRoomItem, ItemStateKind::Usable, now);
}

bool SuperRoomRight::take(GameWorld& world, const OnlineUser& user) {
    if (!world.store || user.account == 0) return false;
    const std::vector<OwnedItem> items = world.store->items(user.account);
    const int64_t now = nowSeconds(world);
    // One item already running is enough, so no second period is started.
    if (firstInState(items, kSuperRoomItem, ItemStateKind::Running, now)) return true;
    const OwnedItem* bought = firstInState(items, kSuperRoomItem, ItemStateKind::Usable, now);
    return bought && world.store->useItem(user.account, bought->number, now) == ItemUseResult::Used;
}

}  // namespace zembla
