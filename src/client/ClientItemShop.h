// ClientItemShop: the one shop window as the lobby and the item messages'
// handlers see it — the lobby's item window is the shop shown modelessly on
// "my items", its offers and the room dialog's are the shop shown modally,
// and a declined pass at a channel entry closes the channel screen's
// waiting window.
#pragma once

#include "channel/ChannelView.h"
#include "lobby/ItemShop.h"
#include "shop/CNewGameItemDlg.h"
#include "shop/ShopView.h"

namespace zembla {

class ClientItemShop final : public ItemShop, public ShopView {
  public:
    ClientItemShop(CNewGameItemDlg& shop, ChannelView& channel) : shop_(shop), channel_(channel) {}

    // ItemShop
    void openItemWindow() override { shop_.OpenModeless(CNewGameItemDlg::kTabMyItems, 1); }
    void closeItemWindow() override {
        if (shop_.isOpen() && !shop_.isModal()) shop_.Close();
    }
    int openModal(int tab, int value, int32_t itemCode) override {
        return shop_.OpenModal(tab, value, itemCode);
    }

    // ShopView
    bool shopOpen() const override { return shop_.isOpen(); }
    void closeShop() override { shop_.Close(); }
    int openShopModal(int tab, int value, int32_t itemCode) override {
        return shop_.OpenModal(tab, value, itemCode);
    }
    void setPurchaseRequest(bool pending) override { shop_.setPurchaseRequest(pending); }
    bool purchaseRequestPending() const override { return shop_.purchaseRequestPending(); }
    void closeChannelWaitingWindow() override { channel_.closeConnectingWindow(); }

  private:
    CNewGameItemDlg& shop_;
    ChannelView& channel_;
};

}  // namespace zembla
