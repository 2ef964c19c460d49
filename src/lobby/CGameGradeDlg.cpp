/*
 * Shows a small timed picture badge. createBadge loads one of two bitmaps by kind and makes a
 * hidden window of the picture's size, or 92 by 30 without one. showBadge shows and raises it and
 * arms a 3-second timer. The timer, Enter or Escape hide it again.
 */
#include "lobby/CGameGradeDlg.h"

#include "controls/SkinImage.h"

namespace zembla {

namespace {
constexpr int kFallbackWidth = 92, kFallbackHeight = 30;
}

CGameGradeDlg::~CGameGradeDlg() {
    destroy();
}

bool CGameGradeDlg::createBadge(Window& parent, int x, int y, int kind) {
    // Later calls keep the existing window and picture, whatever kind they pass.
    if (exists()) return true;
    loadSkinBitmap(kind == 2 ? ".\\image\\game_contents.bmp" : ".\\image\\game_grade.bmp", picture_);
    const int w = picture_.hasPixels() ? picture_.width() : kFallbackWidth;
    const int h = picture_.hasPixels() ? picture_.height() : kFallbackHeight;
    return create(parent, Rect::ofSize(x, y, w, h), false);
}

void CGameGradeDlg::showBadge() {
    // Nothing happens before createBadge has made the window.
    if (!exists()) return;
    show(true);
    bringToTop();
    setTimer(kHideTimer, kShownMs);
}

void CGameGradeDlg::onPaint(PaintContext& ctx) {
    // Without a picture the badge is a plain filled rectangle.
    if (picture_.hasPixels())
        ctx.page.blitPageKeyed(ctx.bounds.left, ctx.bounds.top, picture_, kSkinKey);
    else
        ctx.page.fillRect(ctx.bounds.left, ctx.bounds.top, ctx.bounds.right - 1, ctx.bounds.bottom - 1,
                          0x2E8B);
}

void CGameGradeDlg::onTimer(uint32_t id) {
    if (id != kHideTimer) return;
    // The timer is killed so it fires only once per showing.
    killTimer(kHideTimer);
    show(false);
}

// Enter and Escape (OK and Cancel) only hide it.
bool CGameGradeDlg::onKeyDown(const KeyEvent& e) {
    if (e.key != kKeyReturn && e.key != kKeyEscape) return false;
    killTimer(kHideTimer);
    show(false);
    return true;
}

}  // namespace zembla
