/*
 * Maps a click point to a settings cell by fixed pixel bands, and turns a chosen cell into a
 * changed copy of the room options.
 */
#include "model/room/SettingsBoard.h"

namespace zembla {

namespace {
constexpr int kRows = 5;
constexpr int kColumns = 4;
// Columns per row; the cells beyond do not exist.
constexpr int kRowColumns[kRows] = {3, 3, 4, 2, 2};

// Half-open: low is inside, high is not.
bool inside(int v, int low, int high) {
    return v >= low && v < high;
}
}  // namespace

std::optional<BoardCell> SettingsBoard::cellAt(int x, int y) {
    std::optional<BoardCell> hit;
    for (int r = 0; r < kRows; ++r) {
        if (!inside(y, 286 + 44 * r, 308 + 44 * r)) continue;
        for (int c = 0; c < kColumns; ++c) {
            bool wide = r != 2;
            int left = wide ? 309 + 70 * c : 311 + 57 * c;
            int right = wide ? 373 + 70 * c : 367 + 57 * c;
            // Bands in a row do not overlap, so at most one cell matches; x 400, y 300 lands in
            // row 0, column 1 (x 379..443).
            if (inside(x, left, right) && c < kRowColumns[r]) hit = BoardCell{r, c};
        }
    }
    return hit;
}

RoomOptions SettingsBoard::choose(RoomOptions o, BoardCell cell) {
    switch (cell.row) {
        case 0:
            o.pictures = 6 + 2 * cell.column;
            break;
        case 1:
            o.layout = cell.column;
            break;
        case 2:
            o.time = cell.column;
            break;
        case 3:
            // Only column 0 sets items to 1; any other column sets it to 0.
            o.items = cell.column == 0 ? 1 : 0;
            break;
        case 4:
            o.mode = cell.column;
            break;
        // Rows outside 0..4 return the options unchanged.
        default:
            break;
    }
    return o;
}

}  // namespace zembla
