// The shop window without the web component: the tab buttons of its two
// layouts, one modeless window however often it is opened, the modal shop
// ended by its close button or by Close, and the status inspector, which
// tells the server of a purchase or a use and acts on nothing else.
#include "../controls/ModalOperator.h"
#include "../dialogs/DialogHost.h"
#include "model/session/SessionState.h"
#include "platform/WindowManager.h"
#include "shop/CNewGameItemDlg.h"
#include "shop/RecordingShopSink.h"

namespace zembla {
namespace {

// Base of every shop address; the inspector only acts on addresses under it.
constexpr const char* kBase = "http://127.0.0.1:8080";

// First child with the given control id, cast to W; nullptr if no child has that id or it is not a
// W.
template <class W>
W* childOf(Window& dialog, int id) {
    for (Window* w : dialog.children())
        if (w->controlId() == id) return dynamic_cast<W*>(w);
    return nullptr;
}

class ShopWindowTest : public test::DialogHost {
  protected:
    SessionState session;
    test::RecordingShopSink sink;
    // One shop per test, over the fixture's session and the recording sink.
    CNewGameItemDlg shop{{host.windows(), *font, session, sink, {}, [] { return false; }, {}}};

    void SetUp() override {
        DialogHost::SetUp();
        session.gameSlot = 1;
        session.shopBase = std::string(kBase) + "/shop?gamecode=11";
        session.shopTab2Base = std::string(kBase) + "/shop2?gamecode=11";
        session.cashCharge = std::string(kBase) + "/cash";
    }
    // A completion address under /shop/done with the given query, the form the inspector reads.
    static std::string done(const std::string& query) { return std::string(kBase) + "/shop/done?" + query; }
    // Counts the desktop's children that are this shop: 0 when closed, 1 when open.
    int topLevelShops() {
        int n = 0;
        for (Window* w : host.windows().desktop().children()) n += w == &shop ? 1 : 0;
        return n;
    }
};

TEST_F(ShopWindowTest, OpeningTwiceModelesslyShowsOneWindowOnTheFirstTab) {
    shop.OpenModeless(CNewGameItemDlg::kTabMyItems, 1);
    ASSERT_TRUE(shop.isOpen());
    shop.OpenModeless(CNewGameItemDlg::kTabFunctional, 1);
    EXPECT_EQ(topLevelShops(), 1);
    EXPECT_EQ(shop.currentTab(), CNewGameItemDlg::kTabMyItems) << "the second open does nothing";
    EXPECT_TRUE(childOf<CMyButton>(shop, CNewGameItemDlg::kIdMyItems)->checked());
    EXPECT_FALSE(childOf<CMyButton>(shop, CNewGameItemDlg::kIdFunctional)->checked());
    // Value 1 is the three-button layout: no game-money button.
    EXPECT_FALSE(childOf<CMyButton>(shop, CNewGameItemDlg::kIdGameMoney)->isVisible());
    // In the three-button layout the functional button sits at 10 and the charge button at 232; in
    // the four-button layout the charge button moves to 366.
    EXPECT_EQ(childOf<CMyButton>(shop, CNewGameItemDlg::kIdFunctional)->rect().left, 10);
    EXPECT_EQ(childOf<CMyButton>(shop, CNewGameItemDlg::kIdCharge)->rect().left, 232);

    shop.Close();
    EXPECT_FALSE(shop.isOpen());
    EXPECT_EQ(topLevelShops(), 0);
    shop.OpenModeless(CNewGameItemDlg::kTabGameMoney, 0);  // and again, in the four-button layout
    ASSERT_TRUE(shop.isOpen());
    EXPECT_TRUE(childOf<CMyButton>(shop, CNewGameItemDlg::kIdGameMoney)->isVisible());
    EXPECT_EQ(childOf<CMyButton>(shop, CNewGameItemDlg::kIdCharge)->rect().left, 366);
    shop.Close();
}

TEST_F(ShopWindowTest, TheModalShopEndsWithItsCloseButtonOrWithClose) {
    test::ModalOperator op;
    ASSERT_TRUE(op.create(host.windows()));
    op.whenShown([&] { test::ModalOperator::clickControl(shop, CNewGameItemDlg::kIdCancel); });
    // OpenModal returns the id of the control that ended it, here the cancel button.
    EXPECT_EQ(shop.OpenModal(1, 1, 401), CNewGameItemDlg::kIdCancel);
    EXPECT_FALSE(shop.isOpen());

    // Close from inside the loop, as an arriving item list does; the modal
    // shop is on the tab it was asked for and takes over an open modeless one.
    shop.OpenModeless(CNewGameItemDlg::kTabMyItems, 1);
    int tabSeen = -1;
    bool modalSeen = false;
    op.whenShown([&] {
        tabSeen = shop.currentTab();
        modalSeen = shop.isModal();
        shop.Close();
    });
    EXPECT_EQ(shop.OpenModal(1, 1, 201), CNewGameItemDlg::kIdCancel);
    // Item code 201 opens the modal shop on the functional tab.
    EXPECT_EQ(tabSeen, CNewGameItemDlg::kTabFunctional);
    EXPECT_TRUE(modalSeen);
    EXPECT_FALSE(shop.isOpen());
    EXPECT_EQ(topLevelShops(), 0);
}

// Purchase completions with type 1 notify the server with 0, and uses with type 1 notify with the
// item number. A repeated or non-numeric Itemno, or another host, stops the page but sends
// nothing. The shop2 page is not stopped. The pending request survives every case until the last
// use, which sends 12 and clears it.
TEST_F(ShopWindowTest, TheInspectorTellsTheServerOfPurchasesAndUsesOnly) {
    shop.OpenModeless(1, 1);
    shop.setPurchaseRequest(true);
    struct Case {
        std::string address;
        bool stopped;
        std::vector<int32_t> sent;
        bool requestAfter;
    } cases[] = {
        {done("Status=_buyend_&type=1&Itemcode=201&Itemno=7"), true, {0}, true},
        {done("Status=_buyend_&type=2&Itemcode=201&Itemno=7"), true, {}, true},
        {done("Status=_useitem_&type=1&Itemcode=401&Itemno=9"), true, {9}, true},
        {done("Status=_useitem_&type=2&Itemcode=201&Itemno=9"), true, {}, true},
        {done("Status=_useitem_&type=1&Itemcode=201&Itemno=9&Itemno=10"), true, {}, true},
        {done("Status=_useitem_&type=1&Itemcode=201&Itemno=<script>"), true, {}, true},
        {"http://elsewhere.example/done?Status=_useitem_&type=1&Itemcode=201&Itemno=9", true, {}, true},
        {std::string(kBase) + "/shop2?gamecode=11", false, {}, true},
        {done("Status=_useitem_&type=1&Itemcode=201&Itemno=12"), true, {12}, false},
    };
    for (const Case& c : cases) {
        // Each case is checked on its own notifications only.
        sink.notified.clear();
        EXPECT_EQ(shop.inspect(c.address), c.stopped) << c.address;
        EXPECT_EQ(sink.notified, c.sent) << c.address;
        EXPECT_EQ(shop.purchaseRequestPending(), c.requestAfter) << c.address;
    }
    // No message other than MSG_SHOP_NOTIFY was ever sent.
    EXPECT_TRUE(sink.others.empty());
    shop.Close();
}

TEST_F(ShopWindowTest, TabAddressesComeFromTheSiteConfiguration) {
    const ShopAddresses a = ShopAddresses::of(session, 401);
    // Tab 0 has no address; tab 1 is shopBase with "&default=401" added, and with item 0 it is
    // shopBase unchanged.
    EXPECT_EQ(a.tabs[0], "");
    EXPECT_EQ(a.tabs[1], std::string(kBase) + "/shop?gamecode=11&default=401");
    EXPECT_EQ(a.tabs[2], session.shopTab2Base);
    EXPECT_EQ(a.tabs[3], session.cashCharge);
    EXPECT_EQ(ShopAddresses::of(session, 0).tabs[1], session.shopBase);
    // The use page puts itemno, ItemCode, gamecode and mode in that order under /shop/use.
    EXPECT_EQ(a.usePage(501, 3, "use", "11"),
              std::string(kBase) + "/shop/use?itemno=3&ItemCode=501&gamecode=11&mode=use");
    session.shopBase = "http://h/shop";
    // A base with no query takes "?" before default instead of "&".
    EXPECT_EQ(ShopAddresses::of(session, 201).tabs[1], "http://h/shop?default=201");
}

}  // namespace
}  // namespace zembla
