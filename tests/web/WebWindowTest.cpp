// A browser in a web-window control against the loopback server: cookies,
// the before-navigate hook, user navigations, the page closing itself, the
// reload script, Korean text from the input method, and new windows.
#include <string>
#include <vector>

#include "web/WebFixture.h"

namespace zembla::test {
namespace {

// The last /cookies request must carry all three cookies, each with the value passed to startUp:
// kAuth, kData and kCp.
TEST_F(WebTest, EveryPageCarriesTheThreeCookies) {
    ASSERT_TRUE(loadAndWait("/cookies"));
    auto seen = server().seen("/cookies");
    ASSERT_FALSE(seen.empty());
    const std::string& cookies = seen.back().cookies;
    EXPECT_NE(cookies.find(std::string("AuthCookie=") + kAuth), std::string::npos) << "cookie header missing";
    EXPECT_NE(cookies.find(std::string("DataCookie=") + kData), std::string::npos);
    EXPECT_NE(cookies.find(std::string("CpCookie=") + kCp), std::string::npos);

    // A second browser (another tab) shares them.
    CWebWindow other;
    // A second control with its own id; the tab=2 query keeps its requests apart, because countFor
    // matches path and query exactly.
    ASSERT_TRUE(other.open(*dialog_, Rect{0, 0, 100, 100}, 3322, false));
    const size_t before = server().countFor("/landed?tab=2");
    ASSERT_TRUE(other.navigate(server().url("/landed?tab=2")));
    ASSERT_TRUE(pumpUntil([&] { return server().countFor("/landed?tab=2") > before; }));
    EXPECT_NE(server().lastFor("/landed?tab=2")->cookies.find(std::string("AuthCookie=") + kAuth),
              std::string::npos);
}

TEST_F(WebTest, StatusAddressReachesBeforeNavigateWhole_AndCanBeStopped) {
    std::vector<std::string> addresses;
    // Records every address, and returns true for any address with "Status=" in it; the test
    // expects that result to stop the navigation.
    web_->setBeforeNavigate([&](std::string_view address) {
        addresses.emplace_back(address);
        return address.find("Status=") != std::string_view::npos;
    });
    ASSERT_TRUE(loadAndWait("/links"));
    const size_t landedBefore = server().count("/landed");
    // The control is 400 high and each link fills half of it, so y = 50 hits the status link and y
    // = 300 hits the plain one.
    click(100, 50);  // the status link in the top half
    const std::string status = server().url("/shop/done?Status=_buyend_&type=1&Itemcode=201&Itemno=7");
    // The hook must see the whole address, query included, not a trimmed form.
    ASSERT_TRUE(pumpUntil([&] { return !addresses.empty() && addresses.back() == status; }));
    // Then an ordinary link: it passes, and the stopped one never arrived.
    click(100, 300);
    ASSERT_TRUE(pumpUntil([&] { return server().count("/landed") > landedBefore; }));
    // The stopped address is never requested, so only the /landed navigation counts.
    EXPECT_EQ(server().count("/shop/done"), 0u);
    EXPECT_TRUE(pumpUntil([] { return showsPage("/landed"); }));
    EXPECT_EQ(web_->userNavigatedCount(), 1) << "only the navigation that happened counts";
}

TEST_F(WebTest, ClickCountsAsUserNavigation_ScriptedReloadDoesNot) {
    ASSERT_TRUE(loadAndWait("/links"));
    // The navigation made by loadAndWait is ours and is not counted.
    EXPECT_EQ(web_->userNavigatedCount(), 0) << "our own navigations are not the user's";
    const size_t before = server().count("/landed");
    click(200, 300);
    // Exactly one more request for /landed: before + 1.
    ASSERT_TRUE(pumpUntil([&] { return server().count("/landed") == before + 1 && showsPage("/landed"); }));
    EXPECT_EQ(web_->userNavigatedCount(), 1);

    // The reload brings a second request (before + 2), and the count stays at 1.
    ASSERT_TRUE(web_->reload());
    ASSERT_TRUE(pumpUntil([&] { return server().count("/landed") == before + 2; }))
        << "the reload script reloads";
    EXPECT_EQ(web_->userNavigatedCount(), 1);

    // The setter and the reset act on the counter directly, with no navigation.
    web_->setUserNavigatedCount(5);
    EXPECT_EQ(web_->userNavigatedCount(), 5);
    web_->resetUserNavigatedCount();
    EXPECT_EQ(web_->userNavigatedCount(), 0);
}

TEST_F(WebTest, WindowCloseAfterANavigationReachesQuit) {
    int quits = 0;
    // The control is closed inside its own quit callback; the test expects exactly one call and no
    // browser afterwards.
    web_->setOnQuit([&] {
        ++quits;
        web_->close();  // as the cash-charge dialog does: the browser goes inside its own callback
    });
    ASSERT_TRUE(loadAndWait("/links"));
    // The page on /closer calls window.close 50 ms after loading, when it is the second history
    // entry after /links.
    ASSERT_TRUE(web_->navigate(server().url("/closer")));  // two history entries now
    ASSERT_TRUE(pumpUntil([&] { return quits > 0; }));
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(web_->hasBrowser());
    // The engine goes on for the others.
    CWebWindow other;
    // After the close, a new control still navigates, so the engine keeps running.
    ASSERT_TRUE(other.open(*dialog_, Rect{0, 0, 100, 100}, 3322, false));
    const size_t before = server().countFor("/landed?after=close");
    ASSERT_TRUE(other.navigate(server().url("/landed?after=close")));
    EXPECT_TRUE(pumpUntil([&] { return server().countFor("/landed?after=close") > before; }));
}

TEST_F(WebTest, KoreanTextFromTheInputMethodArrivesInTheFormField) {
    ASSERT_TRUE(loadAndWait("/form"));
    const size_t typedBefore = server().count("/typed");
    // Clicking the field must give our control the focus and switch the host's text input on.
    click(100, 100);  // focus the field: our control takes the focus and turns text input on
    ASSERT_TRUE(web_->hasFocus());
    EXPECT_TRUE(host().textInputActive());
    // A composition event is followed by the committed text, both through SDL's queue; pumpUntil's
    // loop delivers them, and the page sends its value to /typed once it contains the committed
    // characters.
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    SDL_strlcpy(editing.edit.text, "하", sizeof editing.edit.text);
    SDL_PushEvent(&editing);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "한글", sizeof text.text.text);
    SDL_PushEvent(&text);
    ASSERT_TRUE(pumpUntil([&] { return server().count("/typed") > typedBefore; }));
    // The value must hold the percent-encoded UTF-8 of the committed text exactly once: the
    // composition text is not added and the commit is not doubled.
    EXPECT_EQ(server().seen("/typed").back().target, "/typed?v=%ED%95%9C%EA%B8%80")
        << "typed once, not twice";
}

TEST_F(WebTest, ANewWindowOpensInsideTheControlWithTheOldPagesCookies) {
    // The page sets pageCookie with a script and offers a full-size link with target _blank.
    ASSERT_TRUE(loadAndWait("/opener"));
    const size_t cookiePageBefore = server().count("/"), newPageBefore = server().countFor("/landed?via=new");
    click(100, 100);
    ASSERT_TRUE(pumpUntil([&] { return server().countFor("/landed?via=new") > newPageBefore; }));
    // The server's "/" page is expected to be requested before the new window's page.
    EXPECT_GT(server().count("/"), cookiePageBefore) << "the cookie address is visited first";
    EXPECT_TRUE(pumpUntil([] { return showsPage("/landed"); })) << "the new page shows in our control";
    EXPECT_EQ(web_->userNavigatedCount(), 1);
    // The new window's request carries both the opener page's cookie and the start-up AuthCookie.
    const std::string cookies = server().lastFor("/landed?via=new")->cookies;
    EXPECT_NE(cookies.find("pageCookie=fromOpener"), std::string::npos);
    EXPECT_NE(cookies.find(std::string("AuthCookie=") + kAuth), std::string::npos);
}

TEST_F(WebTest, OnlyWebAddressesAreNavigated) {
    // The control refuses file:, javascript: and empty addresses but accepts about:blank.
    EXPECT_FALSE(web_->navigate("file:///etc/passwd"));
    EXPECT_FALSE(web_->navigate("javascript:alert(1)"));
    EXPECT_FALSE(web_->navigate(""));
    EXPECT_TRUE(web_->navigate("about:blank"));
    ASSERT_TRUE(loadAndWait("/landed"));
    // The module refuses the same on its own.
    EXPECT_EQ(SsoWebLibrary::instance().navigate(web_->browser(), "file:///etc/passwd"), SSOWEB_E_ADDRESS);
}

}  // namespace
}  // namespace zembla::test
