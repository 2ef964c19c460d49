/*
 * Copies a leaver's identifying fields and find count into the slot of its table index. clear sets
 * every slot back to team -1, which held() reads as empty.
 */
#include "model/room/DepartedPlayers.h"

namespace zembla {

bool DepartedPlayers::keep(int tableIndex, const Player& leaver) {
    if (tableIndex < 1 || tableIndex >= kSeats) return false;
    DepartedPlayer& d = slots_[tableIndex];
    d.userId = leaver.user.userId;
    d.nickname = leaver.user.nickname;
    d.team = leaver.team;
    d.foundTotal = leaver.foundTotal;
    d.seat = leaver.seat;
    return true;
}

void DepartedPlayers::clear() {
    for (DepartedPlayer& d : slots_) d = DepartedPlayer{};
}

}  // namespace zembla
