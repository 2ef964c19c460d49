// CNewGameItemDlg: the item shop window. Over its background
// ".\image\GameItem\GameItemBack2.bmp" it holds four tab buttons, a close
// button and, one per tab, a web window of the portal's web component made
// the first time its tab shows (only while the component runs; otherwise the
// tab stays empty). Every tab's before-navigate callback is the status
// inspector: the shop's pages report a purchase or a use by going to a
// "Status=" address, which the window reads strictly (ShopStatusReader) and
// never lets the browser open; a purchase or a use is told to the server
// with MSG_SHOP_NOTIFY, which answers with a fresh item list. The cash
// button opens CChargeCashDlg and reloads the current tab after it.
//
// The window opens modally (the server or the room dialog asks for an item)
// or modelessly (the lobby's item button); it exists only while open, and its
// web windows go with it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "controls/CMyButton.h"
#include "controls/SkinDialog.h"
#include "platform/EventLoop.h"
#include "platform/WindowMessage.h"
#include "shop/ShopAddresses.h"

namespace zembla {

class CWebWindow;
class Font;
class MessageSink;
class SessionState;
class WindowManager;

class CNewGameItemDlg : public SkinDialog {
  public:
    enum ControlId : int {
        kIdCancel = 2,
        kIdGameMoney = 1098,
        kIdFunctional = 1099,
        kIdMyItems = 1100,
        kIdCharge = 1101,
        kIdFirstTab = 3321,
    };
    enum Tab : int { kTabGameMoney = 0, kTabFunctional = 1, kTabMyItems = 2, kTabCash = 3 };
    static constexpr std::string_view kBackground = ".\\image\\GameItem\\GameItemBack2.bmp";
    static constexpr Rect kTabRect = {11, 60, 476, 417};
    static constexpr Point kCloseAt = {425, 425};
    static constexpr int kButtonsY = 40;
    static constexpr int kPlainWidth = 485, kPlainHeight = 460;  // without the background

    struct Services {
        WindowManager& windows;
        Font& font;
        const SessionState& session;
        MessageSink& sink;
        // The main window's rectangle, which the shop is centred over.
        std::function<Rect()> over;
        // Whether the portal's web component runs (the tabs exist only then).
        std::function<bool()> webRunning;
        // The cash-charge dialog (modal); CChargeCashDlg when unset.
        std::function<void()> chargeCash;
    };

    explicit CNewGameItemDlg(Services services);
    ~CNewGameItemDlg() override;

    // The shop as a modal dialog on `tab`; returns its result (kIdCancel when
    // closed). An open modeless shop is closed first.
    int OpenModal(int tab, int value, int32_t itemCode);
    // The shop as a window of its own; nothing when it is open already.
    void OpenModeless(int tab, int value);
    // Cancels the shop when it is open.
    void Close();
    // Tab 2 with the use page of one item.
    void ShowUsePage(int32_t itemCode, int32_t itemNumber, std::string_view mode, std::string_view gameCode);

    bool isOpen() const { return exists(); }
    bool isModal() const { return modal_; }
    int currentTab() const { return current_; }
    // The address tab i last went to ("" before it showed a page).
    const std::string& loadedAddress(int tab) const { return tabs_[size_t(tab)].loaded; }
    CWebWindow* tabWindow(int tab) const { return tabs_[size_t(tab)].web.get(); }

    void setPurchaseRequest(bool pending) { purchaseRequest_ = pending; }
    bool purchaseRequestPending() const { return purchaseRequest_; }

    // The status inspector: true when the address is a status report (acted
    // on or refused), which the browser then does not open.
    bool inspect(std::string_view address);

    // Posted by the inspector: wparam the tab, lparam 1 to load it again.
    static constexpr uint32_t kMsgShowTab = kUserMessage + 0x5A0;

    void onCommand(int id, int notifyCode, Window* from) override;
    intptr_t onMessage(const WindowMessage& m) override;
    bool onKeyDown(const KeyEvent& e) override;
    void onClose() override;

  private:
    struct TabPage {
        std::unique_ptr<CWebWindow> web;
        std::string wanted;  // the address the tab should show
        std::string loaded;  // the address it last went to
    };

    bool open(int tab, int value, int32_t itemCode);
    void buildButtons(int value);
    void showTab(int tab, bool forceReload);
    CWebWindow* ensureWeb(int tab);
    void chargeCash();
    void sendShopNotify(int32_t itemNumber);
    void teardown();

    Services services_;
    ShopAddresses addresses_;
    std::array<TabPage, ShopAddresses::kTabs> tabs_;
    std::array<CMyButton, 4> tabButtons_;
    CMyButton close_;
    ModalState state_;
    bool modal_ = false;
    bool purchaseRequest_ = false;
    int current_ = kTabFunctional;
};

}  // namespace zembla
