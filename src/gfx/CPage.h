// CPage: a 16-bit 5-5-5 drawing page and everything that draws on it — lines,
// rectangles, other pages and sprite frames (plain, colour-keyed, run-coded,
// flipped, translucent, lighten, darken, greyscale, silhouette, tinted,
// per-pixel opacity, scaled and rotated).
//
// A page either owns its pixels (create) or draws into memory it was given
// (attach). The platform layer shows a page through pixels(), pitchBytes(),
// width() and height(); nothing here knows about windows.
//
// Pixel layout: bit 15 zero, red in bits 10-14, green in 5-9, blue in 0-4;
// rows run top to bottom, each padded to a multiple of 4 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "gfx/Blitter.h"
#include "gfx/PageTransform.h"
#include "gfx/xSprite.h"

namespace zembla {

class CPage {
  public:
    using PageTransform = ::zembla::PageTransform;
    struct ClipRect {
        int left, top, right, bottom;  // inclusive
    };

    static constexpr int kMaxSide = 16384;

    CPage() = default;
    virtual ~CPage();
    CPage(const CPage&) = delete;
    CPage& operator=(const CPage&) = delete;

    // --- Page management ---------------------------------------------------
    // Creates an owned, black page. Only 16 bits per pixel are drawn by this
    // program; 4, 8 and 24 are refused as unsupported, like any other count.
    // Any earlier pixels are released first, so a failed create leaves the
    // page empty. The palette arguments serve the palette forms only.
    bool create(int width, int height, int bitCount = 16, const char* paletteFile = nullptr,
                const uint8_t* paletteData = nullptr);
    // Draws into foreign 16-bit memory; pitchBytes is the distance between rows.
    // Refused while attached (detach first) or when the memory cannot hold the page.
    bool attach(int width, int height, void* pixels, int pitchBytes);
    // Forgets attached memory; the page is empty afterwards.
    void detach();
    // Releases everything; the page is empty afterwards.
    void release();

    bool hasPixels() const { return pixels_ != nullptr; }
    bool isAttached() const { return external_; }
    int bitCount() const { return pixels_ ? 16 : 0; }
    uint16_t* pixels() { return pixels_; }
    const uint16_t* pixels() const { return pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int pitchPixels() const { return pitch_; }
    int pitchBytes() const { return pitch_ * 2; }
    uint16_t pixel(int x, int y) const;  // 0 outside the page

    // Corners in any order, clamped to the page; inclusive.
    void setClip(int x1, int y1, int x2, int y2);
    void enableClip(bool on) { clipEnabled_ = on; }
    bool clipEnabled() const { return clipEnabled_; }
    ClipRect clipRect() const { return clip_; }
    void setMirrorAxis(int x) { mirrorAxis_ = x; }
    int mirrorAxis() const { return mirrorAxis_; }

    // Writes the page as a baseline JPEG (24-bit RGB, each 5-bit channel x 8).
    bool saveJpeg(const std::string& path, int quality) const;

    // --- Primitives (clipped to the clip rectangle while clipping is on) ---
    // mode 0 fills with colour; mode 1 inverts the colour bits (bit 15 stays
    // clear), leaving the first pixel unchanged.
    void hline(int x, int y, int length, uint16_t colour, int mode = 0);
    void vline(int x, int y, int length, uint16_t colour, int mode = 0);
    void line(int x1, int y1, int x2, int y2, uint16_t colour);
    // Each pixel of the line becomes pixel x (31 - level) / 32 + colour x level / 32
    // per channel; level 0 leaves the page alone, like every translucent draw.
    void blendLine(int x1, int y1, int x2, int y2, uint16_t colour, int level);
    // Outline; mode 1 inverts every outline pixel once.
    void rect(int x1, int y1, int x2, int y2, uint16_t colour, int mode = 0);
    void fillRect(int x1, int y1, int x2, int y2, uint16_t colour);
    // A translucent fill blended like blendLine.
    void blendRect(int x1, int y1, int x2, int y2, uint16_t colour, int level);
    // Four 3 x 3 square outlines centred on the corners.
    void handles(int x1, int y1, int x2, int y2, uint16_t colour, bool invert);
    // The rectangle's corners rotated by angle degrees about (x1, y1), joined by lines.
    void rotatedRect(int x1, int y1, int x2, int y2, float angle, uint16_t colour);

    // --- Pages onto this page ---------------------------------------------
    // level <= 30: translucent copy at that level (0 draws nothing); above: plain copy.
    void blitPage(int x, int y, const CPage& source, int level = 31);
    // The same, skipping source pixels equal to key.
    void blitPageKeyed(int x, int y, const CPage& source, uint16_t key, int level = 31);

    // --- Sprite frames (flags: BlitFlags.h) ---------------------------------
    // False when the sprite or frame does not exist or the page has no pixels.
    bool drawFrame(int x, int y, const xSprite* sprite, int frameIndex, int flags = 0, int level = 31,
                   uint16_t colour = 0);
    bool drawFrame(int x, int y, const SpriteFrame& frame, int flags = 0, int level = 31,
                   uint16_t colour = 0);
    bool drawFrameSized(int x, int y, const xSprite* sprite, int frameIndex, int width, int height, int flags,
                        int level, uint16_t colour);
    bool drawFrameSized(int x, int y, const SpriteFrame& frame, int width, int height, int flags, int level,
                        uint16_t colour);
    bool drawFrameRotated(int x, int y, const xSprite* sprite, int frameIndex, int width, int height,
                          float angle, int flags, int level, uint16_t colour);
    bool drawFrameRotated(int x, int y, const SpriteFrame& frame, int width, int height, float angle,
                          int flags, int level, uint16_t colour);

    // --- Animations and scenes (PageAnimation.cpp) --------------------------
    const PageTransform& transform() const { return transform_; }
    void setTransform(const PageTransform* t);  // copies and sets active, or clears active when null
    bool drawAnimation(int x, int y, const xSprite* sprite, int animationIndex, uint32_t timeMs, bool loop,
                       int flags, int level, uint16_t colour);
    bool drawAnimationStep(int x, int y, const xSprite* sprite, int animationIndex, int stepIndex,
                           float progress, int flags, int level, uint16_t colour);
    bool drawScene(int x, int y, const xSprite* sprite, int sceneIndex, uint32_t timeMs, bool loop, int flags,
                   int level, uint16_t colour);

  protected:
    // What a draw may change: the clip rectangle while clipping is on or when
    // asked for, else the whole page.
    BlitTarget target(bool clip) const;
    BlitTarget target() const { return target(clipEnabled_); }

  private:
    void resetGeometry(int width, int height, int pitchPixels);
    void plotLine(int x1, int y1, int x2, int y2, uint16_t colour, int level);  // level < 0: plain
    void invertBox(const BlitTarget& t, int x1, int y1, int x2, int y2);
    void blitFrom(int x, int y, const CPage& source, bool keyed, uint16_t key, int level);

    uint16_t* pixels_ = nullptr;
    std::unique_ptr<uint16_t[]> owned_;
    int width_ = 0, height_ = 0, pitch_ = 0;
    bool external_ = false;
    bool clipEnabled_ = false;
    ClipRect clip_{0, 0, -1, -1};
    int mirrorAxis_ = 0;
    PageTransform transform_;
    BlitScratch scratch_;
};

}  // namespace zembla
