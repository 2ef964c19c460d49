// The shop's pages as HTML: the functional items (buy), my items (use), the
// use page of one item, the cash charge, and the answer to a form. Plain
// HTML in the game's colours with a little script, in Korean; every value
// from the store or a request is escaped. An answer that worked goes on to
// its "Status=" address, which the client's shop window reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/AccountRepository.h"
#include "core/shop/ItemShop.h"
#include "core/shop/ShopTokens.h"

namespace zembla {

class ShopPages {
  public:
    // Tab 1: every item for sale with its own form; `highlighted` (0: none)
    // is the item the shop was opened for.
    static std::string functionalItems(const Account& account, ShopTokens& tokens, int32_t highlighted);
    // Tab 2: the user's items, their state at `now` and a use link for those
    // that may be used.
    static std::string myItems(const Account& account, const std::vector<OwnedItem>& items, int64_t now);
    // The use page of one item, with its form.
    static std::string usePage(const Account& account, const OwnedItem& item, ShopTokens& tokens,
                               int64_t now);
    // Tab 3: the money and how it is earned.
    static std::string cash(const Account& account);
    // The answer to a form; goes on to its status address when it has one.
    static std::string answer(const ShopAnswer& answer);
    // No account behind the cookies.
    static std::string notLoggedIn();
    // A page with the shop's look.
    static std::string page(const std::string& title, const std::string& body);
};

}  // namespace zembla
