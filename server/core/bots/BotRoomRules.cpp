/*
 * Room-side helpers for server-played seats: each finds where the player sits and, when an action
 * is due, goes through the same commands a client's message would. roomOf is the shared gate,
 * yielding a room only when the user is in one and holds a seat there.
 */
#include "core/bots/BotRoomRules.h"

#include "core/match/MatchCommands.h"
#include "core/rooms/WaitingRoomCommands.h"
#include "model/room/StartRule.h"

namespace zembla::BotRoomRules {

namespace {

Room* roomOf(GameWorld& world, int16_t serial, int& seat) {
    const OnlineUser* u = world.users.bySerial(serial);
    Room* room = u && u->place == Place::Room ? world.rooms.byId(u->roomId) : nullptr;
    seat = room ? room->seatOf(serial) : -1;
    return seat >= 0 ? room : nullptr;
}

}  // namespace

void reportPictures(GameWorld& world, int16_t serial) {
    int seat = -1;
    Room* room = roomOf(world, serial, seat);
    // The room's own count, as a client reports once its download is whole:
    // more would read "10/8" on everyone's seat box.
    if (!room || room->info.playing || room->downloaded[seat] == room->info.pictures) return;
    ReportPictures report(serial, room->info.pictures);
    runCommand(report, world);
}

int32_t teamFor(const Room& room, int seat) {
    // perTeam counts only the other seats by team, masked to 0..3, while people counts every
    // occupied seat including his own, as the room will be once he has chosen.
    int perTeam[4] = {};
    int people = 0;
    bool teams = false;
    for (int i = 0; i < kSeats; ++i) {
        if (room.seats[i] == 0) continue;
        ++people;
        if (i == seat) continue;
        ++perTeam[room.teams[i] & 3];
        teams = teams || room.teams[i] != 0;
    }
    // No other seat has a team: he stays at team 0.
    if (!teams) return 0;
    int32_t best = 0;
    int32_t smallest = 0;
    for (int t = 1; t <= 3; ++t) {
        if (smallest == 0 || perTeam[t] < perTeam[smallest]) smallest = t;
        ++perTeam[t];
        // perTeam[t] includes him tentatively, so this reads as fewer others than in best. Among
        // teams teamsOk accepts he takes the one with fewest others, the lower number on a tie,
        // else the smallest team. Others on 1, 1, 2 give counts 2, 1, 0: team 3 if accepted.
        if (StartRule::teamsOk(people, perTeam) && (best == 0 || perTeam[t] < perTeam[best] + 1)) best = t;
        --perTeam[t];
    }
    return best != 0 ? best : smallest;
}

void followTeams(GameWorld& world, int16_t serial) {
    int seat = -1;
    Room* room = roomOf(world, serial, seat);
    if (!room || room->info.playing) return;
    int32_t team = teamFor(*room, seat);
    // No command when he already has the chosen team.
    if (team == room->teams[seat]) return;
    ChooseTeam choose(serial, team);
    runCommand(choose, world);
}

int humansIn(const GameWorld& world, const Room& room) {
    int n = 0;
    for (int16_t s : room.seats)
        if (const OnlineUser* u = s ? world.users.bySerial(s) : nullptr; u && !u->resident) ++n;
    return n;
}

bool humansInRoomOf(const GameWorld& world, int16_t serial) {
    const OnlineUser* me = world.users.bySerial(serial);
    const Room* room = me && me->place == Place::Room ? world.rooms.byId(me->roomId) : nullptr;
    return room && humansIn(world, *room) > 0;
}

bool startIfReady(GameWorld& world, int16_t serial) {
    int seat = -1;
    Room* room = roomOf(world, serial, seat);
    if (!room || room->info.masterSerial != serial || humansIn(world, *room) == 0) return false;
    StartMatch start(serial);
    // check comes before apply, so a refused start changes nothing and reports false.
    if (!start.check(world).ok) return false;
    start.apply(world);
    return true;
}

}  // namespace zembla::BotRoomRules
