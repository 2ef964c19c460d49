/*
 * Derives the shop's tab addresses from the session and builds one item's use page by appending
 * query parameters to a base address.
 */
#include "shop/ShopAddresses.h"

#include "model/items/ShopStatus.h"
#include "model/session/SessionState.h"

namespace zembla {

namespace {

std::string withQuery(std::string base, std::string_view key, std::string_view value) {
    // An empty base stays empty, so a missing address never becomes a bare query. The separator is
    // '?' for the first parameter and '&' after it: for example, "x?a=1" with key b and value 2
    // gives "x?a=1&b=2".
    if (base.empty()) return base;
    base += base.find('?') == std::string::npos ? '?' : '&';
    base += key;
    base += '=';
    base += value;
    return base;
}

}  // namespace

ShopAddresses ShopAddresses::of(const SessionState& session, int32_t itemCode) {
    ShopAddresses a;
    a.tabs[1] =
        itemCode > 0 ? withQuery(session.shopBase, "default", std::to_string(itemCode)) : session.shopBase;
    a.tabs[2] = session.shopTab2Base;
    a.tabs[3] = session.cashCharge;
    const std::string_view base = session.shopBase;
    // The use page keeps the shop base only up to its first '?' or '#' and appends "/use"; for
    // example, "h/shop?x=1" gives "h/shop/use".
    a.useBase = base.empty() ? std::string{} : std::string(base.substr(0, base.find_first_of("?#"))) + "/use";
    return a;
}

std::string ShopAddresses::usePage(int32_t itemCode, int32_t itemNumber, std::string_view mode,
                                   std::string_view gameCode) const {
    std::string a = withQuery(useBase, "itemno", std::to_string(itemNumber));
    a = withQuery(std::move(a), "ItemCode", std::to_string(itemCode));
    a = withQuery(std::move(a), "gamecode", gameCode);
    return withQuery(std::move(a), "mode", mode);
}

std::array<std::string, 3> ShopAddresses::origins() const {
    return {ShopStatusReader::originOf(tabs[1]), ShopStatusReader::originOf(tabs[2]),
            ShopStatusReader::originOf(tabs[3])};
}

}  // namespace zembla
