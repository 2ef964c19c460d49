// Invitations into a room: a player invites a user waiting in the lobby of
// his channel, and the invitee's refusal goes back to him. Each is checked,
// then applied (core/Command.h). The inviter is always the one his
// connection carries: the record in the request is replaced by the server's,
// and the room's options are the room's own. An accepted invitation needs
// nothing here: the invitee's client joins through MSG_ROOM_JOIN.
#pragma once

#include <cstdint>

#include "core/Command.h"
#include "core/GameWorld.h"
#include "protocol/MessageCatalogue.h"

namespace zembla {

enum InviteRefusal : int32_t {
    kInviteNotInRoom = 1,   // silent: the sender sits in no room
    kInviteNoSuchRoom = 2,  // the request names another room than the sender's
    kInviteRoomFull = 3,    // no free seat left
    kInviteNotOnline = 4,   // no such invitee on line
    kInviteNotInLobby = 5,  // he is in a room, in another channel or between two
    kInviteSelf = 6,        // silent
    kInviteNotInvited = 7,  // a refusal of an invitation nobody sent: dropped
    kInviteNoRefuser = 8,   // silent: the refusing user is gone
};

// MSG_INVITE relayed to the invitee: the room's number and options, the
// password the inviter gave, the inviter's own record and his text
// (filtered). The invitee remembers the invitation so that his refusal can go
// back. A refusal reaches the inviter as MSG_INVITE_REFUSED with a text.
class SendInvitation {
  public:
    SendInvitation(int16_t serial, const MsgInvite& request) : serial_(serial), request_(request) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld& world, CommandResult result) const;

    // The invitee the request names: the user of its serial when he has its
    // id, else the user with its id.
    static const OnlineUser* inviteeOf(const GameWorld& world, const MsgInvite& request);

  private:
    int16_t serial_;
    MsgInvite request_;
};

// The invitee's MSG_INVITE_REFUSED, relayed to the user who invited him with
// the refuser's own id and the text (filtered; empty lets the inviter's
// client write its own sentence). Only a user with an unanswered invitation
// of that inviter may send it, once an invitation.
class RefuseInvitation {
  public:
    RefuseInvitation(int16_t serial, const MsgInviteRefused& request) : serial_(serial), request_(request) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld& world, CommandResult result) const;

  private:
    int16_t serial_;
    MsgInviteRefused request_;
};

}  // namespace zembla
