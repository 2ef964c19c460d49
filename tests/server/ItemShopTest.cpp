// The shop's actions on a page's form: strict reading of every value, the
// token that makes a double click buy once and keeps other sites and other
// accounts out, the answers and the "Status=" addresses the client reads.
#include <gtest/gtest.h>

#include "core/CookieIdentity.h"
#include "core/SqliteAccountRepository.h"
#include "core/shop/ItemShop.h"
#include "core/shop/ShopCatalogue.h"
#include "core/shop/ShopPages.h"
#include "model/core/DecimalText.h"

namespace zembla {
namespace {

// Fixture for the shop tests: one in-memory account store holding two accounts, kim and lee, and a
// shop that shares that store and one token issuer with the tests, so tokens issued here are the
// ones the shop checks.
class ItemShopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Opening ":memory:" gives each test an empty database, so accounts, money and items never
        // carry over between tests.
        std::string error;
        ASSERT_TRUE(repo_.open(":memory:", error)) << error;
        ASSERT_TRUE(repo_.findOrCreate(CookieIdentity{"kim", "kim"}, kim_));
        ASSERT_TRUE(repo_.findOrCreate(CookieIdentity{"lee", "lee"}, lee_));
    }
    // Pairs are added in the order given and a repeated key is added again, which the
    // repeated-Itemcode case below relies on.
    ShopForm form(std::initializer_list<std::pair<const char*, std::string>> values) {
        ShopForm f;
        for (const auto& [k, v] : values) f.add(k, v);
        return f;
    }
    // Reads the account back from the store rather than from kim_ or lee_, so it sees what the
    // shop wrote.
    int64_t money(const char* id) {
        Account a;
        EXPECT_TRUE(repo_.find(id, a));
        return a.money;
    }

    SqliteAccountRepository repo_;
    ShopTokens tokens_;
    // Members are built in declaration order, so repo_ and tokens_ exist before the shop gets
    // references to them.
    ItemShop shop_{repo_, tokens_};
    Account kim_, lee_;
};

TEST(ShopFormTest, NumbersAreDigitsOnlyAndKeysAppearOnce) {
    struct Case {
        const char* text;
        std::optional<int64_t> value;
    } cases[] = {
        {"201", 201},           {"0", 0},
        {"99999", 99999},       {"100000", std::nullopt},
        {"", std::nullopt},     {"-1", std::nullopt},
        {"+201", std::nullopt}, {" 201", std::nullopt},
        {"201 ", std::nullopt}, {"0x1", std::nullopt},
        {"2e2", std::nullopt},  {"99999999999999999999999", std::nullopt},
    };
    // The limit is inclusive: 99999 parses and 100000 does not; signs, spaces, hex, exponents,
    // empty text and values past int64 all give no value.
    for (const Case& c : cases) EXPECT_EQ(parseDecimal(c.text, 99999), c.value) << c.text;
    ShopForm f;
    f.add("a", "1");
    f.add("b", "2");
    f.add("b", "2");
    EXPECT_EQ(f.number("a", 9), 1);
    // Both copies hold "2", yet a repeated key still counts as missing.
    EXPECT_FALSE(f.number("b", 9)) << "a repeated key is no value";
    EXPECT_FALSE(f.single("c"));
}

TEST_F(ItemShopTest, BuyingAnswersWithTheStatusAddressAndADoubleClickBuysOnce) {
    // One token, used for both calls, stands for the two requests of a double click.
    const std::string token = tokens_.issue(kim_.number);
    ShopAnswer first = shop_.buy(kim_, form({{"Itemcode", "201"}, {"token", token}}));
    EXPECT_EQ(first.httpStatus, 200) << first.message;
    EXPECT_EQ(first.statusAddress, "/shop/done?Status=_buyend_&type=1&Itemcode=201&Itemno=1");
    // The second call gets the first answer back without a second charge: the money drops by one
    // price and only one item exists.
    ShopAnswer second = shop_.buy(kim_, form({{"Itemcode", "201"}, {"token", token}}));
    EXPECT_EQ(second.statusAddress, first.statusAddress);
    EXPECT_EQ(money("kim"), kWelcomeMoney - shopOffer(201)->price);
    EXPECT_EQ(repo_.items(kim_.number).size(), 1u);
}

// 400 means a malformed code, 404 a code not on sale, 403 a missing or unknown token or one issued
// to lee; no refusal gets a status address.
TEST_F(ItemShopTest, BadFormsGetAClearRefusalAndChangeNothing) {
    const std::string kims = tokens_.issue(kim_.number);
    const std::string lees = tokens_.issue(lee_.number);
    struct Case {
        ShopForm form;
        int status;
    } cases[] = {
        {form({{"token", kims}}), 400},                                            // no item code
        {form({{"Itemcode", "201"}, {"Itemcode", "401"}, {"token", kims}}), 400},  // repeated
        {form({{"Itemcode", "-201"}, {"token", kims}}), 400},
        {form({{"Itemcode", "4294967497"}, {"token", kims}}), 400},  // 201 + 2^32
        {form({{"Itemcode", "201'; DROP TABLE items;--"}, {"token", kims}}), 400},
        {form({{"Itemcode", "999"}, {"token", kims}}), 404},  // not for sale
        {form({{"Itemcode", "201"}}), 403},                   // no token
        {form({{"Itemcode", "201"}, {"token", "made-up"}}), 403},
        {form({{"Itemcode", "201"}, {"token", lees}}), 403},  // a form shown to another account
    };
    for (const Case& c : cases) {
        ShopAnswer a = shop_.buy(kim_, c.form);
        EXPECT_EQ(a.httpStatus, c.status) << a.message;
        EXPECT_TRUE(a.statusAddress.empty());
    }
    // Money set exactly one below the price, so the buy fails by a single unit.
    ASSERT_TRUE(repo_.setMoney("kim", shopOffer(401)->price - 1));
    ShopAnswer poor = shop_.buy(kim_, form({{"Itemcode", "401"}, {"token", tokens_.issue(kim_.number)}}));
    EXPECT_EQ(poor.httpStatus, 409);
    EXPECT_NE(poor.message.find("게임머니가 부족합니다"), std::string::npos);
    // The refusal takes no money from kim and leaves lee at the welcome amount.
    EXPECT_EQ(money("kim"), shopOffer(401)->price - 1);
    EXPECT_EQ(money("lee"), kWelcomeMoney);
    EXPECT_TRUE(repo_.items(kim_.number).empty());
}

// A period item starts once; a jump pass reports its use and is spent by the
// channel entry; a super magic eye is spent by the game; another account's
// item number is not found.
TEST_F(ItemShopTest, UsingStartsAPeriodItemOnceAndReportsIt) {
    const int64_t plus = repo_.addItem(kim_.number, 501, 7, 0);
    const int64_t pass = repo_.addItem(kim_.number, 201, 0, 1);
    const int64_t eye = repo_.addItem(kim_.number, 1369, 0, 10);
    const int64_t leesItem = repo_.addItem(lee_.number, 401, 30, 0);
    // Each use gets a fresh token and the fixed time 1,700,000,000, which the started item keeps
    // as its first use.
    auto use = [&](int64_t number) {
        return shop_.use(kim_,
                         form({{"itemno", std::to_string(number)}, {"token", tokens_.issue(kim_.number)}}),
                         1'700'000'000);
    };
    ShopAnswer started = use(plus);
    EXPECT_EQ(started.statusAddress,
              "/shop/done?Status=_useitem_&type=1&Itemcode=501&Itemno=" + std::to_string(plus));
    // Using an item that is already started is a 409, not a second start.
    EXPECT_EQ(use(plus).httpStatus, 409);
    EXPECT_EQ(use(pass).statusAddress,
              "/shop/done?Status=_useitem_&type=1&Itemcode=201&Itemno=" + std::to_string(pass));
    EXPECT_EQ(use(eye).httpStatus, 409);
    EXPECT_EQ(use(leesItem).httpStatus, 404);
    // Without a token the use is refused with 403, whatever the time.
    EXPECT_EQ(shop_.use(kim_, form({{"itemno", std::to_string(plus)}}), 0).httpStatus, 403);
    std::vector<OwnedItem> items = repo_.items(kim_.number);
    // Items come back in the order they were added: the period item, the pass, then the eye.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].firstUse, 1'700'000'000);
    EXPECT_EQ(items[1].usesMade, 0) << "the pass is spent by the entry it allows";
    EXPECT_EQ(items[2].usesMade, 0);
    EXPECT_EQ(repo_.items(lee_.number)[0].usesMade, 0);
}

// Both the item page's nickname and the answer's message are written out HTML-escaped.
TEST_F(ItemShopTest, PagesEscapeWhatTheyEcho) {
    Account odd = kim_;
    odd.nickname = "<script>alert(1)</script>";
    std::string html = ShopPages::functionalItems(odd, tokens_, 201);
    EXPECT_EQ(html.find("<script>alert"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;"), std::string::npos);
    EXPECT_NE(html.find("점프 입장권 아이템"), std::string::npos);
    std::string answer = ShopPages::answer({409, "<b>", {}});
    EXPECT_NE(answer.find("&lt;b&gt;"), std::string::npos);
}

}  // namespace
}  // namespace zembla
