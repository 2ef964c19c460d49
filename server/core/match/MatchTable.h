// The running matches of the server, one per room that plays, held by the
// room's stable id, and what ends them: the server's tick at time over, the
// last seat to finish, or the last player leaving. The end sends the result
// table (MSG_GAME_RESULT) and then MSG_GAME_END to the room, stores every
// player's new record and puts the room back to waiting.
#pragma once

#include <map>
#include <string>

#include "core/match/MatchPictures.h"
#include "core/match/MatchScoring.h"
#include "core/match/RoomMatch.h"

namespace zembla {

struct GameWorld;
struct OnlineUser;

class MatchTable {
  public:
    MatchPictures& pictures() { return pictures_; }

    RoomMatch* find(RoomId room);
    const RoomMatch* find(RoomId room) const;
    // A fresh match for the room, replacing none (the room was waiting).
    RoomMatch& open(RoomId room);
    size_t size() const { return matches_.size(); }

    // A seat's player leaves the room during its match: he is out of the
    // match (his finds still count for his team) and his record takes the
    // leave penalty. Called before the seat is emptied.
    void seatLeaving(GameWorld& world, RoomId room, int seat);
    // After a leave: ends the match when nobody plays any more, drops it
    // when the room has closed.
    void settle(GameWorld& world, RoomId room);
    // Ends the match when no seat plays any more.
    void endIfOver(GameWorld& world, RoomId room);
    // Ends every match whose time is over (the server calls this often).
    void tick(GameWorld& world);
    void end(GameWorld& world, RoomId room);

  private:
    PlayerRecord recordOf(GameWorld& world, const OnlineUser& user);
    void store(GameWorld& world, OnlineUser& user, const PlayerRecord& record);

    std::map<RoomId, RoomMatch> matches_;
    MatchPictures pictures_;
    // Streaks of players without a stored account (the server's own players).
    std::map<std::string, int32_t> streaks_;
};

}  // namespace zembla
