/*
 * Serves the shop's buy and use forms. Each reads and range-checks its number field, makes sure
 * the form's token was issued to this account, and then asks the repository, mapping its outcome
 * to an HTTP-style status, a message and, on success, a status address for the client. Items
 * counted in uses are not started here: useCounted answers for them without touching the
 * repository.
 */
#include "core/shop/ItemShop.h"

#include <algorithm>
#include <vector>

#include "core/shop/ShopCatalogue.h"
#include "model/items/ItemCatalogue.h"

namespace zembla {

namespace {

// An empty address means the answer leads nowhere.
ShopAnswer refused(int status, std::string message) {
    return {status, std::move(message), {}};
}

std::string moneyLine(int64_t money) {
    return " (남은 게임머니 " + std::to_string(money) + ")";
}

}  // namespace

// statusAddress("_buyend_", 5, 42) gives "/shop/done?Status=_buyend_&type=1&Itemcode=5&Itemno=42";
// type is always 1.
std::string ItemShop::statusAddress(const char* status, int32_t itemCode, int64_t itemNumber) {
    return std::string("/shop/done?Status=") + status + "&type=1&Itemcode=" + std::to_string(itemCode) +
           "&Itemno=" + std::to_string(itemNumber);
}

bool ItemShop::tokenFits(const Account& account, const ShopForm& form, std::string& token) const {
    std::optional<std::string_view> t = form.single("token");
    // A missing token and a token issued to another account both fail; the token is copied out
    // only on success.
    if (!t || !tokens_.issuedTo(*t, account.number)) return false;
    token.assign(*t);
    return true;
}

ShopAnswer ItemShop::buy(const Account& buyer, const ShopForm& form) {
    std::optional<int64_t> code = form.number("Itemcode", kMaxItemCode);
    if (!code) return refused(400, "아이템 코드가 올바르지 않습니다.");
    // The item is looked up before the token, so an item not on sale answers 404 even when the
    // token is stale.
    const ShopOffer* offer = shopOffer(static_cast<int32_t>(*code));
    if (!offer) return refused(404, "판매하지 않는 아이템입니다.");
    Purchase p;
    if (!tokenFits(buyer, form, p.token))
        return refused(403, "이 구매 화면은 더 이상 쓸 수 없습니다. 상점을 다시 열어 주세요.");
    // Price, period and uses come from the shop's offer, never from the form.
    p.account = buyer.number;
    p.itemCode = offer->code;
    p.periodDays = offer->periodDays;
    p.usesAllowed = offer->uses;
    p.price = offer->price;
    PurchaseOutcome out = repo_.buyItem(p);
    const std::string name(ItemName(offer->code));
    switch (out.result) {
        case PurchaseResult::Bought:
            return {200, name + "을(를) 구매했습니다." + moneyLine(out.money),
                    statusAddress("_buyend_", offer->code, out.itemNumber)};
        // A purchase the repository already recorded still answers 200 with the same address, so a
        // repeated submission reads as success.
        case PurchaseResult::AlreadyBought:
            return {200, "이미 처리된 구매입니다." + moneyLine(out.money),
                    statusAddress("_buyend_", offer->code, out.itemNumber)};
        case PurchaseResult::NotEnoughMoney:
            return refused(409, "게임머니가 부족합니다." + moneyLine(out.money));
        case PurchaseResult::TokenOfAnotherAccount:
            return refused(403, "다른 회원의 구매 화면입니다.");
        case PurchaseResult::Failed:
            break;
    }
    // Failed ends here with 500.
    return refused(500, "구매를 처리하지 못했습니다. 게임머니와 아이템은 그대로입니다.");
}

ShopAnswer ItemShop::use(const Account& user, const ShopForm& form, int64_t now) {
    std::optional<int64_t> number = form.number("itemno", kMaxItemNumber);
    if (!number) return refused(400, "아이템 번호가 올바르지 않습니다.");
    std::string token;
    if (!tokenFits(user, form, token))
        return refused(403, "이 사용 화면은 더 이상 쓸 수 없습니다. 내 아이템을 다시 열어 주세요.");
    // The owner's items are fetched and searched for the number, so only an item of this user can
    // be used.
    const std::vector<OwnedItem> owned = repo_.items(user.number);
    auto it =
        std::find_if(owned.begin(), owned.end(), [&](const OwnedItem& i) { return i.number == *number; });
    if (it == owned.end()) return refused(404, "가지고 있지 않은 아이템입니다.");
    // A period of 0 marks an item counted in uses, which useCounted answers without calling the
    // repository.
    if (it->periodDays == 0) return useCounted(*it);
    // The repository decides whether the period can start at now.
    switch (repo_.useItem(user.number, it->number, now)) {
        case ItemUseResult::Used:
            return {200, std::string(ItemName(it->itemCode)) + "의 사용 기간이 시작되었습니다.",
                    statusAddress("_useitem_", it->itemCode, it->number)};
        case ItemUseResult::NotUsable:
            return refused(409, "이미 사용 중이거나 기간이 끝난 아이템입니다.");
        case ItemUseResult::NotOwned:
            return refused(404, "가지고 있지 않은 아이템입니다.");
        case ItemUseResult::Failed:
            break;
    }
    return refused(500, "사용을 처리하지 못했습니다. 아이템은 그대로입니다.");
}

// Counted items are spent by the game where they act: a jump pass by the
// entry into a channel one grade higher, a super magic eye by a match start.
// Using a jump pass here reports it, so the game server lets its owner into
// the channel his request waits for, spending it then.
ShopAnswer ItemShop::useCounted(const OwnedItem& item) {
    // An item allowing 3 uses with 3 made is refused, as is one allowing none.
    if (item.usesAllowed <= 0 || item.usesMade >= item.usesAllowed)
        return refused(409, "남은 사용 횟수가 없는 아이템입니다.");
    // Success here only leads the client on; usesMade is not changed, since the channel entry
    // spends the pass.
    if (item.itemCode == kJumpPassItem)
        return {200, "점프 입장권을 사용합니다. 한 단계 높은 등급의 채널에 입장할 때 1회 사용됩니다.",
                statusAddress("_useitem_", item.itemCode, item.number)};
    // Other counted items are refused with a message that they are spent when a match starts.
    return refused(409, "이 아이템은 게임을 시작할 때 자동으로 1회씩 사용됩니다.");
}

}  // namespace zembla
