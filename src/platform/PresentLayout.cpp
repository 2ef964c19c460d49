/*
 * Places the page in the output and converts coordinates both ways, using 64-bit intermediates.
 * forOutput chooses a whole zoom or a fitted size, and toPage and toWindow scale against target
 * and the fixed page size.
 */
#include "platform/PresentLayout.h"

#include <algorithm>
#include <cstdint>

namespace zembla {

namespace {

// Floor division, so a point left of or above the picture stays outside.
int floorDiv(int64_t v, int64_t d) {
    // For v = -1 and d = 2 this gives -((1 + 1) / 2) = -1, where plain division would give 0.
    return int(v >= 0 ? v / d : -((-v + d - 1) / d));
}

Rect centred(int w, int h, int tw, int th) {
    return Rect::ofSize((w - tw) / 2, (h - th) / 2, tw, th);
}

}  // namespace

PresentLayout PresentLayout::forOutput(int w, int h, bool fullScreen) {
    PresentLayout l;
    // This is at least 1, so a window smaller than the page still gets a 1x target, centred with
    // negative offsets.
    const int whole = std::max(1, std::min(w / kPageWidth, h / kPageHeight));
    // A zero or negative size in full screen also takes this windowed path.
    if (!fullScreen || w <= 0 || h <= 0) {
        l.target = centred(w, h, kPageWidth * whole, kPageHeight * whole);
        return l;
    }
    // The fitting size, by the side that runs out first.
    int fitW = w, fitH = int(int64_t(w) * kPageHeight / kPageWidth);
    if (fitH > h) {
        fitH = h;
        fitW = int(int64_t(h) * kPageWidth / kPageHeight);
    }
    const int wholeW = kPageWidth * whole;
    // On 1100 x 800 the fit is 1066 x 800, and 1024 * 10 >= 1066 * 9 keeps 1x. On 1920 x 1080 the
    // fit is 1440 x 1080, and 10240 < 12960, so the page is scaled smoothly to 1440 x 1080 at
    // (240, 0).
    if (wholeW <= fitW && int64_t(wholeW) * 10 >= int64_t(fitW) * 9) {
        l.target = centred(w, h, wholeW, kPageHeight * whole);
        return l;
    }
    l.smooth = true;
    l.target = centred(w, h, fitW, fitH);
    return l;
}

Point PresentLayout::toPage(int x, int y) const {
    return {floorDiv(int64_t(x - target.left) * kPageWidth, target.width()),
            floorDiv(int64_t(y - target.top) * kPageHeight, target.height())};
}

Rect PresentLayout::toWindow(const Rect& r) const {
    // This uses truncating division, unlike toPage.
    auto px = [&](int v) { return target.left + int(int64_t(v) * target.width() / kPageWidth); };
    auto py = [&](int v) { return target.top + int(int64_t(v) * target.height() / kPageHeight); };
    return {px(r.left), py(r.top), px(r.right), py(r.bottom)};
}

}  // namespace zembla
