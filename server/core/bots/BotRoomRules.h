// What a server-side player (a bot or a resident) does in a waiting room,
// through the same commands as a human: reports the room's pictures at once
// (he needs no download), picks a team that keeps the teams fair when the
// others use teams, and, as the room's master, starts the match once every
// seat is ready.
#pragma once

#include <cstdint>

#include "core/GameWorld.h"

namespace zembla::BotRoomRules {

// The seat's picture count: the room's, reported when the seat's differs
// (ReportPictures), also after the master changed the number of pictures.
void reportPictures(GameWorld& world, int16_t serial);
// The team the seat should have: 0 when nobody else has one; otherwise the
// smallest team that keeps the room's teams fair.
int32_t teamFor(const Room& room, int seat);
// Chooses that team when the seat's differs (ChooseTeam).
void followTeams(GameWorld& world, int16_t serial);
// Players in the room who are not the server's own.
int humansIn(const GameWorld& world, const Room& room);
// Whether a human still sits in the room of this user of the server's own.
bool humansInRoomOf(const GameWorld& world, int16_t serial);
// Starts the match when the sender is master, a human sits in the room and
// the start is allowed; true when it started.
bool startIfReady(GameWorld& world, int16_t serial);

}  // namespace zembla::BotRoomRules
