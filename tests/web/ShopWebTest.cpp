// The shop window with the real web component: each tab's browser is made
// the first time the tab shows, a status link clicked on a shop page is read
// by the inspector (MSG_SHOP_NOTIFY goes out) and never opened, and the
// browsers go with the window.
#include <memory>

#include "model/session/SessionState.h"
#include "platform/Font.h"
#include "shop/CNewGameItemDlg.h"
#include "shop/RecordingShopSink.h"
#include "web/WebFixture.h"

namespace zembla::test {
namespace {

class ShopWebTest : public WebTest {
  protected:
    std::unique_ptr<Font> font = Font::open("굴림", 12);
    SessionState session;
    RecordingShopSink sink;

    void SetUp() override {
        WebTest::SetUp();
        ASSERT_TRUE(font);
        session.gameSlot = 1;
        session.shopBase = server().url("/links?gamecode=11");
        session.shopTab2Base = server().url("/landed?tab=2");
        session.cashCharge = server().url("/cookies");
    }
    // A point of the shop's tab area on the composed page.
    static Point inTab(const CNewGameItemDlg& shop, int x, int y) {
        return {shop.rect().left + CNewGameItemDlg::kTabRect.left + x,
                shop.rect().top + CNewGameItemDlg::kTabRect.top + y};
    }
    static bool tabShows(const CNewGameItemDlg& shop, const std::string& path) {
        const Point p =
            inTab(shop, CNewGameItemDlg::kTabRect.width() / 2, CNewGameItemDlg::kTabRect.height() / 2);
        return host().page().pixel(p.x, p.y) == server().colour(path);
    }
    static void clickAt(Point at) {
        windows().mouseMove(at, 0);
        windows().mouseButton(at, kButtonLeft, true);
        windows().mouseButton(at, kButtonLeft, false);
    }
};

TEST_F(ShopWebTest, TabsAreMadeOnFirstUseAndAStatusLinkIsReadNotOpened) {
    CNewGameItemDlg shop({windows(), *font, session, sink, {}, [] { return true; }, {}});
    const size_t linksBefore = server().count("/links");
    shop.OpenModeless(CNewGameItemDlg::kTabFunctional, 1);
    ASSERT_NE(shop.tabWindow(1), nullptr);
    EXPECT_EQ(shop.tabWindow(2), nullptr) << "a tab's browser waits for its first showing";
    ASSERT_TRUE(
        pumpUntil([&] { return server().count("/links") > linksBefore && tabShows(shop, "/links"); }));

    clickAt(inTab(shop, 100, 50));  // the status link in the page's top half
    ASSERT_TRUE(pumpUntil([&] { return !sink.notified.empty(); }));
    EXPECT_EQ(sink.notified, std::vector<int32_t>{0}) << "a purchase is told with item number 0";

    // My items: its browser is made now and shows its page; the first tab hides.
    const size_t landedBefore = server().count("/landed");
    clickAt({shop.rect().left + 121 + 20, shop.rect().top + CNewGameItemDlg::kButtonsY + 10});
    ASSERT_TRUE(
        pumpUntil([&] { return server().count("/landed") > landedBefore && tabShows(shop, "/landed"); }));
    ASSERT_NE(shop.tabWindow(2), nullptr);
    EXPECT_FALSE(shop.tabWindow(1)->isVisible());
    EXPECT_EQ(server().count("/shop/done"), 0u) << "the status address was never opened";

    shop.Close();
    EXPECT_EQ(shop.tabWindow(1), nullptr);
    EXPECT_EQ(shop.tabWindow(2), nullptr);
}

}  // namespace
}  // namespace zembla::test
