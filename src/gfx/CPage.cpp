// Page management, page-onto-page blits and the frame draws: each frame draw
// places the frame, picks one routine by the flags and hands it to a blitter.
#include "gfx/CPage.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "gfx/BlitFlags.h"
#include "gfx/Rotation.h"

namespace zembla {

namespace {

// Positions further out than this cannot reach a page (pages and frames are
// at most 32767 pixels wide); such draws are dropped before any int math.
constexpr long long kFarAway = 1LL << 28;
// Largest scaled or rotated size a draw accepts.
constexpr long long kMaxDrawnSide = 1LL << 24;

// Checked on the long long positions before the draws narrow them to int.
bool farAway(long long x, long long y) {
    return x < -kFarAway || x > kFarAway || y < -kFarAway || y > kFarAway;
}

// Rotated corners become whole pixels by adding 0.5 and cutting towards zero.
int cornerCoordinate(float v) {
    // Clamping first keeps the float-to-int conversion in range. For example 3.4 becomes 3, and
    // -3.4 becomes -2.9 and then -2.
    const float limit = float(kFarAway);
    return int(std::clamp(v, -limit, limit) + 0.5f);
}

}  // namespace

CPage::~CPage() = default;

// Frees only a block the page owns; attached pixels are just forgotten. Leaves a 0 x 0 page.
// create calls this first, and attach does once its checks pass, so a page never holds two blocks.
void CPage::release() {
    owned_.reset();
    pixels_ = nullptr;
    external_ = false;
    resetGeometry(0, 0, 0);
}

// Also turns clipping off and resets the clip to the whole page; for 0 x 0 this is 0,0,-1,-1, an
// empty rectangle. The reserves only grow capacity.
void CPage::resetGeometry(int width, int height, int pitchPixels) {
    width_ = width;
    height_ = height;
    pitch_ = pitchPixels;
    clipEnabled_ = false;
    clip_ = {0, 0, width - 1, height - 1};
    // The sized blits' tables never need more than a page row or column.
    scratch_.columns.reserve(size_t(width));
    scratch_.rows.reserve(size_t(height));
    scratch_.scaled.reserve(size_t(width));
    scratch_.scaledPlane.reserve(size_t(width));
}

bool CPage::create(int width, int height, int bitCount, const char* /*paletteFile*/,
                   const uint8_t* /*paletteData*/) {
    release();
    if (bitCount != 16) return false;  // the palette and 24-bit forms are not drawn by this program
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    // Width 5 gives a pitch of 6 pixels, or 12 bytes. The trailing () zero-fills the block, so a
    // new page starts all zero.
    const int pitch = (width + 1) & ~1;  // rows padded to 4 bytes
    owned_.reset(new (std::nothrow) uint16_t[size_t(pitch) * size_t(height)]());
    // nothrow new gives null on failure; the page then stays released and create returns false.
    if (!owned_) return false;
    pixels_ = owned_.get();
    resetGeometry(width, height, pitch);
    return true;
}

// Every check comes before release, so a refused attach leaves the current pixels in place. While
// another block is attached, detach must come first. The pitch must be even and hold the width:
// width 5 needs at least 10 bytes.
bool CPage::attach(int width, int height, void* pixels, int pitchBytes) {
    if (external_ || !pixels) return false;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    if (pitchBytes < width * 2 || pitchBytes % 2 != 0) return false;
    if (reinterpret_cast<uintptr_t>(pixels) % alignof(uint16_t) != 0) return false;
    release();
    pixels_ = static_cast<uint16_t*>(pixels);
    external_ = true;
    resetGeometry(width, height, pitchBytes / 2);
    return true;
}

// A page with its own block is left as it is.
void CPage::detach() {
    if (external_) release();
}

// Returns 0 outside the page or with no pixels, which reads the same as a stored zero pixel.
uint16_t CPage::pixel(int x, int y) const {
    if (!pixels_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[ptrdiff_t(y) * pitch_ + x];
}

// Corners may come in any order and are clamped into the page: on a 100-wide page, x values 120
// and -10 give left 0 and right 99. Whether the clip is used is left unchanged.
void CPage::setClip(int x1, int y1, int x2, int y2) {
    const int maxX = std::max(0, width_ - 1), maxY = std::max(0, height_ - 1);
    clip_.left = std::clamp(std::min(x1, x2), 0, maxX);
    clip_.right = std::clamp(std::max(x1, x2), 0, maxX);
    clip_.top = std::clamp(std::min(y1, y2), 0, maxY);
    clip_.bottom = std::clamp(std::max(y1, y2), 0, maxY);
}

// With clip false the target may change the whole page.
BlitTarget CPage::target(bool clip) const {
    BlitTarget t;
    t.pixels = pixels_;
    t.pitch = pitch_;
    t.width = width_;
    t.height = height_;
    if (clip) {
        t.left = clip_.left, t.top = clip_.top, t.right = clip_.right, t.bottom = clip_.bottom;
    } else {
        t.left = 0, t.top = 0, t.right = width_ - 1, t.bottom = height_ - 1;
    }
    return t;
}

// --- Pages onto this page ----------------------------------------------------

void CPage::blitFrom(int x, int y, const CPage& source, bool keyed, uint16_t key, int level) {
    // Nothing is drawn unless both pages have pixels; level goes through to blitPixels unchanged.
    if (!pixels_ || !source.pixels_) return;
    const PixelSource src{source.pixels_, source.pitch_, source.width_, source.height_, keyed, key};
    blitPixels(target(), x, y, src, level);
}

void CPage::blitPage(int x, int y, const CPage& source, int level) {
    blitFrom(x, y, source, false, 0, level);
}

void CPage::blitPageKeyed(int x, int y, const CPage& source, uint16_t key, int level) {
    blitFrom(x, y, source, true, key, level);
}

// --- Sprite frames -------------------------------------------------------------

bool CPage::drawFrame(int x, int y, const xSprite* sprite, int frameIndex, int flags, int level,
                      uint16_t colour) {
    // A null sprite or a frame the sprite does not return gives false.
    const SpriteFrame* frame = sprite ? sprite->frame(frameIndex) : nullptr;
    return frame && drawFrame(x, y, *frame, flags, level, colour);
}

bool CPage::drawFrame(int x, int y, const SpriteFrame& frame, int flags, int level, uint16_t colour) {
    // Returns false only when nothing could be drawn at all; draws that are clipped away or far
    // away still return true.
    if (!pixels_ || !frameDrawable(frame)) return false;
    // Without a plane the opacity flag is dropped, so the chooser is never asked for a plane rule
    // on a frame that has none.
    if (!frame.hasPlane()) flags &= ~kBlitOpacity;
    long long px = x, py = y;
    const int offsetX = (flags & kBlitOffset) ? frame.offsetX : 0;
    if (flags & kBlitMirror) {
        // Reflects the frame's span about mirrorAxis_: with axis 100, width 20 and x 10 (no
        // offset), px becomes 170, so 170..189 mirrors 10..29. The offset is reflected too, and
        // the horizontal flip is toggled so the pixels turn as well.
        px = 2LL * mirrorAxis_ - frame.width - px - offsetX;
        flags ^= kBlitFlipH;
    } else {
        px += offsetX;
    }
    if (flags & kBlitOffset) py += frame.offsetY;
    if (farAway(px, py)) return true;

    // Clips when clipping is enabled on the page or when the flag asks for it.
    const BlitTarget t = target(clipEnabled_ || (flags & kBlitClip));
    if (frame.runCoded)
        blitRunFrame(t, frame, int(px), int(py), chooseRunBlit(flags, frame.hasPlane(), level, colour));
    else
        blitPlainFrame(t, frame, int(px), int(py), choosePlainBlit(flags, frame.hasPlane(), level, colour));
    return true;
}

bool CPage::drawFrameSized(int x, int y, const xSprite* sprite, int frameIndex, int width, int height,
                           int flags, int level, uint16_t colour) {
    const SpriteFrame* frame = sprite ? sprite->frame(frameIndex) : nullptr;
    return frame && drawFrameSized(x, y, *frame, width, height, flags, level, colour);
}

bool CPage::drawFrameSized(int x, int y, const SpriteFrame& frame, int width, int height, int flags,
                           int level, uint16_t colour) {
    if (!pixels_ || !frameDrawable(frame)) return false;
    if (!frame.hasPlane()) flags &= ~kBlitOpacity;
    const bool percent = (flags & kBlitPercent) != 0;
    // With kBlitPercent, width 50 on a 40-wide frame gives 20.
    const long long w = percent ? (long long)frame.width * width / 100 : width;
    const long long h = percent ? (long long)frame.height * height / 100 : height;
    long long px = x, py = y;
    if (flags & kBlitOffset) {
        // The offset scales with the drawn size: offsetX 8 on a 40-wide frame drawn 20 wide moves
        // it by 4.
        px += (long long)frame.offsetX * w / frame.width;
        py += (long long)frame.offsetY * h / frame.height;
    }
    if (flags & kBlitCentre) px -= w / 2, py -= h / 2;
    // These flags are already applied, so clearing them keeps the drawFrame call below from
    // applying the offset again.
    flags &= ~(kBlitOffset | kBlitCentre | kBlitPercent);
    if (farAway(px, py)) return true;
    // The natural size goes through the unscaled path, which handles mirroring itself.
    if (w == frame.width && h == frame.height)
        return drawFrame(int(px), int(py), frame, flags, level, colour);
    // Empty, negative or oversized results draw nothing but still count as handled.
    if (w <= 0 || h <= 0 || w > kMaxDrawnSide || h > kMaxDrawnSide) return true;
    if (flags & kBlitMirror) {
        // No offset term, because px already includes the scaled offset.
        px = 2LL * mirrorAxis_ - w - px;
        flags ^= kBlitFlipH;
        if (farAway(px, py)) return true;
    }
    const BlitTarget t = target(clipEnabled_ || (flags & kBlitClip));
    blitSizedFrame(t, frame, int(px), int(py), int(w), int(h),
                   chooseSizedBlit(flags, frame.hasPlane(), level, colour), scratch_);
    return true;
}

bool CPage::drawFrameRotated(int x, int y, const xSprite* sprite, int frameIndex, int width, int height,
                             float angle, int flags, int level, uint16_t colour) {
    const SpriteFrame* frame = sprite ? sprite->frame(frameIndex) : nullptr;
    return frame && drawFrameRotated(x, y, *frame, width, height, angle, flags, level, colour);
}

bool CPage::drawFrameRotated(int x, int y, const SpriteFrame& frame, int width, int height, float angle,
                             int flags, int level, uint16_t colour) {
    if (!pixels_ || !frameDrawable(frame)) return false;
    if (!frame.hasPlane()) flags &= ~kBlitOpacity;
    const bool percent = (flags & kBlitPercent) != 0;
    const long long w = percent ? (long long)frame.width * width / 100 : width;
    const long long h = percent ? (long long)frame.height * height / 100 : height;
    // A non-finite angle is refused along with bad sizes.
    if (w <= 0 || h <= 0 || w > kMaxDrawnSide || h > kMaxDrawnSide || !std::isfinite(angle)) return true;
    long long px = x, py = y;
    if (flags & kBlitOffset) {
        px += (long long)frame.offsetX * w / frame.width;
        py += (long long)frame.offsetY * h / frame.height;
    }
    // The corners turn about the top-left corner; with 0x0800 the turned
    // frame's centre lands on (x, y) instead of that corner.
    const PointF origin{0, 0};
    // Turns the vector from the top-left corner to the centre, then moves the start back by its
    // rounded end.
    if (flags & kBlitCentre) {
        const PointF c = rotateAbout({float(w) * 0.5f, float(h) * 0.5f}, origin, angle);
        px -= cornerCoordinate(c.x);
        py -= cornerCoordinate(c.y);
    }
    if (farAway(px, py)) return true;
    // Listed in the corner order that Quad expects.
    const PointF corners[4] = {{0, 0}, {float(w), 0}, {float(w), float(h)}, {0, float(h)}};
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        const PointF r = rotateAbout(corners[i], origin, angle);
        // After the farAway check px is within 2^28 and each corner is clamped to 2^28, so the sum
        // stays within int.
        quad.x[i] = int(px) + cornerCoordinate(r.x);
        quad.y[i] = int(py) + cornerCoordinate(r.y);
    }
    // The same clip choice as the other draws.
    const BlitTarget t = target(clipEnabled_ || (flags & kBlitClip));
    blitRotatedFrame(t, frame, quad, chooseRotatedBlit(flags, frame.hasPlane(), level, colour), scratch_);
    return true;
}

}  // namespace zembla
