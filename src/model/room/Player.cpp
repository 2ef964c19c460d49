/*
 * Resets a seat by rebuilding it from a default Player. clearGameState carries over the occupant,
 * seat numbers, seat flag, item slots and whisper mute, while vacate carries over only the table
 * index.
 */
#include "model/room/Player.h"

namespace zembla {

void Player::clearGameState() {
    Player blank;
    blank.user = user;
    blank.seat = seat;
    blank.tableIndex = tableIndex;
    blank.seatFlag = seatFlag;
    blank.whisperMuted = whisperMuted;  // a mute outlasts the match
    for (int i = 0; i < kItemSlots; ++i) blank.itemSlots[i] = itemSlots[i];
    *this = blank;
}

void Player::vacate() {
    int index = tableIndex;
    *this = Player{};
    tableIndex = index;
}

}  // namespace zembla
