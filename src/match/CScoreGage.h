// CScoreGage: the score gauges under the pictures, drawn from the match's
// ScoreGauge. Individual: six bars, the local seat's highlighted. Two teams:
// the two teams' bars with their labels. Three teams: three labelled bars,
// the local team's end marked.
#pragma once

namespace zembla {

class CPage;
class ScoreGauge;
class xSprite;

class CScoreGage {
  public:
    static constexpr int kX = 495;
    static constexpr int kY = 659;

    explicit CScoreGage(const xSprite* sprite) : sprite_(sprite) {}
    void draw(CPage& page, const ScoreGauge& gauge) const;

  private:
    // One bar at row y from the gauge's start to its drawn end, and its end piece.
    void bar(CPage& page, int y, int drawnEnd, int barFrame, int endFrame) const;

    const xSprite* sprite_;
};

}  // namespace zembla
