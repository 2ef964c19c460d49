/*
 * Drives a picture-strip button. setImage loads a strip from a file, and setImagePage splits it
 * into images_ and sizes the window to the first image. onPaint draws the image that imageIndex
 * picks from state_ and the enabled flag, or a plain face with centred fallback text when images_
 * is empty. The mouse handlers share state_, pressed_ and checked_: a left press captures the
 * mouse and plays the sound, moves switch between the hover and pressed looks, and the release
 * decides whether notifyParent reports a click. Disabling or hiding drops the press, the capture
 * and the look.
 */
#include "controls/CMyButton.h"

#include "controls/SkinClickSound.h"
#include "controls/SkinImage.h"
#include "platform/Font.h"

namespace zembla {

namespace {
constexpr uint16_t kFace = 0x6318;
constexpr uint16_t kEdge = 0x2108;
}  // namespace

CMyButton::~CMyButton() {
    destroy();
}

bool CMyButton::setImage(std::string_view file, int n, std::string_view sound, bool toggle) {
    CPage strip;
    loadSkinBitmap(file, strip);
    return setImagePage(strip, n, sound, toggle);
}

bool CMyButton::setImageAt(int x, int y, std::string_view file, int n, std::string_view sound, bool toggle) {
    const bool ok = setImage(file, n, sound, toggle);
    // The move happens whenever the window exists, even when the image failed; before the window
    // exists only the image is set.
    if (exists()) moveTo(x, y);
    return ok;
}

bool CMyButton::setImagePage(const CPage& strip, int n, std::string_view sound, bool toggle) {
    // Sound and toggle mode are stored before the split, so they take effect even when the strip
    // is rejected.
    sound_.assign(sound);
    toggle_ = toggle;
    if (!splitSkinStrip(strip, n, false, images_)) {
        // The repaint draws from whatever images_ now holds, and the plain face when it is empty.
        invalidate();
        return false;
    }
    resizeToImage();
    return true;
}

void CMyButton::resizeToImage() {
    if (!exists() || images_.empty()) return;
    const Rect r = rect();
    // Keeps the top-left corner and takes the size of images_[0]; for example, four 60x20 images
    // make the button 60x20.
    move(Rect::ofSize(r.left, r.top, images_[0].width(), images_[0].height()));
    invalidate();
}

void CMyButton::setKeyColour(uint16_t colour) {
    // Once set, onPaint uses blitPageKeyed; nothing in this file sets keyed_ back to false.
    keyed_ = true;
    key_ = colour;
    invalidate();
}

void CMyButton::setFallbackText(std::string_view utf8, Font* font) {
    fallbackText_.assign(utf8);
    font_ = font;
    invalidate();
}

void CMyButton::enableButton(bool on) {
    enable(on);
    // Dropping pressed_ and the capture means a release that comes after re-enabling posts no
    // click.
    pressed_ = false;
    releaseCapture();
    setState(kNormal);
    invalidate();
}

void CMyButton::setChecked(bool on) {
    checked_ = on;
    // A checked button shows the hover image, and an unchecked one the normal image.
    setState(on ? kHover : kNormal);
}

void CMyButton::setState(int s) {
    // An unchanged state returns early, so repeated moves cause no repaint.
    if (s == state_) return;
    state_ = s;
    invalidate();
}

int CMyButton::imageIndex() const {
    const int n = imageCount();
    // The disabled image is used only when a fourth image exists. With n=2, pressed shows image 1;
    // with n=1 every state shows image 0.
    if (!isEnabledDeep()) return n >= 4 ? 3 : 0;
    switch (state_) {
        case kHover:
            return n >= 2 ? 1 : 0;
        case kPressed:
            return n >= 3 ? 2 : (n >= 2 ? 1 : 0);
        default:
            return 0;
    }
}

void CMyButton::onPaint(PaintContext& ctx) {
    const Rect& b = ctx.bounds;
    if (images_.empty()) {
        ctx.page.fillRect(b.left, b.top, b.right - 1, b.bottom - 1, kFace);
        ctx.page.rect(b.left, b.top, b.right - 1, b.bottom - 1, kEdge);
        // Centred by halving the free space: a width of 80 with text measuring 50 starts at
        // left+15.
        if (font_ && !fallbackText_.empty())
            font_->draw(ctx.page, b.left + (b.width() - font_->measure(fallbackText_)) / 2,
                        b.top + (b.height() - font_->lineHeight()) / 2, fallbackText_, kEdge);
        return;
    }
    // imageIndex never exceeds n-1 when images_ is not empty, so this index stays in range.
    const CPage& image = images_[static_cast<size_t>(imageIndex())];
    if (keyed_)
        ctx.page.blitPageKeyed(b.left, b.top, image, key_);
    else
        ctx.page.blitPage(b.left, b.top, image);
}

void CMyButton::onMouseDown(const MouseEvent& e) {
    if (e.button != kButtonLeft || !isEnabledDeep()) return;
    setCapture();
    pressed_ = true;
    // Toggle buttons never take the pressed look; their look follows checked_.
    if (!toggle_) setState(kPressed);
    SkinClickSound::play(sound_);
}

void CMyButton::onMouseMove(const MouseEvent& e) {
    if (!isEnabledDeep()) return;
    // Inside the button, Normal becomes Hover once, so kMsgHover is posted once each time the
    // mouse enters. The capture taken here lets a later move outside be seen even without a press.
    if (containsLocal(e.pos)) {
        if (state_ == kNormal) {
            setState(kHover);
            if (parent()) parent()->postMessage(kMsgHover, uintptr_t(controlId()), intptr_t(handle()));
        }
        if (!hasCapture()) setCapture();
        if (pressed_ && !toggle_ && state_ != kPressed) setState(kPressed);
        return;
    }
    // Outside and not held: let the mouse go and fall back to the resting look.
    if (!pressed_) {
        releaseCapture();
        setState(toggle_ && checked_ ? kHover : kNormal);
        return;
    }
    // Held outside: the hover look makes onMouseUp see a state other than kPressed, so no click is
    // posted.
    if (!toggle_) setState(kHover);
}

void CMyButton::onMouseUp(const MouseEvent& e) {
    if (e.button != kButtonLeft) return;
    const bool wasPressed = pressed_;
    pressed_ = false;
    releaseCapture();
    // A release whose press did not start on this button is ignored.
    if (!wasPressed) return;
    if (toggle_) {
        if (!containsLocal(e.pos)) return;
        setChecked(!checked_);
        notifyParent(kNotifyClicked);
        return;
    }
    // Clicks only when the last move left the cursor inside, because that is the only case in
    // which the look is still kPressed.
    const bool click = state_ == kPressed;
    setState(kNormal);
    if (click) notifyParent(kNotifyClicked);
}

void CMyButton::onShow(bool visible) {
    if (visible) return;
    pressed_ = false;
    releaseCapture();
    setState(kNormal);
}

}  // namespace zembla
