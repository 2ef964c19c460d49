// What players do in a room while it waits for a match: the master sets the
// options, each player picks a team, talks in the room chat and reports how
// many of the room's pictures he has; and the operator's kick. Each is
// checked, then applied (core/Command.h). The wire has no refusal for these,
// so a refused request is dropped, except a chat line over the rate limit,
// whose first of a burst gets the sender a server line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Command.h"
#include "core/GameWorld.h"
#include "protocol/MessageCatalogue.h"

namespace zembla {

enum WaitingRoomRefusal : int32_t {
    kWaitNotInRoom = 1,
    kWaitNotMaster = 2,
    kWaitPlaying = 3,
    kWaitOutOfRange = 4,
    kWaitTooFast = 5,
    kWaitEmpty = 6,
};

// The master's new options (pictures 6/8/10, items and mode 0/1, time 0..3,
// layout 0..2) while no match runs: the room gets MSG_ROOM_OPTIONS, the
// channel MSG_ROOM_UPDATE.
class SetRoomOptions {
  public:
    SetRoomOptions(int16_t serial, const MsgRoomOptionsRequest& request)
        : serial_(serial), request_(request) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld&, CommandResult) const {}

  private:
    int16_t serial_;
    MsgRoomOptionsRequest request_;
};

// A player's team (0 none, 1 to 3) while no match runs, echoed to the whole
// room with his seat and id; the client changes a team only on the echo.
class ChooseTeam {
  public:
    ChooseTeam(int16_t serial, int32_t team) : serial_(serial), team_(team) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld&, CommandResult) const {}

  private:
    int16_t serial_;
    int32_t team_;
};

// A room chat line, filtered and relayed to everyone in the room (the sender
// too: the client prints the echo) with the sender's id. Lobby and room lines
// and whispers share one rate limit per user.
class SendRoomChat {
  public:
    SendRoomChat(int16_t serial, std::string_view text) : serial_(serial), text_(text) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld& world, CommandResult result) const;

  private:
    int16_t serial_;
    std::string text_;
};

// How many of the room's pictures a player has (capped at ten), kept for
// those who join later and relayed to the room with his seat, so the master's
// start button can wait for every seat.
class ReportPictures {
  public:
    ReportPictures(int16_t serial, int32_t count) : serial_(serial), count_(count) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld&, CommandResult) const {}

  private:
    int16_t serial_;
    int32_t count_;
};

// The operator takes a user out of his room: he gets MSG_KICKED (his client
// leaves without asking), the room and the channel hear of it as of a leave,
// and he may not join that room again.
class KickPlayer {
  public:
    static constexpr int32_t kNoSuchUser = 1;

    explicit KickPlayer(std::string_view userId) : userId_(userId) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld&, CommandResult) const {}

  private:
    std::string userId_;
};

// The master of a super room takes a player out of it (MSG_FORCE_BANISH):
// as the operator's kick, MSG_KICKED to him, a leave for the others, and no
// coming back to that room. Refused (dropped; the wire has no refusal) when
// the sender sits in no room, the room is no super room, he is not its
// master, or the user named is not another player of his room.
class ForceBanish {
  public:
    static constexpr int32_t kNotInRoom = 1;
    static constexpr int32_t kNotSuperRoom = 2;
    static constexpr int32_t kNotMaster = 3;
    static constexpr int32_t kNotInHisRoom = 4;

    ForceBanish(int16_t serial, std::string_view userId) : serial_(serial), userId_(userId) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld&, CommandResult) const {}

  private:
    int16_t serial_;
    std::string userId_;
};

}  // namespace zembla
