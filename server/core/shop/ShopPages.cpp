/*
 * Builds each shop page as one HTML string. nav adds the money badge, the three tab links and the
 * escaped nickname, and offer or item boxes follow; page then wraps the body with the shared style
 * and an escaped title. Pages that offer a purchase or a use take a fresh token from ShopTokens
 * for each form. answer turns a ShopAnswer into a notice that, when it carries a status address,
 * moves the window there by script.
 */
#include "core/shop/ShopPages.h"

#include "core/HtmlEscape.h"
#include "core/shop/OwnedItems.h"
#include "core/shop/ShopCatalogue.h"
#include "model/items/ItemCatalogue.h"

namespace zembla {

namespace {

// The game's colours: the room title's dark teal and light blue, the news
// purple, the channel list's green and blue, the super room's red.
constexpr const char* kStyle =
    "<style>"
    "body{margin:0;padding:8px;background:#004646;color:#d2dcff;font:12px 'Gulim','굴림',sans-serif}"
    "h1{margin:0 0 6px;font-size:14px;color:#fff;text-shadow:1px 1px #521591}"
    "nav a{display:inline-block;margin-right:4px;padding:3px 8px;background:#209ab9;color:#fff;"
    "text-decoration:none;border-radius:3px}"
    ".money{float:right;color:#ffe680;font-weight:bold}"
    ".item{margin:6px 0;padding:6px;background:#d2dcff;color:#222;border-radius:4px}"
    ".item.pick{outline:2px solid #ff4646}"
    ".item b{color:#521591}"
    "button,.use{background:#3da831;color:#fff;border:0;padding:3px 10px;border-radius:3px;"
    "cursor:pointer;text-decoration:none}"
    ".note{color:#fff}.bad{color:#ff4646;font-weight:bold}"
    "</style>";

// One click only: the button turns grey after the first, so a double click
// sends one form (the token makes a second one buy nothing anyway).
constexpr const char* kOnce = "onsubmit=\"this.querySelector('button').disabled=true\"";

std::string moneyBadge(const Account& a) {
    return "<span class=\"money\">게임머니 " + std::to_string(a.money) + "</span>";
}

std::string nav(const Account& a) {
    return "<nav>" + moneyBadge(a) +
           "<a href=\"/shop\">기능 아이템</a><a href=\"/shop2\">내아이템</a><a "
           "href=\"/cash\">캐쉬충전</a></nav>"
           "<p class=\"note\">" +
           htmlEscape(a.nickname) + " 님</p>";
}

std::string terms(const ShopOffer& o) {
    // A period wins over a use count: the super room reads as its 30 days, and the jump pass as
    // its 1 use.
    return o.periodDays > 0 ? std::to_string(o.periodDays) + "일" : std::to_string(o.uses) + "회";
}

std::string offerBox(const ShopOffer& o, const std::string& token, bool pick) {
    std::string box = std::string("<div class=\"item") + (pick ? " pick" : "") + "\"><b>" +
                      htmlEscape(ItemName(o.code)) + "</b> · " + terms(o) + " · " + std::to_string(o.price) +
                      " 게임머니";
    std::string_view about = ItemDescription(o.code);
    // The super magic eye gets a built-in text when the catalogue has none.
    if (about.empty() && o.code == kSuperMagicEyeItem)
        about = "힌트 게이지가 더 빨리 찹니다. 게임 1판에 1회 사용됩니다.";
    box += "<br>" + htmlEscape(about);
    box += "<form method=\"post\" action=\"/shop/buy\" " + std::string(kOnce) +
           "><input type=\"hidden\" name=\"Itemcode\" value=\"" + std::to_string(o.code) +
           "\"><input type=\"hidden\" name=\"token\" value=\"" + token +
           "\"><button>구매</button></form></div>";
    return box;
}

std::string stateText(const OwnedItem& item, int64_t now) {
    // The state comes from the same client rule that ownedItemState uses.
    ItemStatus s = ItemState(gameItemInfoOf(item), static_cast<time_t>(now));
    switch (s.state) {
        case ItemStateKind::Usable:
            return "사용 가능";
        case ItemStateKind::Running:
            // Minutes split into days, hours and minutes. For example, 1500 gives 1 day
            // (1500/1440), 1 hour (60 left, divided by 60) and 0 minutes.
            return "사용 중 (남은 시간 " + std::to_string(s.remainingMinutes / 1440) + "일 " +
                   std::to_string(s.remainingMinutes % 1440 / 60) + "시간 " +
                   std::to_string(s.remainingMinutes % 60) + "분)";
        case ItemStateKind::Expired:
            return "기간 만료";
        case ItemStateKind::Unusable:
            break;
    }
    // An Unusable item with uses left still shows how many remain.
    if (item.usesAllowed > 0 && item.usesMade < item.usesAllowed)
        return "남은 횟수 " + std::to_string(item.usesAllowed - item.usesMade) + "회";
    return "사용 불가";
}

// Items the use page acts on: a period item not started, a jump pass with a use left.
bool offersUse(const OwnedItem& item, int64_t now) {
    // A period item is offered for use only before it starts; any other item is offered only as a
    // jump pass with a use left.
    if (item.periodDays > 0) return ownedItemState(item, now) == ItemStateKind::Usable;
    // Wraps the item in a one-element vector so that the counted-use test can be reused.
    return item.itemCode == kJumpPassItem && firstWithUseLeft({item}, kJumpPassItem) != nullptr;
}

std::string useLink(const OwnedItem& item) {
    // The ampersands are written as entities because the address sits inside an HTML attribute.
    return "<a class=\"use\" href=\"/shop/use?itemno=" + std::to_string(item.number) +
           "&amp;ItemCode=" + std::to_string(item.itemCode) + "&amp;gamecode=11&amp;mode=use\">사용</a>";
}

}  // namespace

std::string ShopPages::page(const std::string& title, const std::string& body) {
    // The title is escaped in both places. The body goes in as built, so callers escape their own
    // values.
    return "<!DOCTYPE html><html lang=\"ko\"><head><meta charset=\"utf-8\"><title>" + htmlEscape(title) +
           "</title>" + kStyle + "</head><body><h1>" + htmlEscape(title) + "</h1>" + body + "</body></html>";
}

std::string ShopPages::functionalItems(const Account& account, ShopTokens& tokens, int32_t highlighted) {
    std::string body = nav(account);
    for (const ShopOffer& o : shopOffers())
        body += offerBox(o, tokens.issue(account.number), o.code == highlighted);
    return page("기능 아이템", body);
}

std::string ShopPages::myItems(const Account& account, const std::vector<OwnedItem>& items, int64_t now) {
    std::string body = nav(account);
    if (items.empty()) body += "<p class=\"note\">가지고 있는 아이템이 없습니다.</p>";
    for (const OwnedItem& item : items) {
        body += "<div class=\"item\"><b>" + htmlEscape(ItemDisplayName(item.itemCode, item.periodDays)) +
                "</b> · " + stateText(item, now);
        if (!item.giverId.empty()) body += " · 선물: " + htmlEscape(item.giverId);
        if (offersUse(item, now)) body += " " + useLink(item);
        body += "</div>";
    }
    return page("내아이템", body);
}

std::string ShopPages::usePage(const Account& account, const OwnedItem& item, ShopTokens& tokens,
                               int64_t now) {
    std::string body = nav(account) + "<div class=\"item\"><b>" +
                       htmlEscape(ItemDisplayName(item.itemCode, item.periodDays)) + "</b> · " +
                       stateText(item, now) + "<br>" + htmlEscape(ItemDescription(item.itemCode));
    // The form and its token appear only when the item may be used now; otherwise the page shows
    // only the state.
    if (offersUse(item, now))
        body += "<form method=\"post\" action=\"/shop/use\" " + std::string(kOnce) +
                "><input type=\"hidden\" name=\"itemno\" value=\"" + std::to_string(item.number) +
                "\"><input type=\"hidden\" name=\"token\" value=\"" + tokens.issue(account.number) +
                "\"><button>지금 사용</button></form>";
    return page("아이템 사용", body + "</div>");
}

std::string ShopPages::cash(const Account& account) {
    // The earning rates come from the catalogue's constants rather than fixed text, so the page
    // follows any change to them.
    return page("캐쉬충전", nav(account) + "<div class=\"item\">게임머니는 게임을 하면 모입니다: 한 판에 " +
                                std::to_string(kMoneyPerMatch) + ", 이기면 " + std::to_string(kMoneyPerWin) +
                                " 더.<br>이 서버에서는 캐쉬를 충전하지 않습니다.</div>"
                                "<p><button onclick=\"window.close()\">닫기</button></p>");
}

std::string ShopPages::answer(const ShopAnswer& a) {
    // Without a status address, the message is styled as a failure and the page offers a way back.
    std::string body = std::string("<p class=\"") + (a.statusAddress.empty() ? "bad" : "note") + "\">" +
                       htmlEscape(a.message) + "</p>";
    if (!a.statusAddress.empty()) {
        // The window's address watcher reads the status address when the page
        // goes there. It is made of fixed words and numbers only, so the
        // script takes it as it is (entities mean nothing inside a script).
        body += "<p><a href=\"" + htmlEscape(a.statusAddress) + "\">확인</a></p><script>location.replace(\"" +
                a.statusAddress + "\");</script>";
    } else {
        body += "<p><a href=\"javascript:history.back()\">돌아가기</a></p>";
    }
    // The title follows the same choice between failure and success.
    return page(a.statusAddress.empty() ? "알림" : "완료", body);
}

std::string ShopPages::notLoggedIn() {
    return page("아이템 상점", "<p class=\"bad\">로그인 정보가 없습니다. 게임에서 상점을 열어 주세요.</p>");
}

}  // namespace zembla
