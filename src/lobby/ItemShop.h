// ItemShop: what the lobby's dialogs ask of the item shop — close the
// game-item window when it is open, and show the shop modally on a tab for
// one item code. NullItemShop opens nothing and answers Cancel.
#pragma once

#include <cstdint>

namespace zembla {

class ItemShop {
  public:
    static constexpr int kCancel = 2;

    virtual ~ItemShop() = default;
    virtual void closeItemWindow() = 0;
    // The dialog's result.
    virtual int openModal(int tab, int value, int32_t itemCode) = 0;
};

class NullItemShop : public ItemShop {
  public:
    void closeItemWindow() override {}
    int openModal(int, int, int32_t) override { return kCancel; }
};

}  // namespace zembla
