// The web pages: who is logged in from the query (escaped) or the log-in
// cookies, the data folder's files, the profile, and a purchase that reaches
// the item list.
#include <httplib.h>

#include "ServerFixture.h"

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
    for (const char* path : {"/channel", "/banner", "/shop", "/shop2", "/cash", "/"}) {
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

TEST_F(ServerTest, PurchaseReportsThroughStatusAndReachesTheItemList) {
    startServer();
    auto c = loggedIn("buyer");
    httplib::Client web("127.0.0.1", server_.ports().http);
    auto r = web.Get("/shop/buy?user_id=buyer&Itemcode=201&type=1");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_NE(r->get_header_value("Refresh").find("Status=_buyend_&type=1&Itemcode=201&Itemno=1"),
              std::string::npos);
    EXPECT_EQ(web.Get("/shop/buy?user_id=nobody&Itemcode=201&type=1")->status, 400);
    EXPECT_EQ(web.Get("/shop/buy?user_id=buyer&Itemcode=9999&type=1")->status, 400);

    MsgShopNotify bought;  // what the shop window sends after "_buyend_"
    MsgItemList list;
    ASSERT_TRUE(c->game().waitFor(list).has_value());  // the log-in's list
    ASSERT_TRUE(c->game().send(bought));
    std::optional<Incoming> in = c->game().waitFor(list);
    ASSERT_TRUE(in.has_value());
    ASSERT_EQ(list.items.size(), 1);
    EXPECT_EQ(list.items.at(0).itemCode, 201);
    EXPECT_EQ(list.items.at(0).usesMade, 0);

    MsgShopNotify used;
    used.itemNumber = 1;
    ASSERT_TRUE(c->game().send(used));
    in = c->game().waitFor(list);
    ASSERT_TRUE(in.has_value());
    ASSERT_EQ(list.items.size(), 1);
    EXPECT_EQ(list.items.at(0).usesMade, 1);
    EXPECT_GE(list.items.at(0).firstUse.year, 2024);
}

}  // namespace
}  // namespace zembla::test
