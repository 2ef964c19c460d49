// ItemShop: what the lobby and its dialogs ask of the item shop — open the
// item window (the shop as a window of its own) unless it is open, close it
// when it is open, and show the shop modally on a tab for one item code.
// The program hands the lobby the real shop; NullItemShop opens nothing and
// answers Cancel.
#pragma once

#include <cstdint>

namespace zembla {

class ItemShop {
  public:
    static constexpr int kCancel = 2;

    virtual ~ItemShop() = default;
    virtual void openItemWindow() = 0;
    virtual void closeItemWindow() = 0;
    // The dialog's result.
    virtual int openModal(int tab, int value, int32_t itemCode) = 0;
};

class NullItemShop : public ItemShop {
  public:
    void openItemWindow() override {}
    void closeItemWindow() override {}
    int openModal(int, int, int32_t) override { return kCancel; }
};

}  // namespace zembla
