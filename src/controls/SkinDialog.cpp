/*
 * Holds the dialog's background picture and applies it. setBackground loads the picture, and when
 * the window exists applyBackground resizes the window to it and cuts its outline. onPaint draws
 * either the picture or a plain frame. Subclasses call applyBackground again after create() when
 * the background was set earlier.
 */
#include "controls/SkinDialog.h"

#include "controls/SkinImage.h"

namespace zembla {

namespace {
constexpr uint16_t kFallbackFace = 0x6318;   // light grey
constexpr uint16_t kFallbackFrame = 0x2108;  // dark grey
}  // namespace

SkinDialog::~SkinDialog() {
    destroy();
}

bool SkinDialog::setBackground(std::string_view programPath) {
    const bool ok = loadSkinBitmap(programPath, background_);
    // Applied even when loading failed, so the outline of an earlier picture is cleared.
    applyBackground();
    return ok;
}

void SkinDialog::applyBackground() {
    if (!exists()) return;
    if (!background_.hasPixels()) {
        clearShape();
        invalidate();
        return;
    }
    const Rect r = rect();
    // Keeps the top-left corner and takes the picture's size.
    move(Rect::ofSize(r.left, r.top, background_.width(), background_.height()));
    makeWindowShape(*this, background_);
}

void SkinDialog::centreOn(const Rect& area) {
    const Rect r = rect();
    // Integer centring: a 348 x 215 window on an 800 x 600 area at the origin moves to (226, 192).
    moveTo(area.left + (area.width() - r.width()) / 2, area.top + (area.height() - r.height()) / 2);
}

void SkinDialog::onPaint(PaintContext& ctx) {
    const Rect& b = ctx.bounds;
    if (background_.hasPixels()) {
        ctx.page.blitPage(b.left, b.top, background_);
        return;
    }
    ctx.page.fillRect(b.left, b.top, b.right - 1, b.bottom - 1, kFallbackFace);
    ctx.page.rect(b.left, b.top, b.right - 1, b.bottom - 1, kFallbackFrame);
}

void SkinDialog::onMouseDown(const MouseEvent& e) {
    // Only the left button drags, and only while dragging is on.
    if (draggable_ && e.button == kButtonLeft) beginDrag(e);
}

}  // namespace zembla
