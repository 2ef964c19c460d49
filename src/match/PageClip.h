// Clipping a page to a rectangle for the draws of one scope; the page's own
// clip comes back when the scope ends. An empty rectangle (nothing of it on
// the page) reports empty() and the caller draws nothing.
#pragma once

#include <algorithm>

#include "gfx/CPage.h"

namespace zembla {

// An inclusive rectangle of page pixels.
struct PixelBox {
    int left = 0, top = 0, right = -1, bottom = -1;

    bool empty() const { return right < left || bottom < top; }
    PixelBox intersect(const PixelBox& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    static PixelBox ofSize(int x, int y, int w, int h) { return {x, y, x + w - 1, y + h - 1}; }
};

class PageClip {
  public:
    PageClip(CPage& page, const PixelBox& box)
        : page_(page), saved_(page.clipRect()), wasOn_(page.clipEnabled()) {
        const PixelBox onPage = box.intersect({0, 0, page.width() - 1, page.height() - 1});
        empty_ = onPage.empty();
        if (!empty_) page.setClip(onPage.left, onPage.top, onPage.right, onPage.bottom);
        page.enableClip(true);
        if (empty_) page.setClip(0, 0, 0, 0);
    }
    ~PageClip() {
        page_.setClip(saved_.left, saved_.top, saved_.right, saved_.bottom);
        page_.enableClip(wasOn_);
    }
    PageClip(const PageClip&) = delete;
    PageClip& operator=(const PageClip&) = delete;

    bool empty() const { return empty_; }

  private:
    CPage& page_;
    CPage::ClipRect saved_;
    bool wasOn_;
    bool empty_ = false;
};

}  // namespace zembla
