// CTimer: the match timer bar at 351,646, one "Timer.spr" frame per step of
// the match's MatchTimer (which raises the half and hurry banners once each
// and rewinds the bar after the result).
#pragma once

namespace zembla {

class CPage;
class MatchTimer;
class xSprite;

class CTimer {
  public:
    static constexpr int kX = 351;
    static constexpr int kY = 646;

    explicit CTimer(const xSprite* sprite) : sprite_(sprite) {}
    void draw(CPage& page, const MatchTimer& timer) const;

  private:
    const xSprite* sprite_;
};

}  // namespace zembla
