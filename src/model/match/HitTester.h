// The client decides on its own whether a click hits a difference: a hit is
// reported to the server with its point in picture coordinates, a miss as a
// miss. The test reads one clock for both the lockout and the click's time,
// so a second click before the next frame cannot slip past the lockout. It
// does not allocate.
#pragma once

#include <cstdint>

#include "model/core/TickClock.h"
#include "model/match/ClickLockout.h"

namespace zembla {

class FindMarks;
struct ShownPicture;

enum class ClickVerdict : uint8_t {
    Ignored,  // locked out, outside the play area, or no picture to click
    Found,    // difference `difference` hit
    Missed,
};

struct ClickResult {
    ClickVerdict verdict = ClickVerdict::Ignored;
    int difference = -1;
    int side = -1;               // 0 left picture, 1 right picture
    int localX = 0, localY = 0;  // hit point in picture coordinates
    int x = 0, y = 0;            // the click in view coordinates
};

// The cursor is drawn 6 pixels above its hot spot.
inline constexpr int kCursorHotSpotDy = 6;

class HitTester {
  public:
    explicit HitTester(const TickClock& clock) : clock_(clock) {}

    // Match start: nothing is locked.
    void reset() { lockout_.reset(); }

    // A left press at view point (x, y). bannerRunning: the "clear" or
    // "perfect" banner is up, which ignores clicks. Differences already
    // marked found on the shown picture are skipped.
    ClickResult testClick(const ShownPicture& picture, const FindMarks& marks, int x, int y,
                          bool bannerRunning);
    // The same for a press of the cursor drawn at (drawnX, drawnY).
    ClickResult testCursorPress(const ShownPicture& picture, const FindMarks& marks, int drawnX, int drawnY,
                                bool bannerRunning) {
        return testClick(picture, marks, drawnX, drawnY + kCursorHotSpotDy, bannerRunning);
    }

    bool lastWasRight() const { return lockout_.lastWasRight(); }

  private:
    const TickClock& clock_;
    ClickLockout lockout_;
};

}  // namespace zembla
