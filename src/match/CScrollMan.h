// CScrollMan: the reveal transition of one side of a picture shown for the
// first time in a match. The side is composed once into the transition's own
// image; while the transition runs it draws over the picture's rectangle the
// part revealed so far on the play area's ground colour, and once it ends it
// draws nothing, leaving the picture itself in view.
//
// Every kind the picture switch can pick (0..28, and 50..71 for the first
// picture and the openings) is its own effect: wipes, barn doors, blinds,
// diagonal wipes, dissolves, dither, checkerboards, combs, stripes, irises,
// clock and fan wipes, ripples, slides, splits, stretches, a zoom, a fade, a
// mosaic and falling strips. The image, the reveal mask and the column map
// are allocated once at the play area's size; a frame allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/CPage.h"
#include "match/PageClip.h"

namespace zembla {

class CScrollMan {
  public:
    static constexpr uint32_t kDurationMs = 900;
    static constexpr int kEffects = 51;  // 29 plain kinds and 22 opening kinds

    CScrollMan();

    // True for the kinds the picture switch picks: 0..28 and 50..71.
    static bool validKind(int kind);
    // The effect (0..50) of a valid kind; -1 for any other.
    static int effectOf(int kind);

    // Step one: the picture's rectangle on the page (held within the play
    // area's size). Compose the side into the returned page at (0, 0).
    CPage& prepare(int x, int y, int width, int height);
    // Step two: runs kind from nowMs. An invalid kind reveals at once.
    void start(int kind, uint32_t nowMs, uint32_t seed);
    void stop() { running_ = false; }

    // Running at nowMs; a transition whose time is up stops here.
    bool update(uint32_t nowMs);
    bool running() const { return running_; }
    int kind() const { return kind_; }

    // Draws the state at nowMs (nothing once it has ended), clipped to bounds.
    void draw(CPage& page, uint32_t nowMs, const PixelBox& bounds);
    // Draws the state at progress 0..1 of the running or last effect.
    void drawAt(CPage& page, float progress, const PixelBox& bounds);

    // The ground the unrevealed part shows (the play area's fill).
    static constexpr uint16_t kGround = 0x0CA6;

  private:
    void buildMask(int effect, uint32_t seed);
    void drawMasked(CPage& page, int level, const PixelBox& box);
    void drawShifted(CPage& page, const PixelBox& box, int srcX, int srcY, int w, int h, int dx, int dy);
    void drawScaled(CPage& page, const PixelBox& box, int drawnW, int drawnH);
    void drawFade(CPage& page, int level, const PixelBox& box);
    void drawMosaic(CPage& page, int block, const PixelBox& box);
    void drawFalling(CPage& page, float progress, const PixelBox& box);
    void ground(CPage& page, const PixelBox& box);

    CPage image_;
    std::vector<uint8_t> mask_;
    std::vector<int> map_;  // column (then row) map of the scaled effects
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
    int kind_ = -1;
    int effect_ = -1;
    bool running_ = false;
    uint32_t startMs_ = 0;
};

}  // namespace zembla
