// The running matches of the server, one per room that plays, held by the
// room's stable id, and what ends them: the server's tick at time over, the
// last seat to finish, or the last player leaving. The end sends the result
// table (MSG_GAME_RESULT) to the room and stores every player's new record;
// the room keeps playing while its clients show the result board, and
// kResultShowTime later MSG_GAME_END puts it back to waiting (a client clears
// its board on MSG_GAME_END, so an end sent with the result would hide the
// board before it was ever drawn).
#pragma once

#include <chrono>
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
    // The result board's level gauges have played after 3.9 s and a
    // straight-win scene starts at 3 s.
    static constexpr std::chrono::milliseconds kResultShowTime{6000};

    MatchPictures& pictures() { return pictures_; }

    RoomMatch* find(RoomId room);
    const RoomMatch* find(RoomId room) const;
    // A fresh match for the room, replacing none (the room was waiting).
    RoomMatch& open(RoomId room);
    size_t size() const { return matches_.size(); }
    template <class F>
    void forEach(F&& f) const {
        for (const auto& [room, match] : matches_) f(match);
    }

    // A seat's player leaves the room during its match: he is out of the
    // match (his finds still count for his team) and his record takes the
    // leave penalty. Called before the seat is emptied.
    void seatLeaving(GameWorld& world, RoomId room, int seat);
    // After a leave: ends the match when nobody plays any more, drops it
    // when the room has closed.
    void settle(GameWorld& world, RoomId room);
    // Ends the match when no seat plays any more.
    void endIfOver(GameWorld& world, RoomId room);
    // Sends what the item times and effects of the matches bring
    // (ItemEvents), ends every match whose time is over and sends
    // MSG_GAME_END to the rooms whose result has been shown long enough (the
    // server calls this often).
    void tick(GameWorld& world);
    void end(GameWorld& world, RoomId room);
    // The room's match is over and its result shows; it waits again at its
    // MSG_GAME_END.
    bool showingResult(RoomId room) const { return showing_.count(room) != 0; }

  private:
    PlayerRecord recordOf(GameWorld& world, const OnlineUser& user);
    // The record, and the game money the match earned, with his account.
    void store(GameWorld& world, OnlineUser& user, const PlayerRecord& record, int64_t money);
    // MSG_GAME_END: the room waits again, its teams cleared.
    void reopen(GameWorld& world, RoomId room);

    std::map<RoomId, RoomMatch> matches_;
    // Rooms showing their result, and when their MSG_GAME_END is due.
    std::map<RoomId, SteadyTime> showing_;
    MatchPictures pictures_;
    // Streaks of players without a stored account (the server's own players).
    std::map<std::string, int32_t> streaks_;
};

}  // namespace zembla
