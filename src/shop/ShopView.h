// ShopView: what the item messages' handlers ask of the shop window and of
// the screens around it. The program forwards it to CNewGameItemDlg and to
// the channel screen; tests record the calls.
#pragma once

#include <cstdint>

namespace zembla {

class ShopView {
  public:
    static constexpr int kCancel = 2;

    virtual bool shopOpen() const = 0;
    virtual void closeShop() = 0;
    // The shop as a modal dialog; returns its result when it closes.
    virtual int openShopModal(int tab, int value, int32_t itemCode) = 0;
    // The purchase the server asked for: set before the modal shop opens,
    // cleared when the shop sees a jump pass used.
    virtual void setPurchaseRequest(bool pending) = 0;
    virtual bool purchaseRequestPending() const = 0;
    // The channel screen's "connecting to the channel" window, if open.
    virtual void closeChannelWaitingWindow() = 0;

  protected:
    ~ShopView() = default;
};

}  // namespace zembla
