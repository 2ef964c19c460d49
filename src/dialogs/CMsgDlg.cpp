/*
 * Shows a modeless status box over a parent window. ShowStatus recreates the box hidden, picks a
 * background by style, lays out the text and both cancel buttons, and starts a timer by kind
 * before showing the box. When the timer fires, the cancel buttons become usable, or for the
 * closing kind the quit actions run. A cancel press runs cancelled(), which clears the pending
 * request and then either quits or destroys the box through a posted message. setProgress and
 * onPaint draw the loading style's bar as a clipped part of its bar picture.
 */
#include "dialogs/CMsgDlg.h"

#include <algorithm>
#include <string>

#include "controls/SkinClickSound.h"
#include "controls/SkinImage.h"
#include "platform/Clock.h"
#include "platform/WindowManager.h"

namespace zembla {

namespace {
constexpr std::string_view kPlainBack = ".\\Image\\msgdlg_back.bmp";
constexpr std::string_view kLoadingBack = ".\\Image\\MsgDlg_Loading.bmp";
constexpr std::string_view kLoadingBar = ".\\Image\\MsgDlg_LoadingBar.bmp";
constexpr std::string_view kYoungClose = ".\\Image\\BtnClose_Teen.bmp";
constexpr std::string_view kLoadingClose = ".\\Image\\MsgDlg_Loading_Close.bmp";
constexpr int kYoungCloseX = 105, kYoungCloseY = 73;
constexpr int kLoadingCloseX = 97, kLoadingCloseY = 186;
constexpr int kCancelWidth = 80, kCancelHeight = 24;
constexpr int kTextMargin = 12, kTextTop = 20, kTextHeight = 48;
constexpr uint16_t kTextColour = 0x0000;

std::string youngPicture() {
    // Picks one of two pictures by the clock's low bit: an even time gives "_0", an odd one "_1".
    return ".\\Image\\MsgDlg_Teen_" + std::to_string(timeGetTime() & 1) + ".bmp";
}
}  // namespace

CMsgDlg::CMsgDlg(Font& font) : font_(font) {}

CMsgDlg::~CMsgDlg() {
    destroy();
}

bool CMsgDlg::ShowStatus(Window& parent, int kind, std::string_view text, int style) {
    // Showing again destroys the earlier box and resets kind, style and progress.
    if (exists()) destroy();
    kind_ = kind, style_ = style, progress_ = 0;
    // A parent without its own parent holds the box itself; otherwise the box goes on the desktop
    // of the parent's manager.
    Window* desktop = parent.parent() ? &parent.manager()->desktop() : &parent;
    // The box starts at the plain size, not shown, and appears only after it is sized, laid out
    // and its timer started.
    if (!parent.exists() || !create(*desktop, Rect::ofSize(0, 0, kPlainWidth, kPlainHeight), false))
        return false;
    const bool pictureShown = loadPicture();
    // A child parent is centred on by its screen rectangle; otherwise the box centres on the
    // container.
    centreOn(parent.parent() ? parent.screenRect() : desktop->rect());
    layOut(pictureShown);
    text_.setText(text);
    startTimer();
    show(true);
    bringToTop();
    return true;
}

bool CMsgDlg::loadPicture() {
    // The bar is reset first, so only the loading style ends up with a bar picture.
    bar_.create(0, 0);
    switch (style_) {
        case kYoung:
            return setBackground(youngPicture());
        case kLoading:
            // A missing bar isn't reported; barWidth is then 0 and no bar is drawn.
            loadSkinBitmap(kLoadingBar, bar_);
            return setBackground(kLoadingBack);
        default:
            return setBackground(kPlainBack);
    }
}

void CMsgDlg::layOut(bool pictureShown) {
    const Rect r = rect();
    // The plain style, and every style whose picture is missing, shows its text.
    const bool plain = style_ != kYoung && style_ != kLoading;
    // The cancel button below follows the same rule.
    const bool textShown = plain || !pictureShown;
    text_.create(*this, Rect::ofSize(kTextMargin, kTextTop, r.width() - 2 * kTextMargin, kTextHeight),
                 textShown, kIdText);
    text_.setFont(&font_);
    text_.setColour(kTextColour);
    text_.setWrap(true);
    text_.setAlign(TextAlign::Center);

    cancel_.create(*this,
                   Rect::ofSize((r.width() - kCancelWidth) / 2, r.height() - kCancelHeight - 10, kCancelWidth,
                                kCancelHeight),
                   plain || !pictureShown, kIdCancel);
    cancel_.setFont(&font_);
    cancel_.setText("취  소");

    const bool young = style_ == kYoung;
    // The picture close starts hidden at the origin; setImageAt moves it to the style's place, and
    // onTimer shows it.
    imageClose_.create(*this, Rect::ofSize(0, 0, kCancelWidth, kCancelHeight), false, kIdImageClose);
    if (!plain)
        imageClose_.setImageAt(young ? kYoungCloseX : kLoadingCloseX, young ? kYoungCloseY : kLoadingCloseY,
                               young ? kYoungClose : kLoadingClose, 4, SkinClickSound::kDefault);
    imageClose_.setFallbackText("취 소", &font_);
}

void CMsgDlg::startTimer() {
    switch (kind_) {
        case kMainStatus:
        case kJoinWait:
            // Cancel is disabled until the wait ends; for main status the picture close is
            // disabled too, while for join wait it stays hidden until then.
            setTimer(kTimerId, kWaitMs);
            cancel_.enable(false);
            if (kind_ == kMainStatus) imageClose_.enableButton(false);
            break;
        case kClosing:
            setTimer(kTimerId, kClosingWaitMs);
            cancel_.enable(false);
            break;
        default:  // no cancel at all
            cancel_.enable(false);
            cancel_.show(false);
            break;
    }
}

void CMsgDlg::onTimer(uint32_t id) {
    if (id != kTimerId) return;
    // Killing the timer makes it fire once.
    killTimer(kTimerId);
    cancel_.enable(true);
    if ((kind_ == kMainStatus || kind_ == kJoinWait) && (style_ == kYoung || style_ == kLoading)) {
        imageClose_.show(true);
        imageClose_.enableButton(true);
    }
    if (kind_ == kClosing) {
        // The quit flag is set before the main quit action runs.
        run(actions_.setQuitFlag);
        run(actions_.quitMain);
    }
}

void CMsgDlg::closeStatus() {
    if (!exists()) return;
    killTimer(kTimerId);
    // Dismissing also clears the pending request, then destroys the box with its timer stopped.
    run(actions_.clearRequestPending);
    destroy();
}

void CMsgDlg::cancelled() {
    killTimer(kTimerId);
    run(actions_.clearRequestPending);
    switch (kind_) {
        case kMainStatus:
            // Main status quits without destroying the box.
            run(actions_.quitMain);
            return;
        case kJoinWait:
            run(actions_.clearRoomRequest);
            break;
        default:
            break;
    }
    // The button that asked is still on the stack: go once its handler has returned.
    postMessage(kMsgDestroySelf);
}

void CMsgDlg::onCommand(int id, int notifyCode, Window* from) {
    if (notifyCode != PushButton::kNotifyClicked) return;
    if (id == kIdCancel) SkinClickSound::play();  // the image close plays its own on the press
    if (id == kIdCancel || id == kIdImageClose) cancelled();
}

intptr_t CMsgDlg::onMessage(const WindowMessage& m) {
    // Every message returns 0.
    if (m.id == kMsgDestroySelf) destroy();
    return 0;
}

void CMsgDlg::setProgress(int percent) {
    // Out-of-range values are pinned: 150 becomes 100 and -5 becomes 0.
    progress_ = std::clamp(percent, 0, 100);
    if (exists() && style_ == kLoading) invalidate();
}

int CMsgDlg::barWidth() const {
    // Multiplies before dividing, so 40 percent of a 250-pixel bar is 100 pixels.
    return bar_.hasPixels() ? progress_ * bar_.width() / 100 : 0;
}

void CMsgDlg::onPaint(PaintContext& ctx) {
    SkinDialog::onPaint(ctx);
    // The bar is drawn only in the loading style, over a loaded background, with a positive width.
    if (style_ != kLoading || !hasBackground() || barWidth() <= 0) return;
    const Rect& b = ctx.bounds;
    const int x = b.left + kBarX, y = b.top + kBarY;
    // Clip to the bar's filled part inside the clip already set for this window.
    const CPage::ClipRect old = ctx.page.clipRect();
    const bool wasOn = ctx.page.clipEnabled();
    // With x = 50 and barWidth 100 the bar's last column is 149, unless the window's clip ends
    // sooner.
    const int right = std::min(x + barWidth() - 1, ctx.clip.right - 1);
    if (right >= std::max(x, ctx.clip.left)) {
        ctx.page.setClip(std::max(x, ctx.clip.left), ctx.clip.top, right, ctx.clip.bottom - 1);
        ctx.page.enableClip(true);
        ctx.page.blitPage(x, y, bar_);
    }
    // The page's earlier clip is restored even when no bar was drawn, so later painting is
    // unaffected.
    ctx.page.setClip(old.left, old.top, old.right, old.bottom);
    ctx.page.enableClip(wasOn);
}

}  // namespace zembla
