/*
 * Draws a skinned vertical scroll bar and turns presses, drags and releases on it into row scrolls
 * of an attached Scrollable pane. update() derives the thumb's top from the pane's position and
 * range and the free track length. The mouse handlers set the pressed and dragging flags, and
 * paint uses them to pick the second image of each pair. A press on an arrow starts the hold
 * timer, whose first tick hands over to the repeat timer; the release stops both and adds the last
 * step or page. While the thumb is dragged the mouse sets thumbTop_ and update() leaves it alone.
 */
#include "controls/CSkinVerticleScrollbar.h"

#include <algorithm>
#include <cmath>

#include "controls/SkinImage.h"

namespace zembla {

namespace {
constexpr int kFallbackArrow = 14;
constexpr int kFallbackThumb = 24;
constexpr uint16_t kFallbackArrowColour = 0x294A;
constexpr uint16_t kFallbackThumbColour = 0x5EF7;

// The first image's height stands for the part; an empty set means the picture did not load, and
// the plain block's height is used instead.
int heightOf(const std::vector<CPage>& images, int fallback) {
    return images.empty() ? fallback : images.front().height();
}

bool loadPair(const char* path, int n, std::vector<CPage>& out) {
    CPage strip;
    // Cleared first so a failed load leaves no images from an earlier load, which makes heightOf
    // and drawPart fall back to the plain block.
    out.clear();
    return loadSkinBitmap(path, strip) && splitSkinStrip(strip, n, true, out);
}
}  // namespace

CSkinVerticleScrollbar::CSkinVerticleScrollbar() = default;

CSkinVerticleScrollbar::~CSkinVerticleScrollbar() {
    destroy();
}

bool CSkinVerticleScrollbar::loadPictures() {
    bool all = loadPair(".\\image\\commonbtn\\VSUpArrow.bmp", 2, up_);
    // The load comes before `&& all`, so every picture is still tried after one has failed.
    all = loadPair(".\\image\\commonbtn\\VSDownArrow.bmp", 2, down_) && all;
    all = loadPair(".\\image\\commonbtn\\VSThumb.bmp", 2, thumb_) && all;
    all = loadPair(".\\image\\commonbtn\\VSSpan.bmp", 1, span_) && all;
    // The heights may have changed, so the thumb is placed again.
    update();
    return all;
}

void CSkinVerticleScrollbar::setPictures(const CPage& up, const CPage& down, const CPage& thumb,
                                         const CPage& span) {
    splitSkinStrip(up, 2, true, up_);
    splitSkinStrip(down, 2, true, down_);
    splitSkinStrip(thumb, 2, true, thumb_);
    splitSkinStrip(span, 1, true, span_);
    update();
}

int CSkinVerticleScrollbar::upHeight() const {
    return heightOf(up_, kFallbackArrow);
}
int CSkinVerticleScrollbar::downHeight() const {
    return heightOf(down_, kFallbackArrow);
}
int CSkinVerticleScrollbar::thumbHeight() const {
    return heightOf(thumb_, kFallbackThumb);
}

// The thumb runs from just below the up arrow to just above the down arrow.
int CSkinVerticleScrollbar::freeTrack() const {
    // Example: a 100-pixel bar with 14-pixel arrows and a 24-pixel thumb leaves 48 pixels; a bar
    // too short for its parts gives 0.
    return std::max(0, rect().height() - upHeight() - downHeight() - thumbHeight());
}

double CSkinVerticleScrollbar::pixelsPerRow() {
    const int range = pane_ ? pane_->scrollRange() : 0;
    // A range of 0 is divided as 1, so there is no division by zero; 48 free pixels over a range
    // of 12 gives 4 pixels a row.
    return static_cast<double>(freeTrack()) / std::max(range, 1);
}

void CSkinVerticleScrollbar::update() {
    // While dragging, the mouse places the thumb; taking its place from the pane would snap it to
    // the rounded row.
    if (!dragging_) {
        const int position = pane_ ? std::clamp(pane_->scrollPosition(), 0, pane_->scrollRange()) : 0;
        // Example: position 3 at 4 pixels a row under a 14-pixel arrow puts the thumb's top at 26.
        thumbTop_ = upHeight() + static_cast<int>(pixelsPerRow() * position);
    }
    invalidate();
}

CSkinVerticleScrollbar::Part CSkinVerticleScrollbar::partAt(int y) const {
    // Arrows are tested first, so where the thumb overlaps an arrow on a very short bar the arrow
    // wins.
    if (y < upHeight()) return Part::Up;
    if (y >= rect().height() - downHeight()) return Part::Down;
    if (y >= thumbTop_ && y < thumbTop_ + thumbHeight()) return Part::Thumb;
    return Part::Track;
}

void CSkinVerticleScrollbar::scroll(int rows) {
    if (pane_ && rows != 0) pane_->scrollRows(rows);
    update();
}

void CSkinVerticleScrollbar::onMouseDown(const MouseEvent& e) {
    if (e.button != kButtonLeft) return;
    // Capture keeps moves and the release coming when the pointer leaves the bar. A press on the
    // track does nothing yet; it pages on release.
    setCapture();
    switch (partAt(e.pos.y)) {
        case Part::Thumb:
            dragging_ = true;
            break;
        case Part::Up:
            upPressed_ = true;
            // Only the hold timer starts here, so nothing scrolls during the first kHoldMs.
            setTimer(kHoldTimer, kHoldMs);
            break;
        case Part::Down:
            downPressed_ = true;
            setTimer(kHoldTimer, kHoldMs);
            break;
        default:
            break;
    }
    if (dragging_ || upPressed_ || downPressed_) invalidate();
}

void CSkinVerticleScrollbar::onTimer(uint32_t id) {
    if (id == kHoldTimer) {
        // The hold timer is made one-shot by hand and replaced by the repeat timer, which scrolls
        // one row on each tick.
        killTimer(kHoldTimer);
        setTimer(kRepeatTimer, kRepeatMs);
    } else if (id == kRepeatTimer) {
        if (upPressed_) scroll(-1);
        if (downPressed_) scroll(1);
    }
}

void CSkinVerticleScrollbar::onMouseMove(const MouseEvent& e) {
    if (!dragging_ || !pane_) return;
    // The pointer holds the thumb's centre, clamped between the two arrows.
    thumbTop_ = std::clamp(e.pos.y - thumbHeight() / 2, upHeight(), upHeight() + freeTrack());
    const double perRow = pixelsPerRow();
    // perRow is 0 when no track is free, and then the drag scrolls nothing.
    if (perRow > 0) {
        // Example: 10 pixels down the track at 4 pixels a row is 2.5, rounded to row 3; the pane
        // moves by the difference from its current row.
        const int row = static_cast<int>(std::lround((thumbTop_ - upHeight()) / perRow));
        const int rows = row - pane_->scrollPosition();
        if (rows != 0) pane_->scrollRows(rows);
    }
    invalidate();
}

void CSkinVerticleScrollbar::stopRepeat() {
    killTimer(kHoldTimer);
    killTimer(kRepeatTimer);
    if (hasCapture()) releaseCapture();
}

void CSkinVerticleScrollbar::onMouseUp(const MouseEvent& e) {
    if (e.button != kButtonLeft) return;
    stopRepeat();
    const Part part = partAt(e.pos.y);
    // The extra arrow step and the page only count when the release is also over the bar
    // horizontally.
    const bool inside = e.pos.x >= 0 && e.pos.x < rect().width();
    int rows = 0;
    if (inside && part == Part::Up && upPressed_) rows = -1;
    if (inside && part == Part::Down && downPressed_) rows = 1;
    // A release after a drag only ends the drag.
    if (inside && part == Part::Track && !dragging_ && pane_)
        rows = e.pos.y > thumbTop_ ? pane_->pageRows() : -pane_->pageRows();
    // The flags are cleared before scroll(), so its update() takes the thumb's place from the pane
    // again and paint shows the normal images.
    upPressed_ = downPressed_ = dragging_ = false;
    scroll(rows);
}

void CSkinVerticleScrollbar::drawPart(PaintContext& ctx, const std::vector<CPage>& images, int index, int y,
                                      int fallbackHeight, uint16_t fallback) {
    const Rect& b = ctx.bounds;
    if (images.empty()) {
        ctx.page.fillRect(b.left, b.top + y, b.right - 1, b.top + y + fallbackHeight - 1, fallback);
        return;
    }
    // The index is clamped, so a strip with fewer images still draws its last one for the pressed
    // state.
    const CPage& image = images[std::min(static_cast<size_t>(index), images.size() - 1)];
    ctx.page.blitPageKeyed(b.left, b.top + y, image, kSkinKey);
}

void CSkinVerticleScrollbar::onPaint(PaintContext& ctx) {
    const Rect& b = ctx.bounds;
    ctx.page.fillRect(b.left, b.top, b.right - 1, b.bottom - 1, kBackground);
    const int trackEnd = b.height() - downHeight();
    // A zero tile height would never advance y; the last tile may reach past trackEnd, and the
    // down arrow is painted after it.
    if (!span_.empty() && span_.front().height() > 0)
        for (int y = upHeight(); y < trackEnd; y += span_.front().height()) drawPart(ctx, span_, 0, y, 0, 0);
    drawPart(ctx, up_, upPressed_ ? 1 : 0, 0, kFallbackArrow, kFallbackArrowColour);
    drawPart(ctx, down_, downPressed_ ? 1 : 0, trackEnd, kFallbackArrow, kFallbackArrowColour);
    // The thumb comes last so it lies over the tiled track.
    drawPart(ctx, thumb_, dragging_ ? 1 : 0, thumbTop_, kFallbackThumb, kFallbackThumbColour);
}

}  // namespace zembla
