// FindTally: the counts the find broadcasts keep besides the marks — the
// differences found per team (departed players' finds included), for the
// team bars, and per picture the differences found by the local user or his
// side (in a competitive match by the whole room), at most five.
#pragma once

#include "model/room/DepartedPlayers.h"
#include "model/room/SeatTable.h"
#include "protocol/GameRecords.h"

namespace zembla {

class FindTally {
  public:
    void clear();
    // Every occupied seat's finds, and those of a departed player whose seat
    // is now empty, summed by team 0..3.
    void recomputeTeams(const SeatTable& seats, const DepartedPlayers& departed);
    int teamTotal(int team) const { return team >= 0 && team < 4 ? teamTotals_[team] : 0; }

    // The picture's count after a find on it; false for a picture outside 0..9.
    bool updatePicture(int picture, bool competitive, const SeatTable& seats);
    int pictureFound(int picture) const {
        return picture >= 0 && picture < kMaxPictures ? pictureFound_[picture] : 0;
    }

  private:
    int teamTotals_[4] = {};
    int pictureFound_[kMaxPictures] = {};
};

}  // namespace zembla
