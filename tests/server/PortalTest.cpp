// The web pages: who is logged in from the query (escaped) or the log-in
// cookies, the data folder's files, the profile; the shop's pages, which know
// their user only from the cookies, and a purchase that reaches the item list.
#include <httplib.h>

#include "ServerFixture.h"
#include "ShopBrowser.h"

namespace zembla::test {
namespace {

TEST_F(ServerTest, PagesShowTheQuerysUserEscaped) {
    startServer();
    httplib::Client web("127.0.0.1", server_.ports().http);
    auto res = web.Get(
        "/start?user_id=%3Cscript%3Ekim&server=%EC%9E%90%EC%9C%A0&code=11&groupcode=1&SiteCode=0&user_cn=7");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_NE(res->body.find("&lt;script&gt;kim"), std::string::npos) << res->body;
    EXPECT_EQ(res->body.find("<script>"), std::string::npos);
    EXPECT_NE(res->body.find("회원번호 7"), std::string::npos);
    EXPECT_NE(res->body.find("자유"), std::string::npos);
    for (const char* path : {"/channel", "/banner", "/"}) {
        auto r = web.Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 200) << path;
    }
}

TEST_F(ServerTest, PagesWithoutAQueryNameTheUserOfTheLogInCookies) {
    startServer();
    httplib::Client web("127.0.0.1", server_.ports().http);
    auto named = web.Get("/channel", {{"Cookie", "AuthCookie=id=kim; DataCookie=x; CpCookie="}});
    ASSERT_TRUE(named);
    EXPECT_NE(named->body.find("<b>kim</b>"), std::string::npos) << named->body;
    // Without both cookies, or with an id that is no id, nobody is named.
    for (const char* header :
         {"AuthCookie=id=kim", "AuthCookie=id=<b>; DataCookie=x", "XAuthCookie=id=kim; DataCookie=x"}) {
        auto r = web.Get("/channel", {{"Cookie", header}});
        ASSERT_TRUE(r) << header;
        EXPECT_NE(r->body.find("로그인 정보가 없습니다"), std::string::npos) << header << r->body;
    }
}

TEST_F(ServerTest, DataFolderFilesAreServedAndNothingOutsideIt) {
    startServer();
    testkit::writeFile(server_.folder(), "picture.txt", "pixels");
    httplib::Client web("127.0.0.1", server_.ports().http);
    auto ok = web.Get("/data/picture.txt");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, "pixels");
    for (const char* path : {"/data/../server.db", "/data/%2e%2e/server.db", "/data/missing.jpg"}) {
        auto r = web.Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_NE(r->status, 200) << path;
    }
}

TEST_F(ServerTest, ProfilePageShowsTheRecordAndGrade) {
    startServer();
    auto c = loggedIn("famous");
    server_.command("points famous 1800");
    httplib::Client web("127.0.0.1", server_.ports().http);
    auto r = web.Get("/profile?user_id=famous");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_NE(r->body.find("중급탐정 Lv.12"), std::string::npos) << r->body;
    auto none = web.Get("/profile?user_id=nobody");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 404);
}

// The shop's user is the account of the cookies: no cookies, cookies of
// nobody the store knows, or a user named in the address change nothing.
TEST_F(ServerTest, ShopPagesKnowTheirUserOnlyFromTheCookies) {
    startServer();
    auto c = loggedIn("buyer");
    httplib::Client anonymous("127.0.0.1", server_.ports().http);
    for (const char* path : {"/shop", "/shop2?gamecode=11", "/cash", "/shop/use?itemno=1"}) {
        auto r = anonymous.Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 403) << path;
        EXPECT_NE(r->body.find("로그인 정보가 없습니다"), std::string::npos) << path;
    }
    EXPECT_EQ(ShopBrowser(server_.ports().http, "ghost").get("/shop")->status, 403);
    auto sneak = anonymous.Post("/shop/buy?user_id=buyer", "Itemcode=201&token=x&user_id=buyer",
                                "application/x-www-form-urlencoded");
    ASSERT_TRUE(sneak);
    EXPECT_EQ(sneak->status, 403);

    ShopBrowser buyer(server_.ports().http, "buyer");
    auto page = buyer.get("/shop?gamecode=11&default=201&user_id=someone");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("buyer 님"), std::string::npos);
    EXPECT_NE(page->body.find("게임머니 1000"), std::string::npos);
    EXPECT_NE(page->body.find("item pick"), std::string::npos) << "the item the shop was opened for";
    // A form shown to buyer does not buy for anyone else.
    const std::string token = ShopBrowser::tokenAfter(page->body, "value=\"201\"");
    auto other = ShopBrowser(server_.ports().http, "thief");
    auto thiefLogin = loggedIn("thief");
    auto stolen = other.post("/shop/buy", "Itemcode=201&token=" + token);
    ASSERT_TRUE(stolen);
    EXPECT_EQ(stolen->status, 403);
}

// A double click buys once; the page goes on to the status address the shop
// window reads, and the report the window sends brings the new item table.
TEST_F(ServerTest, PurchaseReportsThroughStatusAndReachesTheItemList) {
    startServer();
    auto c = loggedIn("buyer");
    ShopBrowser buyer(server_.ports().http, "buyer");
    auto r = buyer.buy(201, 2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
    const std::string status = "/shop/done?Status=_buyend_&type=1&Itemcode=201&Itemno=1";
    EXPECT_NE(r->get_header_value("Refresh").find(status), std::string::npos);
    EXPECT_NE(r->body.find("location.replace(\"" + status + "\")"), std::string::npos) << r->body;
    EXPECT_NE(buyer.get("/cash")->body.find("게임머니 700"), std::string::npos) << "paid once";
    EXPECT_EQ(server_.command("money buyer 10"), "ok money\n");
    auto poor = buyer.buy(1369);
    ASSERT_TRUE(poor);
    EXPECT_EQ(poor->status, 409);
    EXPECT_TRUE(poor->get_header_value("Refresh").empty()) << "nothing to report";
    EXPECT_NE(buyer.get("/cash")->body.find("게임머니 10"), std::string::npos);

    MsgShopNotify bought;  // what the shop window sends after "_buyend_"
    MsgItemList list;
    ASSERT_TRUE(c->game().waitFor(list).has_value());  // the log-in's list
    ASSERT_TRUE(c->game().send(bought));
    ASSERT_TRUE(c->game().waitFor(list).has_value());
    ASSERT_EQ(list.items.size(), 1);
    EXPECT_EQ(list.items.at(0).itemCode, 201);
    EXPECT_EQ(list.items.at(0).usesAllowed, 1);
    EXPECT_EQ(list.items.at(0).usesMade, 0);

    // A report of a use counts nothing by itself: the pages did the use.
    MsgShopNotify used;
    used.itemNumber = 1;
    ASSERT_TRUE(c->game().send(used));
    ASSERT_TRUE(c->game().waitFor(list).has_value());
    EXPECT_EQ(list.items.at(0).usesMade, 0);
    auto page = buyer.get("/shop2");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("점프 입장권 아이템"), std::string::npos);
    EXPECT_NE(page->body.find("남은 횟수 1회"), std::string::npos) << page->body;
}

}  // namespace
}  // namespace zembla::test
