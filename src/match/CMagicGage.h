// CMagicGage: the hint gauge at 481,622 (the fill clipped to the drawn
// width of the match's HintGauge) and, while it is full during a match, the
// hint button's glow at 802,607.
#pragma once

#include <cstdint>

namespace zembla {

class CPage;
class HintGauge;
class xSprite;

class CMagicGage {
  public:
    static constexpr int kX = 481, kY = 622, kHeight = 18;
    static constexpr int kFillFrame = 14;
    static constexpr int kGlowX = 802, kGlowY = 607, kGlowAnimation = 1;

    explicit CMagicGage(const xSprite* sprite) : sprite_(sprite) {}
    void draw(CPage& page, const HintGauge& gauge) const;
    void drawGlow(CPage& page, const HintGauge& gauge, bool matchRunning, uint32_t nowMs) const;

  private:
    const xSprite* sprite_;
};

}  // namespace zembla
