// What players do about a match, each checked, then applied (core/Command.h):
// the master starts it, a player reports a find, a miss, asks for the magic
// eye, reserves his leave for after the match or gives up. The wire has no
// refusal for these: a refused request is dropped and logged. The sender is
// always the serial his connection carries (or a server-side player's), so
// the server's own players go through the same commands as everyone.
#pragma once

#include <cstdint>

#include "core/Command.h"
#include "core/GameWorld.h"
#include "protocol/MessageCatalogue.h"

namespace zembla {

enum MatchRefusal : int32_t {
    kMatchNotInRoom = 1,
    kMatchNotMaster = 2,
    kMatchPlaying = 3,     // a match already runs
    kMatchTooFew = 4,      // fewer than two people
    kMatchNotReady = 5,    // a seat lacks some of the room's pictures
    kMatchTeams = 6,       // the teams are not fair
    kMatchNoPictures = 7,  // the room's layout list lacks usable pictures
    kMatchNoMatch = 8,     // no match runs in the sender's room
    kMatchNotPlaying = 9,  // the sender's seat does not play
    kMatchOutOfRange = 10,
    kMatchGaugeEmpty = 11,
    kMatchNoItemGame = 12,  // the room plays without items
    kMatchForged = 13,      // the message's room, seat or id is not the sender's
    kMatchBadItem = 14,     // an item kind outside 1..15
    kMatchBadTarget = 15,   // the target seat is the sender's, free, out of the match, done, or not that id
    kMatchNoItemHeld = 16,  // no item made to appear for the sender is left to throw
    kMatchFindBase = 100,   // a refused find: 100 + its FindCheck
};

// The sender, his room, its match and his seat; `user` null when he sits in
// no room, `match` null when the room waits.
struct InMatch {
    OnlineUser* user = nullptr;
    Room* room = nullptr;
    RoomMatch* match = nullptr;
    int seat = -1;
};
InMatch inMatch(const GameWorld& world, int16_t serial);
// The sender's seat plays in a running match.
CommandResult playingSeat(const GameWorld& world, int16_t serial);

// The master's start: two or more people, every seat holding the room's
// pictures, fair teams. The room gets MSG_GAME_START with the seats and the
// pictures drawn from its layout list, each with five of its ten areas and
// their sides drawn from the seeded random source; the channel sees the room
// playing.
class StartMatch {
  public:
    explicit StartMatch(int16_t serial) : serial_(serial) {}
    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld& world, CommandResult result) const;

  private:
    int16_t serial_;
};

// A find: the seat plays, the picture and difference exist, the picture is
// reached, the difference is not yet found for the seat (its team, or the
// room in a competitive match) and the point lies inside its area. The room
// gets MSG_FOUND; clearing a picture adds MSG_GAME_EVENT; the last seat to
// finish ends the match.
class ReportFind {
  public:
    ReportFind(int16_t serial, const MsgFound& found) : serial_(serial), found_(found) {}
    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld& world, CommandResult result) const;

  private:
    int16_t serial_;
    MsgFound found_;
};

// A wrong click of a playing seat, acknowledged to the sender (MSG_MISS_ACK).
class ReportMiss {
  public:
    explicit ReportMiss(int16_t serial) : serial_(serial) {}
    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld&, CommandResult) const {}

  private:
    int16_t serial_;
};

// The magic eye of a playing seat whose hint gauge has had time to fill
// since the start or its last use, by the client's own fill rule (with the
// seat's faster gauge or without): MSG_MAGIC_EYE to the sender with the
// gauge emptied.
class UseMagicEye {
  public:
    // How long the seat's gauge takes to fill from the start of the match or
    // from its last use.
    static std::chrono::milliseconds fillTime(const MatchSeat& seat);

    explicit UseMagicEye(int16_t serial) : serial_(serial) {}
    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld& world, CommandResult result) const;

  private:
    int16_t serial_;
};

// A playing seat's leave after the match (1) or its cancel (0), echoed to the
// room; the client leaves by itself when the match ends.
class ReserveLeave {
  public:
    ReserveLeave(int16_t serial, int32_t reserve) : serial_(serial), reserve_(reserve) {}
    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld&, CommandResult) const {}

  private:
    int16_t serial_;
    int32_t reserve_;
};

// A seat ends its play (MSG_PLAYER_FINISHED): a seat still playing stops
// and keeps its finds; the match ends when nobody plays any more. A seat
// that has already finished is ignored.
class FinishPlay {
  public:
    explicit FinishPlay(int16_t serial) : serial_(serial) {}
    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld&, CommandResult) const {}

  private:
    int16_t serial_;
};

}  // namespace zembla
