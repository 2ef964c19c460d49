// NullShopView: no shop window — an offer counts as declined at once.
#pragma once

#include "shop/ShopView.h"

namespace zembla {

class NullShopView final : public ShopView {
  public:
    bool shopOpen() const override { return false; }
    void closeShop() override {}
    int openShopModal(int, int, int32_t) override { return kCancel; }
    void setPurchaseRequest(bool pending) override { pending_ = pending; }
    bool purchaseRequestPending() const override { return pending_; }
    void closeChannelWaitingWindow() override {}

  private:
    bool pending_ = false;
};

}  // namespace zembla
