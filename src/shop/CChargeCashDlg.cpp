/*
 * Builds the cash-charge dialog, runs its nested modal loop and takes it down afterwards. open
 * creates the window and the close button, and adds the web window only when the webRunning
 * service says the component runs. Every way of closing (the button, Escape, the close request,
 * the page quitting) goes through end, which only stops the modal loop; DoModal tears the window
 * down once runModal has returned.
 */
#include "shop/CChargeCashDlg.h"

#include <algorithm>

#include "controls/SkinClickSound.h"
#include "platform/InputEvents.h"
#include "platform/WindowManager.h"
#include "web/CWebWindow.h"

namespace zembla {

CChargeCashDlg::CChargeCashDlg(Services services) : services_(std::move(services)) {}

CChargeCashDlg::~CChargeCashDlg() {
    teardown();
}

bool CChargeCashDlg::open(const Rect& over) {
    if (!create(services_.windows.desktop(), Rect::ofSize(0, 0, kPlainWidth, kPlainHeight))) return false;
    setBackground(kBackground);
    centreOn(over);
    // Centring over a small or high rectangle can put the top above the screen; the top is clamped
    // to 0 and the left is kept.
    if (rect().top < 0) moveTo(rect().left, 0);
    state_ = ModalState{};
    close_.create(*this, Rect::ofSize(kCloseAt.x, kCloseAt.y, 46, 18), true, kIdCancel);
    if (!close_.setImage(kCloseImage, 4, SkinClickSound::kDefault))
        close_.setFallbackText("X", &services_.font);
    if (services_.webRunning && services_.webRunning()) {
        web_ = std::make_unique<CWebWindow>();
        if (web_->open(*this, kWebRect, kIdWeb)) {
            web_->setHideBorder(true);
            // The page closed itself: the browser goes inside its own callback,
            // the dialog after it.
            web_->setOnQuit([this] { end(kIdCancel); });
            web_->navigate(services_.address);
        } else {
            // When the web window cannot open it is dropped, and the dialog still opens with only
            // its background and close button.
            web_.reset();
        }
    }
    return true;
}

int CChargeCashDlg::DoModal(const Rect& over) {
    if (!open(over)) return kIdCancel;
    const int code = services_.windows.runModal(*this, state_);
    teardown();
    return code;
}

void CChargeCashDlg::end(int code) {
    EventLoop::endModal(state_, code);
}

void CChargeCashDlg::teardown() {
    if (web_) web_->close();
    web_.reset();
    destroy();
}

void CChargeCashDlg::onCommand(int id, int notifyCode, Window*) {
    if (id == kIdCancel && notifyCode == CMyButton::kNotifyClicked) end(kIdCancel);
}

bool CChargeCashDlg::onKeyDown(const KeyEvent& e) {
    if (e.key != kKeyEscape) return false;
    SkinClickSound::play();
    end(kIdCancel);
    return true;
}

}  // namespace zembla
