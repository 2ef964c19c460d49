// The shop's two actions on a page's form, for the account the page's
// cookies name: buying an item with game money and using an owned item. Each
// is one transaction of the account repository; the answer says what to show
// and, when it worked, the "Status=" address the page goes on to, which the
// client's shop window reads and reports to the game server.
#pragma once

#include <cstdint>
#include <string>

#include "core/AccountRepository.h"
#include "core/shop/ShopForm.h"
#include "core/shop/ShopTokens.h"

namespace zembla {

struct ShopAnswer {
    int httpStatus = 200;
    std::string message;        // UTF-8, shown on the page (escaped there)
    std::string statusAddress;  // empty: nothing to report
};

class ItemShop {
  public:
    static constexpr int64_t kMaxItemCode = 99999;
    static constexpr int64_t kMaxItemNumber = 2147483647;  // item numbers travel as i32

    ItemShop(AccountRepository& repository, const ShopTokens& tokens) : repo_(repository), tokens_(tokens) {}

    // Form: Itemcode (a code the shop sells) and token (issued to the buyer).
    ShopAnswer buy(const Account& buyer, const ShopForm& form);
    // Form: itemno (one of the user's items) and token. `now`: seconds since 1970.
    ShopAnswer use(const Account& user, const ShopForm& form, int64_t now);

    // "/shop/done?Status=..&type=1&Itemcode=..&Itemno=.."
    static std::string statusAddress(const char* status, int32_t itemCode, int64_t itemNumber);

  private:
    bool tokenFits(const Account& account, const ShopForm& form, std::string& token) const;
    ShopAnswer useCounted(const OwnedItem& item);

    AccountRepository& repo_;
    const ShopTokens& tokens_;
};

}  // namespace zembla
