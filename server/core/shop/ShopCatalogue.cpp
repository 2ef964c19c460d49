/*
 * A fixed table of offers, searched linearly by item code; the returned pointers are into static
 * storage, so they stay valid.
 */
#include "core/shop/ShopCatalogue.h"

namespace zembla {

namespace {

constexpr ShopOffer kOffers[] = {
    {kJumpPassItem, 300, 0, 1},
    {kSuperRoomItem, 1000, 30, 0},
    {kPlusPointItem, 500, 7, 0},
    {kSuperMagicEyeItem, 200, 0, 10},
};

}  // namespace

std::span<const ShopOffer> shopOffers() {
    return kOffers;
}

const ShopOffer* shopOffer(int32_t code) {
    for (const ShopOffer& o : kOffers)
        if (o.code == code) return &o;
    return nullptr;
}

}  // namespace zembla
