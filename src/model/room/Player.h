// Player: one seat of the room's table. It holds a copy of the occupant's
// UserInfo, the seat number the messages use, its table index, and the seat's
// game fields, which the room and the match fill in.
#pragma once

#include <cstdint>

#include "protocol/UserInfo.h"

namespace zembla {

struct Player {
    static constexpr int kEffects = 8;
    static constexpr int kItemSlots = 4;

    UserInfo user;
    uint8_t seat = 0;    // the occupant's server seat as used in messages
    int tableIndex = 0;  // 0 is always the local user

    // From the seat state of the room or the match start.
    int participating = 0;  // 1 when the seat takes part in the running match
    int playing = 0;        // 1 while the seat is still playing
    uint8_t seatFlag = 0;   // the seat state's third flag, kept as received
    uint8_t itemSlots[kItemSlots] = {};

    int rank = 0;  // place in the last match, 0 = first
    int team = 0;  // 0 no team, 1..3
    uint8_t effectActive[kEffects] = {};
    int effectValue[kEffects] = {};
    uint8_t gaugeBonus = 0;
    int shieldFlash = 0;
    int shieldFlashCount = 0;
    int reflectFlash = 0;
    int reflectFlashCount = 0;
    int gaveUp = 0;
    int finished = 0;
    int finishDelay = 0;
    int resultValue = 0;
    int pointDelta = 0;
    int currencyDelta = 0;
    uint8_t resultFlag = 0;
    int currentPicture = 0;
    int foundTotal = 0;
    int foundOnPicture = 0;
    uint32_t lastFoundTime = 0;
    int matchScore = 0;
    int picturesReady = 0;  // room pictures this seat reports as present on disk
    int whisperMuted = 0;   // 1: the local user ignores this player's whispers (the options' list)

    // A seat is occupied while its id is not empty.
    bool occupied() const { return !user.userId.empty(); }
    // Zeroes the game fields, both effect arrays, team, picturesReady and
    // gaugeBonus; the occupant stays.
    void clearGameState();
    // Empties the seat: no occupant, no game state. The table index stays.
    void vacate();
};

}  // namespace zembla
