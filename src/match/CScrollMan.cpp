/*
 * Runs the reveal transitions of a picture. prepare() stops any running transition, fills the
 * off-screen image with the ground colour and returns it so the caller can draw the picture into
 * it; start() then maps the kind to an effect and, for mask effects, builds a per-pixel threshold
 * mask from the seed. On each frame draw() turns the time since start() into progress p over
 * kDurationMs and paints the part of the image inside the given bounds: mask effects show pixels
 * whose mask is below p * 256, and the moving effects shift, scale, fade or pixelate the whole
 * image. Once the duration has passed, draw() paints nothing and running() turns false.
 */
#include "match/CScrollMan.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/match/PicturePlacement.h"

namespace zembla {

namespace {

// Image, mask and column map are sized once for the largest area, so a transition needs no new
// allocation later.
constexpr int kMaxW = kPlayWidth + 2;
constexpr int kMaxH = kPlayHeight + 2;

// The effects, in the order of the kinds: 0..28 are kinds 0..28, 29..50 are
// kinds 50..71.
enum Effect : int {
    WipeRight,
    WipeLeft,
    WipeDown,
    WipeUp,
    BarnOpenAcross,
    BarnOpenDown,
    BarnCloseAcross,
    BarnCloseDown,
    BlindsRows4,
    BlindsRows8,
    BlindsRows16,
    BlindsColumns4,
    BlindsColumns8,
    BlindsColumns16,
    DiagonalFromTopLeft,
    DiagonalFromTopRight,
    DiagonalFromBottomLeft,
    DiagonalFromBottomRight,
    DissolvePixels,
    DissolveBlocks8,
    DissolveBlocks16,
    Dither,
    CheckerAcross,
    CheckerDown,
    LineRows,
    LineColumns,
    CombRows,
    CombColumns,
    StripesRising,
    IrisRectOut,
    IrisCircleOut,
    IrisDiamondOut,
    IrisRectIn,
    IrisCircleIn,
    Clock,
    Fan,
    Swirl,
    StripesFalling,
    SlideFromLeft,
    SlideFromRight,
    SlideFromTop,
    SlideFromBottom,
    SplitAcross,
    SplitDown,
    StretchAcross,
    StretchDown,
    Zoom,
    Fade,
    Mosaic,
    Falling,
    Ripple,
};
static_assert(Ripple + 1 == CScrollMan::kEffects);

// The mask effects are every effect up to StripesFalling in enum order, plus Ripple; the rest are
// drawn by drawAt's switch.
bool isMaskEffect(int e) {
    return e <= StripesFalling || e == Ripple;
}

// A seeded hash of two integers; only its low 8 bits are used as mask levels, so dissolves change
// with the seed.
uint32_t mix(uint32_t a, uint32_t b, uint32_t seed) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// atan2 to about 0.01 radians, cheap enough for a whole picture.
float fastAtan2(float y, float x) {
    const float ax = std::fabs(x), ay = std::fabs(y);
    const float a = std::min(ax, ay) / (std::max(ax, ay) + 1e-9f);
    const float s = a * a;
    float r = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * a + a;
    // Folds the first-octant angle out to the full circle: reflected about pi/2 when |y| > |x|,
    // about pi when x < 0, and negated for y < 0, giving -pi..pi.
    if (ay > ax) r = 1.57079637f - r;
    if (x < 0) r = 3.14159274f - r;
    return y < 0 ? -r : r;
}

uint8_t level255(float v) {
    // Clamps to 0..1 and truncates: 1.0 gives 255 and 0.5 gives 127.
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f);
}

// A 4 x 4 ordered-dither threshold matrix holding each of 0..15 once.
constexpr uint8_t kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

CScrollMan::CScrollMan() {
    image_.create(kMaxW, kMaxH);
    mask_.resize(size_t(kMaxW) * kMaxH);
    map_.resize(size_t(std::max(kMaxW, kMaxH)));
}

bool CScrollMan::validKind(int kind) {
    return effectOf(kind) >= 0;
}

int CScrollMan::effectOf(int kind) {
    // Kind 55 maps to effect 29 + 5 = 34 (Clock); kinds 29..49, negative kinds and kinds above 71
    // give -1.
    if (kind >= 0 && kind <= 28) return kind;
    if (kind >= 50 && kind <= 71) return 29 + (kind - 50);
    return -1;
}

CPage& CScrollMan::prepare(int x, int y, int width, int height) {
    // Stops any running transition so the half-drawn image is not shown.
    running_ = false;
    x_ = x, y_ = y;
    w_ = std::clamp(width, 0, kMaxW);
    h_ = std::clamp(height, 0, kMaxH);
    // Clipping is turned off so the fill covers the whole buffer, not just w_ x h_.
    image_.enableClip(false);
    image_.fillRect(0, 0, kMaxW - 1, kMaxH - 1, kGround);
    return image_;
}

void CScrollMan::start(int kind, uint32_t nowMs, uint32_t seed) {
    kind_ = kind;
    effect_ = effectOf(kind);
    // An invalid kind or an empty area leaves the transition stopped.
    running_ = effect_ >= 0 && w_ > 0 && h_ > 0;
    startMs_ = nowMs;
    // The mask uses the size set by prepare(), so prepare() must come first.
    if (running_ && isMaskEffect(effect_)) buildMask(effect_, seed);
}

bool CScrollMan::update(uint32_t nowMs) {
    // Unsigned subtraction keeps the elapsed time right across the clock's 32-bit rollover.
    if (running_ && nowMs - startMs_ >= kDurationMs) running_ = false;
    return running_;
}

void CScrollMan::draw(CPage& page, uint32_t nowMs, const PixelBox& bounds) {
    if (!update(nowMs)) return;
    // p stays below 1 here, since update() stops the transition once the full duration has passed.
    drawAt(page, float(nowMs - startMs_) / float(kDurationMs), bounds);
}

void CScrollMan::buildMask(int effect, uint32_t seed) {
    const int w = w_, h = h_;
    // Floored at 1 so a picture one pixel wide or high does not divide by zero.
    const float fw = float(std::max(1, w - 1)), fh = float(std::max(1, h - 1));
    const float cx = (w - 1) * 0.5f, cy = (h - 1) * 0.5f;
    const float hw = std::max(1.0f, w * 0.5f), hh = std::max(1.0f, h * 0.5f);
    auto fill = [&](auto f) {
        for (int y = 0; y < h; ++y) {
            // The mask's rows are w_ wide, not kMaxW; drawMasked reads with the same stride.
            uint8_t* row = mask_.data() + size_t(y) * w;
            for (int x = 0; x < w; ++x) row[x] = f(x, y);
        }
    };
    auto slat = [](int v, int size, int slats) {
        // The level ramps within each slat: height 100 with 8 slats gives s = 13, and y = 20 gives
        // 7 * 255 / 13 = 137.
        const int s = std::max(1, (size + slats - 1) / slats);
        return uint8_t((v % s) * 255 / s);
    };
    switch (effect) {
        case WipeRight:
            fill([&](int x, int) { return level255(x / fw); });
            break;
        case WipeLeft:
            fill([&](int x, int) { return level255(1 - x / fw); });
            break;
        case WipeDown:
            fill([&](int, int y) { return level255(y / fh); });
            break;
        case WipeUp:
            fill([&](int, int y) { return level255(1 - y / fh); });
            break;
        case BarnOpenAcross:
            fill([&](int x, int) { return level255(std::fabs(x - cx) / hw); });
            break;
        case BarnOpenDown:
            fill([&](int, int y) { return level255(std::fabs(y - cy) / hh); });
            break;
        case BarnCloseAcross:
            fill([&](int x, int) { return level255(1 - std::fabs(x - cx) / hw); });
            break;
        case BarnCloseDown:
            fill([&](int, int y) { return level255(1 - std::fabs(y - cy) / hh); });
            break;
        case BlindsRows4:
            fill([&](int, int y) { return slat(y, h, 4); });
            break;
        case BlindsRows8:
            fill([&](int, int y) { return slat(y, h, 8); });
            break;
        case BlindsRows16:
            fill([&](int, int y) { return slat(y, h, 16); });
            break;
        case BlindsColumns4:
            fill([&](int x, int) { return slat(x, w, 4); });
            break;
        case BlindsColumns8:
            fill([&](int x, int) { return slat(x, w, 8); });
            break;
        case BlindsColumns16:
            fill([&](int x, int) { return slat(x, w, 16); });
            break;
        case DiagonalFromTopLeft:
            // Averaging the two ramps keeps the sum within 0..1.
            fill([&](int x, int y) { return level255((x / fw + y / fh) / 2); });
            break;
        case DiagonalFromTopRight:
            fill([&](int x, int y) { return level255((1 - x / fw + y / fh) / 2); });
            break;
        case DiagonalFromBottomLeft:
            fill([&](int x, int y) { return level255((x / fw + 1 - y / fh) / 2); });
            break;
        case DiagonalFromBottomRight:
            fill([&](int x, int y) { return level255((2 - x / fw - y / fh) / 2); });
            break;
        case DissolvePixels:
            fill([&](int x, int y) { return uint8_t(mix(x, y, seed)); });
            break;
        case DissolveBlocks8:
            fill([&](int x, int y) { return uint8_t(mix(x >> 3, y >> 3, seed)); });
            break;
        case DissolveBlocks16:
            fill([&](int x, int y) { return uint8_t(mix(x >> 4, y >> 4, seed)); });
            break;
        case Dither:
            // Ordered dither over 2 x 2 cells, so the pattern is seen rather than read as grey.
            fill([&](int x, int y) { return uint8_t(kBayer4[(y >> 1) & 3][(x >> 1) & 3] * 16 + 8); });
            break;
        case CheckerAcross:
            fill([&](int x, int y) {
                // Cells are 48 px; every other cell is raised by 100 on top of a 0..155 ramp, so x
                // = 47 in a raised cell reaches 255.
                return uint8_t((((x / 48) + (y / 48)) & 1) * 100 + (x % 48) * 155 / 47);
            });
            break;
        case CheckerDown:
            fill([&](int x, int y) {
                return uint8_t((((x / 48) + (y / 48)) & 1) * 100 + (y % 48) * 155 / 47);
            });
            break;
        case LineRows:
            fill([&](int, int y) { return uint8_t(mix(y, 7, seed)); });
            break;
        case LineColumns:
            fill([&](int x, int) { return uint8_t(mix(11, x, seed)); });
            break;
        case CombRows:
            fill([&](int x, int y) { return level255(((y / 12) & 1) ? 1 - x / fw : x / fw); });
            break;
        case CombColumns:
            fill([&](int x, int y) { return level255(((x / 12) & 1) ? 1 - y / fh : y / fh); });
            break;
        case StripesRising:
            // Diagonal bands 40 px wide, each ramping from 0 to 255.
            fill([&](int x, int y) { return uint8_t(((x + y) % 40) * 255 / 39); });
            break;
        case StripesFalling:
            // Adding 40 * 1000 keeps x - y non-negative before %, since C++ % takes the sign of
            // the dividend.
            fill([&](int x, int y) { return uint8_t(((x - y + 40 * 1000) % 40) * 255 / 39); });
            break;
        case IrisRectOut:
            fill([&](int x, int y) {
                return level255(std::max(std::fabs(x - cx) / hw, std::fabs(y - cy) / hh));
            });
            break;
        case IrisRectIn:
            fill([&](int x, int y) {
                return level255(1 - std::max(std::fabs(x - cx) / hw, std::fabs(y - cy) / hh));
            });
            break;
        case IrisCircleOut:
        case IrisCircleIn: {
            const bool in = effect == IrisCircleIn;
            fill([&](int x, int y) {
                const float dx = (x - cx) / hw, dy = (y - cy) / hh;
                // The 0.7071 factor brings the corners, where dx and dy are about 1, to a radius
                // of about 1.
                const float r = std::sqrt(dx * dx + dy * dy) * 0.7071f;
                return level255(in ? 1 - r : r);
            });
            break;
        }
        case IrisDiamondOut:
            fill([&](int x, int y) {
                return level255((std::fabs(x - cx) / hw + std::fabs(y - cy) / hh) / 2);
            });
            break;
        case Clock:
            fill([&](int x, int y) {
                // The angle is measured from straight up, turning clockwise on a downward y axis,
                // so the reveal sweeps clockwise from twelve o'clock.
                float a = fastAtan2(x - cx, cy - y);
                if (a < 0) a += 6.2831853f;
                return level255(a / 6.2831853f);
            });
            break;
        case Fan:
            // The angle's size from straight up, over pi: the top shows first, both sides open
            // together, and the bottom shows last.
            fill([&](int x, int y) { return level255(std::fabs(fastAtan2(x - cx, cy - y)) / 3.1415927f); });
            break;
        case Swirl:
            fill([&](int x, int y) {
                float a = fastAtan2(x - cx, cy - y);
                if (a < 0) a += 6.2831853f;
                const float dx = (x - cx) / hw, dy = (y - cy) / hh;
                const float r = std::sqrt(dx * dx + dy * dy) * 0.7071f;
                // Half angle and half radius, so each sweep of the circle spirals outward.
                return level255(a / 6.2831853f * 0.5f + r * 0.5f);
            });
            break;
        case Ripple:
            fill([&](int x, int y) {
                const float dx = x - cx, dy = y - cy;
                const int r = int(std::sqrt(dx * dx + dy * dy));
                // Rings 48 px wide around the centre, each ramping from 0 to 255.
                return uint8_t((r % 48) * 255 / 47);
            });
            break;
        default:
            // Any other effect gets an all-zero mask.
            std::memset(mask_.data(), 0, size_t(w) * h);
            break;
    }
}

void CScrollMan::ground(CPage& page, const PixelBox& box) {
    page.fillRect(box.left, box.top, box.right, box.bottom, kGround);
}

void CScrollMan::drawMasked(CPage& page, int level, const PixelBox& box) {
    const int pitch = page.pitchPixels(), srcPitch = image_.pitchPixels();
    for (int py = box.top; py <= box.bottom; ++py) {
        const int sy = py - y_;
        // Both pointers are offset by -x_, so they can be indexed directly by the page's x.
        const uint16_t* src = image_.pixels() + size_t(sy) * srcPitch - x_;
        const uint8_t* m = mask_.data() + size_t(sy) * w_ - x_;
        uint16_t* dst = page.pixels() + size_t(py) * pitch;
        // Branch-free: a dissolve's mask is random, so a branch would miss half the time.
        for (int px = box.left; px <= box.right; ++px) {
            // keep is all ones when the mask is below the level: at p = 0.5 (level 128), pixels
            // with a mask below 128 show the picture and the rest show the ground.
            const uint16_t keep = uint16_t(-int(m[px] < level));
            dst[px] = uint16_t((src[px] & keep) | (kGround & ~keep));
        }
    }
}

void CScrollMan::drawShifted(CPage& page, const PixelBox& box, int srcX, int srcY, int w, int h, int dx,
                             int dy) {
    // Copies the w x h block that starts at (srcX, srcY) in the image and places it offset by (dx,
    // dy), clipped to box; each pixel is 2 bytes.
    const PixelBox to = PixelBox::ofSize(x_ + srcX + dx, y_ + srcY + dy, w, h).intersect(box);
    if (to.empty()) return;
    const int pitch = page.pitchPixels(), srcPitch = image_.pitchPixels();
    const size_t count = size_t(to.right - to.left + 1);
    for (int py = to.top; py <= to.bottom; ++py) {
        const int sy = py - y_ - dy, sx = to.left - x_ - dx;
        std::memcpy(page.pixels() + size_t(py) * pitch + to.left,
                    image_.pixels() + size_t(sy) * srcPitch + sx, count * 2);
    }
}

void CScrollMan::drawScaled(CPage& page, const PixelBox& box, int drawnW, int drawnH) {
    drawnW = std::clamp(drawnW, 1, w_);
    drawnH = std::clamp(drawnH, 1, h_);
    // The scaled image stays centred in the picture's area.
    const int left = x_ + (w_ - drawnW) / 2, top = y_ + (h_ - drawnH) / 2;
    const PixelBox to = PixelBox::ofSize(left, top, drawnW, drawnH).intersect(box);
    if (to.empty()) return;
    // A nearest-neighbour column table: a 400-wide picture drawn 200 wide maps column i to column
    // 2i.
    for (int i = 0; i < drawnW; ++i) map_[size_t(i)] = i * w_ / drawnW;
    const int pitch = page.pitchPixels(), srcPitch = image_.pitchPixels();
    for (int py = to.top; py <= to.bottom; ++py) {
        const int sy = (py - top) * h_ / drawnH;
        const uint16_t* src = image_.pixels() + size_t(sy) * srcPitch;
        uint16_t* dst = page.pixels() + size_t(py) * pitch;
        for (int px = to.left; px <= to.right; ++px) dst[px] = src[map_[size_t(px - left)]];
    }
}

void CScrollMan::drawFade(CPage& page, int level, const PixelBox& box) {
    const int pitch = page.pitchPixels(), srcPitch = image_.pitchPixels();
    const int gr = (kGround >> 10) & 31, gg = (kGround >> 5) & 31, gb = kGround & 31;
    // level 0..32 blends each 5-bit channel from the ground to the picture; level 16 gives half of
    // each.
    const int keep = 32 - level;
    for (int py = box.top; py <= box.bottom; ++py) {
        const uint16_t* src = image_.pixels() + size_t(py - y_) * srcPitch - x_;
        uint16_t* dst = page.pixels() + size_t(py) * pitch;
        for (int px = box.left; px <= box.right; ++px) {
            const int s = src[px];
            const int r = (((s >> 10) & 31) * level + gr * keep) >> 5;
            const int g = (((s >> 5) & 31) * level + gg * keep) >> 5;
            const int b = ((s & 31) * level + gb * keep) >> 5;
            dst[px] = uint16_t(r << 10 | g << 5 | b);
        }
    }
}

void CScrollMan::drawMosaic(CPage& page, int block, const PixelBox& box) {
    // Every column snaps to the start of its block; the table is offset by -x_ below so it can be
    // indexed by the page's x.
    for (int sx = 0; sx < w_; ++sx) map_[size_t(sx)] = sx - sx % block;
    const int pitch = page.pitchPixels(), srcPitch = image_.pitchPixels();
    const int* column = map_.data() - x_;
    for (int py = box.top; py <= box.bottom; ++py) {
        const int sy = py - y_;
        // Rows snap to the start of their block the same way.
        const uint16_t* src = image_.pixels() + size_t(sy - sy % block) * srcPitch;
        uint16_t* dst = page.pixels() + size_t(py) * pitch;
        for (int px = box.left; px <= box.right; ++px) dst[px] = src[column[px]];
    }
}

void CScrollMan::drawFalling(CPage& page, float p, const PixelBox& box) {
    constexpr int kStrip = 32;
    const int strips = (w_ + kStrip - 1) / kStrip;
    ground(page, box);
    for (int i = 0; i < strips; ++i) {
        // Each 32 px strip gets a delay of up to half the duration from a hash with a fixed seed,
        // so the order is the same on every run.
        const float delay = 0.5f * float(mix(i, 3, 17) & 255) / 255.0f;
        const float q = std::clamp((p - delay) / 0.5f, 0.0f, 1.0f);
        // A strip falls from h_ above its place to rest: with delay 0.2 at p = 0.45, q = 0.5 and
        // dy = -0.75 * h_.
        const int dy = -int((1 - q * q) * float(h_));
        drawShifted(page, box, i * kStrip, 0, std::min(kStrip, w_ - i * kStrip), h_, 0, dy);
    }
}

void CScrollMan::drawAt(CPage& page, float p, const PixelBox& bounds) {
    if (effect_ < 0 || !page.hasPixels()) return;
    // Drawing is limited to where the image's area, the caller's bounds and the page all overlap.
    const PixelBox box = PixelBox::ofSize(x_, y_, w_, h_)
                             .intersect(bounds)
                             .intersect({0, 0, page.width() - 1, page.height() - 1});
    if (box.empty()) return;
    p = std::clamp(p, 0.0f, 1.0f);
    // At full progress the whole image is copied in place.
    if (p >= 1.0f) return drawShifted(page, box, 0, 0, w_, h_, 0, 0);
    const float ease = 1 - (1 - p) * (1 - p);  // the moving effects slow down as they land
    // At p = 0.5, ease = 0.75, so a slide is still 0.25 * w_ away from its place.
    const int offW = int((1 - ease) * float(w_)), offH = int((1 - ease) * float(h_));
    // The mask threshold runs from 0 to 256 as p goes from 0 to 1.
    if (isMaskEffect(effect_)) return drawMasked(page, int(p * 256), box);
    switch (effect_) {
        case SlideFromLeft:
        case SlideFromRight:
        case SlideFromTop:
        case SlideFromBottom: {
            ground(page, box);
            // SlideFromLeft starts to the left of its place and SlideFromRight to the right.
            const int dx = effect_ == SlideFromLeft ? -offW : effect_ == SlideFromRight ? offW : 0;
            const int dy = effect_ == SlideFromTop ? -offH : effect_ == SlideFromBottom ? offH : 0;
            drawShifted(page, box, 0, 0, w_, h_, dx, dy);
            break;
        }
        case SplitAcross:
            ground(page, box);
            // The top half comes in from the left and the bottom half from the right.
            drawShifted(page, box, 0, 0, w_, h_ / 2, -offW, 0);
            drawShifted(page, box, 0, h_ / 2, w_, h_ - h_ / 2, offW, 0);
            break;
        case SplitDown:
            ground(page, box);
            drawShifted(page, box, 0, 0, w_ / 2, h_, 0, -offH);
            drawShifted(page, box, w_ / 2, 0, w_ - w_ / 2, h_, 0, offH);
            break;
        case StretchAcross:
            ground(page, box);
            drawScaled(page, box, int(ease * float(w_)), h_);
            break;
        case StretchDown:
            ground(page, box);
            drawScaled(page, box, w_, int(ease * float(h_)));
            break;
        case Zoom:
            ground(page, box);
            drawScaled(page, box, int(ease * float(w_)), int(ease * float(h_)));
            break;
        case Fade:
            drawFade(page, int(p * 32), box);
            break;
        case Mosaic:
            // Blocks shrink from 32 px toward 1: at p = 0.9, (0.1 * 32 + 0.5) truncates to 3.
            drawMosaic(page, std::max(1, int((1 - p) * 32 + 0.5f)), box);
            break;
        case Falling:
            drawFalling(page, p, box);
            break;
        default:
            break;
    }
}

}  // namespace zembla
