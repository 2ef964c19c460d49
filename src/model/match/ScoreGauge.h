// The score gauge under the pictures: one bar per seat in an individual
// match, one per team in a team match. Each bar's end glides one pixel every
// five logic ticks toward the point its value sets.
#pragma once

#include <cstdint>

namespace zembla {

inline constexpr int kScoreGaugeX = 495;
inline constexpr int kScoreGaugeWidth = 360;
inline constexpr int kScoreBars = 6;

enum class ScoreGaugeMode : uint8_t { Individual = 0, TwoTeams = 1, ThreeTeams = 2 };

class ScoreGauge {
  public:
    struct Bar {
        int value = 0;
        int drawnEnd = kScoreGaugeX;
        int targetEnd = kScoreGaugeX;
    };

    // A match of pictureCount pictures (5 differences each). ownIndex: the
    // local seat's bar, or the local team's (team - 1). For two teams, the
    // two teams playing.
    void setUp(int pictureCount, ScoreGaugeMode mode, int ownIndex, int teamA = 0, int teamB = 0);
    // Bars back to zero, the set-up kept.
    void resetBars();

    // Bars outside 0..5 are ignored; values are held within 0..maximum.
    void setBar(int index, int value);
    // One logic tick.
    void tick();

    int maximum() const { return maximum_; }
    // "ScoreGage.spr" frame for 6, 8 and 10 pictures: 0, 1, 2.
    int sizeFrame() const { return (maximum_ - 30) / 10; }
    ScoreGaugeMode mode() const { return mode_; }
    int ownIndex() const { return ownIndex_; }
    int teamA() const { return teamA_; }
    int teamB() const { return teamB_; }
    const Bar& bar(int index) const { return bars_[index]; }

  private:
    int maximum_ = 50;
    ScoreGaugeMode mode_ = ScoreGaugeMode::Individual;
    int ownIndex_ = 0;
    int teamA_ = 0, teamB_ = 0;
    int ticks_ = 0;
    Bar bars_[kScoreBars];
};

}  // namespace zembla
