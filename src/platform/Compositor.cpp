/*
 * Paints the window tree depth first into a page, with each window clipped to its parent's visible
 * part and to the redrawn area, and puts back the page's own clip afterwards. Plain windows paint
 * straight onto the target. Shaped windows paint into a cached backing page of their own size and
 * are then copied through the row runs of their shape mask. backing_ is remade whenever the
 * window's size changes.
 */
#include "platform/Compositor.h"

#include <cstring>

#include "gfx/CPage.h"
#include "platform/Window.h"
#include "platform/WindowManager.h"

namespace zembla {

void Compositor::compose(WindowManager& manager, CPage& page, const Rect& area) {
    // The area is first cut to the page, and an empty result or a page without pixels paints
    // nothing.
    Rect clip = area.intersect(Rect::ofSize(0, 0, page.width(), page.height()));
    if (clip.empty() || !page.hasPixels()) return;
    const bool wasClipped = page.clipEnabled();
    const CPage::ClipRect oldClip = page.clipRect();
    paintTree(manager.desktop(), page, {0, 0}, clip);
    // Painting changes both the clip rectangle and the clip flag, so both are put back.
    page.setClip(oldClip.left, oldClip.top, oldClip.right, oldClip.bottom);
    page.enableClip(wasClipped);
}

void Compositor::paintTree(Window& w, CPage& target, Point origin, const Rect& clip) {
    if (!w.isVisible()) return;
    if (w.shape())
        paintShaped(w, target, origin, clip);
    else
        paintPlain(w, target, origin, clip);
}

void Compositor::paintPlain(Window& w, CPage& target, Point origin, const Rect& clip) {
    const Rect bounds = Rect::ofSize(origin.x, origin.y, w.rect().width(), w.rect().height());
    const Rect c = clip.intersect(bounds);
    if (c.empty()) return;
    // The right and bottom edges passed here are one less than c's.
    target.setClip(c.left, c.top, c.right - 1, c.bottom - 1);
    target.enableClip(true);
    PaintContext ctx{target, bounds, c};
    w.onPaint(ctx);
    // A child may be deleted from the tree while it paints; walk a stable index.
    for (size_t i = 0; i < w.children().size(); ++i) {
        Window* child = w.children()[i];
        // A child's rect is relative to its parent, so its origin is the parent's origin plus the
        // child's offset, and it is clipped to the parent's visible part c.
        paintTree(*child, target, {origin.x + child->rect().left, origin.y + child->rect().top}, c);
    }
}

void Compositor::paintShaped(Window& w, CPage& target, Point origin, const Rect& clip) {
    const int width = w.rect().width(), height = w.rect().height();
    const Rect c = clip.intersect(Rect::ofSize(origin.x, origin.y, width, height));
    if (c.empty()) return;
    if (!w.backing_ || w.backing_->width() != width || w.backing_->height() != height) {
        w.backing_ = std::make_unique<CPage>();
        if (!w.backing_->create(width, height)) {
            // When the backing page cannot be made, this window and its children are not drawn.
            w.backing_.reset();
            return;
        }
    }
    CPage& back = *w.backing_;
    // local is the visible part in the window's own coordinates, so only that part is repainted
    // into the backing page.
    const Rect local = c.offset(-origin.x, -origin.y);
    paintPlain(w, back, {0, 0}, local);

    const ShapeMask& shape = *w.shape();
    // Rows past the mask's height are never copied.
    const int rows = std::min(local.bottom, shape.height());
    for (int y = local.top; y < rows; ++y) {
        const uint16_t* src = back.pixels() + static_cast<size_t>(y) * back.pitchPixels();
        uint16_t* dst = target.pixels() + static_cast<size_t>(origin.y + y) * target.pitchPixels() + origin.x;
        for (const ShapeMask::Run* r = shape.rowBegin(y); r != shape.rowEnd(y); ++r) {
            const int x0 = std::max<int>(r->begin, local.left);
            const int x1 = std::min<int>(r->end, local.right);
            // Each run is cut to local's columns, and the length is doubled for bytes because
            // pixels are 16-bit.
            if (x1 > x0) std::memcpy(dst + x0, src + x0, static_cast<size_t>(x1 - x0) * 2);
        }
    }
}

}  // namespace zembla
