// CMagicEye: what the magic eye shows besides the moving pictures (which the
// match's MagicEyeState places): its title at 296,36 and, when the title
// ends, the twinkles over the play area at 109,15.
#pragma once

#include <cstdint>

namespace zembla {

class CPage;
class xSprite;

class CMagicEye {
  public:
    static constexpr int kTitleX = 296, kTitleY = 36, kTitleAnimation = 0;
    static constexpr int kTwinkleX = 109, kTwinkleY = 15;

    CMagicEye(const xSprite* title, const xSprite* twinkle) : title_(title), twinkle_(twinkle) {}

    // The server granted the eye: the title starts.
    void start(uint32_t nowMs);
    void reset() { titleOn_ = twinkleOn_ = false; }
    // True when the twinkles start in this frame (their sound plays then).
    bool update(uint32_t nowMs);
    void draw(CPage& page, uint32_t nowMs) const;
    bool showing() const { return titleOn_ || twinkleOn_; }

  private:
    const xSprite* title_;
    const xSprite* twinkle_;
    bool titleOn_ = false, twinkleOn_ = false;
    uint32_t titleStart_ = 0, twinkleStart_ = 0;
};

}  // namespace zembla
