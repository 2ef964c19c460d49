/*
 * Handles the two item messages and runs the modal shop offer that both share. offer marks a
 * purchase request, opens the shop on tab 1 and reads the flag afterwards: a cancel result with
 * the flag still set means no jump pass was used, so the offer counts as declined.
 */
#include "shop/ShopHandlers.h"

#include "app/MessageRoutes.h"
#include "model/items/ItemCatalogue.h"
#include "model/items/OwnedItems.h"

namespace zembla {

bool ShopHandlers::registerRoutes(MessageDispatcher& dispatcher) {
    using H = ShopHandlers;
    return dispatcher.add({
        routeTo<&H::onItemList>(*this, From::Game),
        routeTo<&H::onItemRequired>(*this, From::Game),
    });
}

bool ShopHandlers::offer(int32_t itemCode) {
    view_.setPurchaseRequest(true);
    const int result = view_.openShopModal(1, 1, itemCode);
    const bool declined = result == ShopView::kCancel && view_.purchaseRequestPending();
    view_.setPurchaseRequest(false);
    return declined;
}

void ShopHandlers::onItemList(const MsgItemList& m) {
    syncServerClock(state_, m.serverTime, host_.now());
    // Only a result of 0 replaces the owned items, while the clock is set from every list and an
    // open shop always closes.
    if (m.result == 0) replaceOwnedItems(state_, m.items);
    if (view_.shopOpen()) view_.closeShop();
    if (m.mode != kAtLogin && m.mode != kAtChannelEntry) return;
    if (!offer(kJumpPassItem)) return;
    if (m.mode == kAtLogin) {
        host_.cancelConnectionProgress();
    } else {
        state_.requestPending = 0;
        view_.closeChannelWaitingWindow();
    }
}

void ShopHandlers::onItemRequired(const MsgItemRequired& m) {
    // A second MSG_ITEM_REQUIRED that arrives while an offer is open, or one with empty text, is
    // ignored.
    if (requiredOpen_ || m.text.empty()) return;
    requiredOpen_ = true;
    const bool declined = offer(m.itemCode);
    requiredOpen_ = false;
    if (!declined) return;
    if (m.mode == kAtLogin) {
        host_.closeConnectionProgress();
    } else if (m.mode == kAtChannelEntry) {
        state_.requestPending = 0;
        view_.closeChannelWaitingWindow();
    }
}

}  // namespace zembla
