// The banish votes under way: at most one a room. A vote names its room, the
// proposer, the target and the players asked (everyone seated at its start
// but those two). It is decided by the rule in docs/server.md (Banish
// votes): the proposer counts as agreeing, each player asked has one answer,
// and an answer still missing when the time is up counts as agreement, as the
// client's own dialog agrees for a user who lets its 15 seconds run out. The
// server's own players (bots and residents) answer through the same command
// after a short wait drawn from the seeded random source.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameWorld.h"

namespace zembla {

class BanishVotes {
  public:
    // The client agrees for its user after 15 s; the server waits this long
    // so an answer on its way is not overtaken.
    static constexpr std::chrono::seconds kAnswerTime{20};
    // Fewer players than this in the room: no vote.
    static constexpr int kMinPlayers = 4;

    enum Answer : int8_t { kNone = -1, kDisagree = 0, kAgree = 1 };

    struct Voter {
        int16_t serial = 0;
        Answer answer = kNone;
        bool serverOwn = false;  // answers by himself at answerAt
        SteadyTime answerAt{};
    };

    struct Vote {
        RoomId room = 0;
        int16_t proposer = 0;
        int16_t target = 0;
        std::string targetId;  // CP949, as the room's kick takes it
        SteadyTime deadline{};
        std::vector<Voter> voters;
    };

    Vote* find(RoomId room);
    const Vote* find(RoomId room) const;
    Vote& start(Vote vote);
    size_t size() const { return votes_.size(); }
    const std::vector<Vote>& all() const { return votes_; }

    // Records the voter's answer and decides the vote when the answers
    // already settle it.
    void answer(GameWorld& world, RoomId room, int16_t serial, bool agree);
    // A player has left the room (its seat is empty already). A vote goes on
    // only among those still seated: it ends when its proposer or its target
    // leaves or the room falls below kMinPlayers; a voter who leaves has no
    // say any more, so the others' answers may decide it at once.
    void playerLeft(GameWorld& world, RoomId room, int16_t serial);
    // Lets the server's own voters answer, ends the votes whose time is up
    // and drops those whose room closed or whose target left; call it on
    // every turn of the server's loop.
    void tick(GameWorld& world);

  private:
    // Decides the vote when it is settled (at the deadline it always is):
    // kicks the target on a majority, tells the room either way; true when
    // the vote is over.
    bool decide(GameWorld& world, Vote& vote, bool timeUp);
    void end(RoomId room);

    std::vector<Vote> votes_;
};

}  // namespace zembla
