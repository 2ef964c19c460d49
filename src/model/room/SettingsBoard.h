// SettingsBoard: the grid of the waiting room's settings board. A click on a
// cell replaces one option: row 0 the pictures (6, 8, 10), row 1 the layout,
// row 2 the time, row 3 items (column 0 the no-item game, column 1 the item
// game), row 4 the mode.
#pragma once

#include <optional>

#include "model/room/RoomOptions.h"

namespace zembla {

struct BoardCell {
    int row = 0;
    int column = 0;
    bool operator==(const BoardCell&) const = default;
};

class SettingsBoard {
  public:
    // The cell under a point of the play page, if any. Rows 0..4 span
    // y 286 + 44r to 308 + 44r; row 2's cells x 311 + 57c to 367 + 57c, the
    // other rows' x 309 + 70c to 373 + 70c. Cells (0,3), (1,3), (3,2), (3,3),
    // (4,2) and (4,3) do not exist.
    static std::optional<BoardCell> cellAt(int x, int y);
    // The options with the cell's value put in.
    static RoomOptions choose(RoomOptions current, BoardCell cell);
};

}  // namespace zembla
