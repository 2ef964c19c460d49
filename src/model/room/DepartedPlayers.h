// DepartedPlayers: the players who left with a team during a match, one slot
// per table index. Their finds keep counting for their team and the result
// board still shows them until the match ends.
#pragma once

#include <cstdint>

#include "model/room/Player.h"
#include "protocol/RoomRecords.h"
#include "protocol/WireText.h"

namespace zembla {

struct DepartedPlayer {
    RawId<20> userId;
    RawText<24> nickname;
    int team = -1;  // -1: the slot is empty
    int foundTotal = 0;
    int seat = 0;  // server seat
    bool held() const { return team >= 0; }
};

class DepartedPlayers {
  public:
    // Keeps the leaver of table index t (1..5); false for another index.
    bool keep(int tableIndex, const Player& leaver);
    const DepartedPlayer& at(int tableIndex) const { return slots_[tableIndex]; }
    void clear();

  private:
    DepartedPlayer slots_[kSeats];
};

}  // namespace zembla
