// CSkinVerticleScrollbar: a vertical scroll bar drawn from pictures beside a
// pane that hides its own. Arrows at both ends (normal and pressed images
// side by side), the track tiled downwards between them, and a thumb (normal
// and dragged) whose place follows the pane's position.
//
// Holding an arrow: nothing scrolls for the first 250 ms, then one row every
// 50 ms while it is held, and one more row when it is released over the same
// arrow, so a short click scrolls exactly one row. Dragging the thumb scrolls
// the pane to the row under the thumb's centre; releasing on the track pages
// up or down towards the release. The wheel belongs to the pane; the pane's
// owner calls update() whenever the pane scrolls or changes.
#pragma once

#include <cstdint>
#include <vector>

#include "controls/Scrollable.h"
#include "gfx/CPage.h"
#include "platform/Window.h"

namespace zembla {

class CSkinVerticleScrollbar : public Window {
  public:
    static constexpr uint32_t kHoldTimer = 0x5642;
    static constexpr uint32_t kRepeatTimer = 0x5643;
    static constexpr uint32_t kHoldMs = 250;
    static constexpr uint32_t kRepeatMs = 50;
    static constexpr uint16_t kBackground = (74 >> 3) << 10 | (82 >> 3) << 5 | (107 >> 3);  // RGB(74,82,107)

    CSkinVerticleScrollbar();
    ~CSkinVerticleScrollbar() override;

    // Loads the four pictures of the program's folder; false when one is
    // missing (that part is then drawn as a plain block).
    bool loadPictures();
    // The pictures from pages already in memory (two images side by side for
    // the arrows and the thumb).
    void setPictures(const CPage& up, const CPage& down, const CPage& thumb, const CPage& span);
    void attach(Scrollable* pane) { pane_ = pane; }

    // The pane moved or changed: the thumb follows and the bar repaints.
    void update();

    int thumbTop() const { return thumbTop_; }
    int thumbHeight() const;
    int upHeight() const;
    int downHeight() const;
    bool upPressed() const { return upPressed_; }
    bool downPressed() const { return downPressed_; }
    bool dragging() const { return dragging_; }

    void onPaint(PaintContext& ctx) override;
    void onMouseDown(const MouseEvent& e) override;
    void onMouseMove(const MouseEvent& e) override;
    void onMouseUp(const MouseEvent& e) override;
    void onTimer(uint32_t id) override;
    void onMoved() override { update(); }

  private:
    enum class Part { None, Up, Down, Thumb, Track };
    Part partAt(int y) const;
    // Pixels of track per row of range: the free track length over the range.
    double pixelsPerRow();
    int freeTrack() const;
    void stopRepeat();
    void scroll(int rows);
    void drawPart(PaintContext& ctx, const std::vector<CPage>& images, int index, int y, int fallbackHeight,
                  uint16_t fallback);

    Scrollable* pane_ = nullptr;
    std::vector<CPage> up_, down_, thumb_, span_;
    int thumbTop_ = 0;
    bool upPressed_ = false;
    bool downPressed_ = false;
    bool dragging_ = false;
};

}  // namespace zembla
