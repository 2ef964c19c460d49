/*
 * Runs the item shop window. open builds the window, its buttons and the per-tab addresses, then
 * shows the requested tab; OpenModal wraps this in a nested loop, while OpenModeless leaves the
 * window standing. Each tab's web window is made lazily by ensureWeb, with inspect as its
 * before-navigate hook. inspect turns status addresses into MSG_SHOP_NOTIFY sends or into tab
 * changes, which it posts as kMsgShowTab instead of running them inside the browser's callback.
 * Every close goes through Close, which either ends the modal loop or tears the window down
 * directly.
 */
#include "shop/CNewGameItemDlg.h"

#include "app/MessageSend.h"
#include "controls/SkinClickSound.h"
#include "model/items/ItemCatalogue.h"
#include "model/items/ShopStatus.h"
#include "model/session/SessionState.h"
#include "platform/InputEvents.h"
#include "platform/WindowManager.h"
#include "protocol/GameMessages.h"
#include "shop/CChargeCashDlg.h"
#include "web/CWebWindow.h"

namespace zembla {

namespace {

constexpr int kButtonWidth = 112, kButtonHeight = 20;  // y 40 to 60, where the tabs begin
constexpr int kCloseWidth = 50, kCloseHeight = 24;

struct TabButton {
    int id;
    std::string_view image;
    std::string_view label;
};
constexpr std::array<TabButton, 4> kTabButtons = {{
    {CNewGameItemDlg::kIdGameMoney, "image\\GameItem\\Btn_GetGameMoney.bmp", "게임머니 더 모으기"},
    {CNewGameItemDlg::kIdFunctional, "image\\GameItem\\Btn_FunctionalItem.bmp", "기능 아이템"},
    {CNewGameItemDlg::kIdMyItems, "image\\GameItem\\Btn_MyItem.bmp", "내아이템"},
    {CNewGameItemDlg::kIdCharge, "image\\GameItem\\Btn_ChargeCash.bmp", "캐쉬충전"},
}};
// The x of each button in the two layouts; the second hides the first button.
constexpr std::array<int, 4> kFourButtons = {10, 128, 247, 366};
// A negative x means hidden: buildButtons clamps that x to 0 and creates the button with false as
// its visibility argument.
constexpr std::array<int, 4> kThreeButtons = {-1, 10, 121, 232};
constexpr std::string_view kCloseImage = "image\\GameItem\\Btn_Close.bmp";

}  // namespace

CNewGameItemDlg::CNewGameItemDlg(Services services) : services_(std::move(services)) {}

CNewGameItemDlg::~CNewGameItemDlg() {
    teardown();
}

// --- Opening and closing -------------------------------------------------------------

bool CNewGameItemDlg::open(int tab, int value, int32_t itemCode) {
    if (!create(services_.windows.desktop(), Rect::ofSize(0, 0, kPlainWidth, kPlainHeight))) return false;
    setBackground(kBackground);
    centreOn(services_.over ? services_.over() : services_.windows.desktop().rect());
    // Addresses are rebuilt at each opening, and every tab's loaded address is cleared so that
    // showTab navigates afresh in the new web windows.
    addresses_ = ShopAddresses::of(services_.session, itemCode);
    for (size_t i = 0; i < tabs_.size(); ++i) {
        tabs_[i].wanted = addresses_.tabs[i];
        tabs_[i].loaded.clear();
    }
    buildButtons(value);
    showTab(tab, false);
    return true;
}

int CNewGameItemDlg::OpenModal(int tab, int value, int32_t itemCode) {
    // A modal shop still unwinding (closed, its loop not yet returned) is
    // never taken down under its own loop: the new request is cancelled.
    if (modal_) return kIdCancel;
    // A modeless shop that is still standing is taken down before the modal one is built in the
    // same window.
    if (isOpen()) teardown();
    if (!open(tab, value, itemCode)) return kIdCancel;
    // modal_ is set only around runModal, so that Close ends the loop instead of destroying the
    // window beneath it.
    modal_ = true;
    state_ = ModalState{};
    const int code = services_.windows.runModal(*this, state_);
    modal_ = false;
    teardown();
    return code;
}

void CNewGameItemDlg::OpenModeless(int tab, int value) {
    if (isOpen()) return;
    if (!open(tab, value, 0)) teardown();
}

void CNewGameItemDlg::Close() {
    if (!isOpen()) return;
    if (modal_)
        EventLoop::endModal(state_, kIdCancel);  // OpenModal takes the window down
    else
        teardown();
}

void CNewGameItemDlg::teardown() {
    // Each web window is closed before it is freed, then the dialog itself is destroyed; the tabs'
    // addresses stay until the next open resets them.
    for (TabPage& t : tabs_) {
        if (t.web) t.web->close();
        t.web.reset();
    }
    destroy();
}

void CNewGameItemDlg::onClose() {
    Close();
}

bool CNewGameItemDlg::onKeyDown(const KeyEvent& e) {
    if (e.key != kKeyEscape) return false;
    SkinClickSound::play();
    Close();
    return true;
}

// --- Buttons and tabs ----------------------------------------------------------------

void CNewGameItemDlg::buildButtons(int value) {
    // A value of 1 chooses the three-button layout, which hides the game-money button; any other
    // value shows all four. Example: with value 1 the functional button sits at x 10, my items at
    // 121 and charge at 232.
    const std::array<int, 4>& xs = value == 1 ? kThreeButtons : kFourButtons;
    for (size_t i = 0; i < kTabButtons.size(); ++i) {
        const TabButton& b = kTabButtons[i];
        CMyButton& button = tabButtons_[i];
        button.create(*this, Rect::ofSize(std::max(xs[i], 0), kButtonsY, kButtonWidth, kButtonHeight),
                      xs[i] >= 0, b.id);
        if (!button.setImage(b.image, 4, SkinClickSound::kDefault))
            button.setFallbackText(b.label, &services_.font);
    }
    close_.create(*this, Rect::ofSize(kCloseAt.x, kCloseAt.y, kCloseWidth, kCloseHeight), true, kIdCancel);
    if (!close_.setImage(kCloseImage, 4, SkinClickSound::kDefault))
        close_.setFallbackText("닫기", &services_.font);
}

void CNewGameItemDlg::onCommand(int id, int notifyCode, Window*) {
    if (notifyCode != CMyButton::kNotifyClicked) return;
    switch (id) {
        case kIdCancel:
            Close();
            break;
        case kIdGameMoney:
        case kIdFunctional:
        case kIdMyItems:
            // The three tab ids run consecutively from kIdGameMoney, so 1098 to 1100 map to tabs 0
            // to 2; the charge button does not select tab 3 but opens the charge dialog.
            showTab(id - kIdGameMoney, false);
            break;
        case kIdCharge:
            chargeCash();
            break;
        default:
            break;
    }
}

CWebWindow* CNewGameItemDlg::ensureWeb(int tab) {
    TabPage& t = tabs_[size_t(tab)];
    // An existing window is reused. With no webRunning service, or with the component not running,
    // the tab gets no window and null comes back, which showTab treats as nothing to show.
    if (t.web || !services_.webRunning || !services_.webRunning()) return t.web.get();
    t.web = std::make_unique<CWebWindow>();
    if (!t.web->open(*this, kTabRect, kIdFirstTab + tab, false)) {
        t.web.reset();  // the tab stays empty
        return nullptr;
    }
    t.web->setHideBorder(true);
    t.web->setBeforeNavigate([this](std::string_view address) { return inspect(address); });
    return t.web.get();
}

void CNewGameItemDlg::showTab(int tab, bool forceReload) {
    // Out-of-range tabs and calls on a closed window are ignored; current_ changes before the web
    // window is known, so a tab without a window still counts as current.
    if (tab < 0 || tab >= ShopAddresses::kTabs || !isOpen()) return;
    current_ = tab;
    for (size_t i = 0; i < tabs_.size(); ++i) {
        if (int(i) != tab && tabs_[i].web) tabs_[i].web->show(false);
        if (tabButtons_[i].exists()) tabButtons_[i].setChecked(int(i) == tab);
    }
    TabPage& t = tabs_[size_t(tab)];
    CWebWindow* web = ensureWeb(tab);
    if (!web) return;
    // Navigates only when the wanted address is non-empty and differs from the last one, or when a
    // reload is forced. loaded is updated only when navigate succeeds, so a failed navigation is
    // tried again at the next showing. Tab 0 never gets an address, so it shows an empty window.
    if (!t.wanted.empty() && (forceReload || t.wanted != t.loaded) && web->navigate(t.wanted))
        t.loaded = t.wanted;
    web->show(true);
}

void CNewGameItemDlg::ShowUsePage(int32_t itemCode, int32_t itemNumber, std::string_view mode,
                                  std::string_view gameCode) {
    if (!isOpen()) return;
    tabs_[kTabMyItems].wanted = addresses_.usePage(itemCode, itemNumber, mode, gameCode);
    showTab(kTabMyItems, false);
}

void CNewGameItemDlg::chargeCash() {
    // A chargeCash service replaces the built-in dialog; either one runs modally before the reload
    // below.
    if (services_.chargeCash) {
        services_.chargeCash();
    } else {
        CChargeCashDlg dialog(
            {services_.windows, services_.font, services_.session.cashCharge, services_.webRunning});
        dialog.DoModal(rect());
    }
    // After the charge, the current tab reloads, provided the shop is still open and that tab has
    // a window.
    if (isOpen() && tabs_[size_t(current_)].web) tabs_[size_t(current_)].web->reload();
}

// --- The status inspector ------------------------------------------------------------

bool CNewGameItemDlg::inspect(std::string_view address) {
    // Status reports are read only against the origins of tabs 1 to 3; an address the reader does
    // not recognise is NotAReport, and the browser goes on to it.
    const std::array<std::string, 3> origins = addresses_.origins();
    const ShopStatus s = ShopStatusReader(origins).read(address);
    switch (s.kind) {
        case ShopStatusKind::NotAReport:
            return false;
        case ShopStatusKind::Bought:
            // Only type 1 reports are notified, and a purchase sends item number 0.
            if (s.type == 1) sendShopNotify(0);
            break;
        case ShopStatusKind::Used:
            if (s.type != 1) break;
            sendShopNotify(s.itemNumber);
            // A used jump pass clears the pending purchase request, which is how ShopHandlers
            // tells an accepted offer from a declined one.
            if (s.itemCode == kJumpPassItem) purchaseRequest_ = false;
            break;
        case ShopStatusKind::Reload:
            // The tab changes after the browser has left its callback.
            tabs_[kTabMyItems].wanted = addresses_.tabs[kTabMyItems];
            postMessage(kMsgShowTab, kTabMyItems, 1);
            break;
        case ShopStatusKind::UseNow:
            tabs_[kTabMyItems].wanted = addresses_.usePage(s.itemCode, s.itemNumber, s.mode, s.gameCode);
            // With lparam 0, showTab navigates only when the use page differs from the tab's
            // loaded address; Reload passes 1 instead to force the navigation.
            postMessage(kMsgShowTab, kTabMyItems, 0);
            break;
        case ShopStatusKind::Refused:
            break;
    }
    return true;
}

intptr_t CNewGameItemDlg::onMessage(const WindowMessage& m) {
    if (m.id != kMsgShowTab) return SkinDialog::onMessage(m);
    showTab(int(m.wparam), m.lparam != 0);
    return 1;
}

void CNewGameItemDlg::sendShopNotify(int32_t itemNumber) {
    MsgShopNotify m;
    m.itemNumber = itemNumber;
    zembla::sendMessage(services_.sink, services_.session.gameSlot, m);
}

}  // namespace zembla
