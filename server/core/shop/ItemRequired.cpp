/*
 * Sends a user's client the shop offer for an item that what he asked for needs; only the jump
 * pass and the super-room item have offer text.
 */
#include "core/shop/ItemRequired.h"

#include "core/shop/ShopCatalogue.h"

namespace zembla {

namespace {

const char* offerText(int32_t itemCode) {
    switch (itemCode) {
        case kJumpPassItem:
            return "입장 가능한 등급보다 한 단계 높은 채널입니다. 점프 입장권 아이템이 있으면 입장할 수 "
                   "있습니다.";
        case kSuperRoomItem:
            return "슈퍼방은 슈퍼 방장 아이템이 있어야 개설할 수 있습니다.";
        default:
            // Any other code yields no text, so sendItemRequired sends nothing and returns false.
            return nullptr;
    }
}

}  // namespace

bool sendItemRequired(Outbox& outbox, int16_t serial, int32_t mode, int32_t itemCode) {
    const char* text = offerText(itemCode);
    if (!text) return false;
    MsgItemRequired msg;
    msg.mode = mode;
    msg.itemCode = itemCode;
    msg.text.set(text);
    // The result is whatever the outbox reports for the delivery.
    return outbox.toUser(serial, msg);
}

}  // namespace zembla
