// The magic eye: once the server grants a full hint gauge, the two pictures
// slide onto each other (400 ms), blink in turn every 400 ms so that the
// differences flash (until 3400 ms), slide back (400 ms) and at 3800 ms
// return to their saved places. Clicks during it hit the moved pictures.
// With the gauge bonus the slides are skipped or cut short: the start lies
// 400 ms back, and every frame of a slide moves it 55 ms further back.
#pragma once

#include <cstdint>

#include "model/match/PicturePlacement.h"

namespace zembla {

inline constexpr uint32_t kMagicEyeSlideMs = 400;
inline constexpr uint32_t kMagicEyeBlinkEndMs = 3400;
inline constexpr uint32_t kMagicEyeEndMs = 3800;
inline constexpr uint32_t kMagicEyeBonusStepMs = 55;

enum class MagicEyePhase : uint8_t { Off, SlideIn, Blink, SlideOut };

struct MagicEyeFrame {
    MagicEyePhase phase = MagicEyePhase::Off;
    bool drawLeft = true;
    bool drawRight = true;
    bool ended = false;  // this frame restored the placement: refresh the room buttons
};

class MagicEyeState {
  public:
    bool active() const { return active_; }
    // Saves the placement and starts at nowMs.
    void start(const PicturePlacement& current, uint32_t nowMs, bool gaugeBonus);
    // One frame: moves `placement` (the one drawing and clicks use) for the
    // time nowMs, and says which of the two pictures to draw.
    MagicEyeFrame update(uint32_t nowMs, PicturePlacement& placement);
    // Off at once, the saved placement put back when it was on.
    void cancel(PicturePlacement& placement);
    void reset() { *this = MagicEyeState{}; }

    const PicturePlacement& saved() const { return saved_; }
    uint32_t startMs() const { return startMs_; }

  private:
    // Places both pictures `remaining` (0 met, 1 home) of the way from the
    // meeting point to home.
    void place(double remaining, PicturePlacement& placement) const;

    bool active_ = false;
    bool bonus_ = false;
    uint32_t startMs_ = 0;
    PicturePlacement saved_;
};

}  // namespace zembla
