// The room commands of a user in a channel: create, join, leave and the
// members of a room. Each is checked, then applied (core/Command.h); the
// refusal reasons are the codes of MSG_ROOM_CREATE_FAILED, MSG_ROOM_JOIN_FAILED
// and MSG_ROOM_MEMBERS. The user is always the one the connection carries:
// what a request claims about its sender is checked, never taken.
#pragma once

#include <cstdint>

#include "core/Command.h"
#include "core/GameWorld.h"
#include "protocol/MessageCatalogue.h"

namespace zembla {

// Whether room options are ones the game offers: 6, 8 or 10 pictures, items
// and mode 0 or 1, time 0 to 3, layout 0 to 2.
bool roomOptionsOffered(int32_t pictures, int32_t itemMode, int32_t gameMode, int32_t timeLimit,
                        int32_t layout);
// MSG_ROOM_UPDATE of the room to its channel.
void announceRoomUpdate(GameWorld& world, const Room& room);

enum RoomCreateRefusal : int32_t {
    kCreateTooManyRooms = 0,  // all 79 numbers of the channel are taken
    kCreateRefused = 1,       // not in a lobby, or a room the game does not offer
    // A super room without the super-room item: the refusal the clients show
    // no box for, followed by MSG_ITEM_REQUIRED for the item.
    kCreateNeedsSuperRoomItem = 999,
};

enum RoomJoinRefusal : int32_t {
    kJoinNoSuchRoom = 2,
    kJoinPlaying = 3,
    kJoinFull = 4,
    kJoinAlreadyInRoom = 5,
    kJoinWrongPassword = 6,
    kJoinBadRequester = 7,  // the serial or user id of the request is not the sender's
    kJoinBanished = 20,     // the operator kicked this user out of the room before
};

// Opens a room with the sender as master in seat 0 and draws its picture
// catalogue (none when the server has no pictures to serve). A super room
// needs the super-room item (core/shop/SuperRoomRight.h). The creator gets
// MSG_ROOM_CREATED and the MSG_PICTURE_CATALOGUE, the
// rest of the channel MSG_ROOM_ADD, and the channel his new place.
class CreateRoom {
  public:
    CreateRoom(int16_t serial, const RoomInfo& request) : serial_(serial), request_(request) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld& world, CommandResult result) const;
    RoomId created() const { return created_; }

    // The sizes, picture counts and options the game offers; a secret room
    // needs a password.
    static bool offered(const RoomInfo& room);

  private:
    int16_t serial_;
    RoomInfo request_;
    RoomId created_ = 0;
};

// Seats the sender in the first free seat of a room of his channel. He gets
// MSG_ROOM_JOINED (with every seat's team and picture count) and the room's
// MSG_PICTURE_CATALOGUE when it has one, the room's players MSG_PLAYER_ENTER, the channel
// MSG_ROOM_UPDATE and his new place. A user the operator kicked out of the
// room may not come back.
class JoinRoom {
  public:
    JoinRoom(int16_t serial, const MsgRoomJoin& request) : serial_(serial), request_(request) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld& world, CommandResult result) const;

  private:
    int16_t serial_;
    MsgRoomJoin request_;
};

// Takes the sender out of his room (whatever room a request names): the
// others get MSG_PLAYER_LEAVE and, when he was master, MSG_ROOM_MASTER for
// the player in the next occupied seat after his (wrapping round); the channel gets MSG_ROOM_UPDATE, or
// MSG_ROOM_REMOVE when the room is left empty and closes. During a match he
// is out of it (MatchTable::seatLeaving) and the others play on. Refused
// without a message when he is in no room.
class LeaveRoom {
  public:
    static constexpr int32_t kNotInRoom = 1;

    explicit LeaveRoom(int16_t serial) : serial_(serial) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld&, CommandResult) const {}

  private:
    int16_t serial_;
};

// MSG_ROOM_MEMBERS for a room of the sender's channel: the room and the
// users in its seats, or result 1 when there is no such room.
class ShowRoom {
  public:
    static constexpr int32_t kNoSuchRoom = 1;

    ShowRoom(int16_t serial, int32_t number) : serial_(serial), number_(number) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld& world, CommandResult result) const;

  private:
    int16_t serial_;
    int32_t number_;
};

}  // namespace zembla
