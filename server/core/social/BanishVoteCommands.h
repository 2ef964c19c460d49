// Taking a player out of a room by the others' will: a banish vote proposed
// by a player, the answers of those asked, and the force banish of a super
// room's master. Each is checked, then applied (core/Command.h). The wire has
// no refusal for these: a refused proposal gets the proposer a server line
// saying why, a refused answer or force banish is dropped with a log line.
// Whoever sends is the one his connection carries; the ids in a request are
// checked against the room, never taken.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Command.h"
#include "core/GameWorld.h"
#include "protocol/MessageCatalogue.h"

namespace zembla {

enum BanishRefusal : int32_t {
    kBanishNotInRoom = 1,    // the sender sits in no room
    kBanishWrongRoom = 2,    // the request names another room than the sender's
    kBanishTooFew = 3,       // fewer than BanishVotes::kMinPlayers in the room
    kBanishNoTarget = 4,     // the target is not another player of the room
    kBanishVoteRunning = 5,  // the room has a vote under way
    kBanishNotAsked = 6,     // an answer from someone not asked, or a second answer
    kBanishNoVotes = 9,      // the world keeps no votes
};

// Starts a vote on another player of the sender's room of four or more. The
// whole room gets MSG_BANISH_VOTE with the server's own ids of the proposer
// and the target and the reason (filtered): the clients ask every player but
// those two, and tell everyone of the vote. The answers are counted by
// BanishVotes.
class ProposeBanish {
  public:
    ProposeBanish(int16_t serial, const MsgBanishVote& request) : serial_(serial), request_(request) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld& world, CommandResult result) const;

  private:
    int16_t serial_;
    MsgBanishVote request_;
};

// One answer (1 agree, 0 disagree; any other value counts as agreement, as
// the client only ever sends 1 or 0) of a player asked in the vote of his room.
class AnswerBanishVote {
  public:
    AnswerBanishVote(int16_t serial, int32_t value) : serial_(serial), value_(value) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld& world, CommandResult result) const;

  private:
    int16_t serial_;
    int32_t value_;
};

}  // namespace zembla
