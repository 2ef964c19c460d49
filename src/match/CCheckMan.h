// CCheckMan: draws the find marks of the shown picture and the wrong-click
// mark (the marks themselves are the match's FindMarks). A found difference
// shows its marker, over a shadow, centred on its hit rectangle on both
// pictures, each clipped to its own picture; a find of the local user's own
// click first plays the marker's appear animation. Now and then a twinkle
// runs over every marker. The wrong-click mark plays once where the click
// was.
#pragma once

#include <cstdint>

#include "match/PageClip.h"

namespace zembla {

class CPage;
class FindMarks;
class xSprite;
struct ShownPicture;

class CCheckMan {
  public:
    // Cursor.spr frames and animations.
    static constexpr int kShadowFrame = 187;
    static constexpr int kTwinkleFrame = 202;
    static constexpr int kTwinkleFrames = 13;
    static constexpr int kTwinklePeriod = 210;  // in pairs of ticks
    static constexpr int kWrongAnimation = 14;
    // The marker is drawn this far up and left of the hit rectangle's centre.
    static constexpr int kMarkDx = 30;
    static constexpr int kMarkDy = 42;

    explicit CCheckMan(const xSprite* cursorSprite) : sprite_(cursorSprite) {}

    // The marks of one side (its origin and rectangle on the page, clipped to
    // bounds) for the logic tick count `tick` and the frame clock.
    void drawSide(CPage& page, const FindMarks& marks, const ShownPicture& shown, bool leftSide, int tick,
                  uint32_t nowMs, const PixelBox& bounds) const;
    // The wrong-click mark while its animation runs.
    void drawWrong(CPage& page, const FindMarks& marks, uint32_t nowMs, const PixelBox& bounds) const;

  private:
    const xSprite* sprite_;
};

}  // namespace zembla
