// Messages of rooms (list, create, join, leave, room master), invitations and
// banish votes.
#pragma once

#include <cstdint>

#include "protocol/LoginMessages.h"
#include "protocol/MessageDef.h"
#include "protocol/RoomRecords.h"
#include "protocol/UserInfo.h"
#include "protocol/WireBytes.h"
#include "protocol/WireText.h"

namespace zembla {

struct MsgRoomList : MessageDef<122, "MSG_ROOM_LIST", Direction::ToClient> {
    RecordList<RoomInfo> rooms;
    template <class V>
    void fields(V& v) {
        v.template count<int32_t>("count", rooms);
        v.items("rooms", rooms);
    }
};

// The messages whose whole body is one RoomInfo.
template <int16_t Signal, MessageName Name, Direction Dir>
struct MsgRoomInfoBody : MessageDef<Signal, Name, Dir> {
    RoomInfo room;
    template <class V>
    void fields(V& v) {
        v.record("room", room);
    }
};
using MsgRoomAdd = MsgRoomInfoBody<125, "MSG_ROOM_ADD", Direction::ToClient>;
using MsgRoomCreated = MsgRoomInfoBody<121, "MSG_ROOM_CREATED", Direction::ToClient>;

struct MsgRoomRemove : MessageDef<126, "MSG_ROOM_REMOVE", Direction::ToClient> {
    int32_t room = 0;
    Opaque<60> rest;
    template <class V>
    void fields(V& v) {
        v.i32("room", room);
        v.opaque("rest", rest);
    }
};

// 64 bytes.
struct MsgRoomUpdate : MessageDef<127, "MSG_ROOM_UPDATE", Direction::ToClient> {
    int32_t room = 0;
    int32_t masterSerial = 0;
    RawId<20> masterId;
    RawText<24> masterNickname;  // not used
    int16_t players = 0;
    int16_t maxPlayers = 0;
    uint8_t playing = 0;
    uint8_t itemMode = 0;
    uint8_t gameMode = 0;
    uint8_t unused59 = 0;
    uint8_t pictures = 0;
    Opaque<3> unused61;
    template <class V>
    void fields(V& v) {
        v.i32("room", room);
        v.i32("masterSerial", masterSerial);
        v.raw("masterId", masterId);
        v.raw("masterNickname", masterNickname);
        v.i16("players", players);
        v.i16("maxPlayers", maxPlayers);
        v.u8("playing", playing);
        v.u8("itemMode", itemMode);
        v.u8("gameMode", gameMode);
        v.u8("unused59", unused59);
        v.u8("pictures", pictures);
        v.opaque("unused61", unused61);
    }
};

struct MsgRoomInfoRequest : MessageDef<137, "MSG_ROOM_INFO_REQUEST", Direction::ToServer> {
    int32_t room = 0;
    template <class V>
    void fields(V& v) {
        v.i32("room", room);
    }
};

// 1480 bytes; a non-zero result is ignored.
struct MsgRoomMembers : MessageDef<123, "MSG_ROOM_MEMBERS", Direction::ToClient> {
    int32_t result = 0;  // 0 = found
    RoomInfo room;
    UserInfo users[kSeats];
    template <class V>
    void fields(V& v) {
        v.i32("result", result);
        v.record("room", room);
        v.record("users", users);
    }
};

struct MsgRoomCreate : MessageDef<142, "MSG_ROOM_CREATE", Direction::ToServer> {
    RoomInfo room;
    int32_t zero = 0;
    template <class V>
    void fields(V& v) {
        v.record("room", room);
        v.i32("zero", zero);
    }
};

// The refusals that carry only a reason code.
template <int16_t Signal, MessageName Name>
struct MsgReason : MessageDef<Signal, Name, Direction::ToClient> {
    int32_t reason = 0;
    template <class V>
    void fields(V& v) {
        v.i32("reason", reason);
    }
};
// 0 too many rooms; 999 no message; others: cannot be created.
using MsgRoomCreateFailed = MsgReason<120, "MSG_ROOM_CREATE_FAILED">;
// 1 bad room data; 2 no such room; 3 game running; 4 full; 5 id already in the room;
// 6 wrong password; 7 bad requester; 8 no room master; 16 same computer; 20 banished.
using MsgRoomJoinFailed = MsgReason<145, "MSG_ROOM_JOIN_FAILED">;

struct MsgRoomJoin : MessageDef<143, "MSG_ROOM_JOIN", Direction::ToServer> {
    int32_t room = 0;
    int32_t serial = 0;
    RawId<20> userId;
    Text<5> password;  // empty for open rooms
    template <class V>
    void fields(V& v) {
        v.i32("room", room);
        v.i32("serial", serial);
        v.raw("userId", userId);
        v.text("password", password);
    }
};

struct MsgRoomJoined : MessageDef<144, "MSG_ROOM_JOINED", Direction::ToClient> {
    RoomState state;
    template <class V>
    void fields(V& v) {
        v.record("state", state);
    }
};

struct MsgPlayerEnter : MessageDef<146, "MSG_PLAYER_ENTER", Direction::ToClient> {
    int32_t unused0 = 0;
    UserInfo user;
    template <class V>
    void fields(V& v) {
        v.i32("unused0", unused0);
        v.record("user", user);
    }
};

// The messages that name a room, a seat and a user id: i32, i32, char[20].
// In the requests the two numbers are the room and my seat (or serial); in the
// server's notices they are not interpreted.
template <int16_t Signal, MessageName Name, Direction Dir>
struct MsgSeatId : MessageDef<Signal, Name, Dir> {
    int32_t room = 0;
    int32_t seat = 0;
    RawId<20> userId;
    template <class V>
    void fields(V& v) {
        v.i32("room", room);
        v.i32("seat", seat);
        v.raw("userId", userId);
    }
};
// The second number is my serial here.
using MsgRoomLeave = MsgSeatId<148, "MSG_ROOM_LEAVE", Direction::ToServer>;
using MsgPlayerLeave = MsgSeatId<128, "MSG_PLAYER_LEAVE", Direction::ToClient>;
// The second number is the new master's serial.
using MsgRoomMaster = MsgSeatId<130, "MSG_ROOM_MASTER", Direction::ToClient>;

struct MsgRoomClosed : MessageDef<129, "MSG_ROOM_CLOSED", Direction::ToClient> {
    template <class V>
    void fields(V&) {}
};

struct MsgKicked : MessageDef<131, "MSG_KICKED", Direction::ToClient> {
    template <class V>
    void fields(V&) {}
};

struct MsgForceBanish : MessageDef<154, "MSG_FORCE_BANISH", Direction::ToServer> {
    RawId<20> userId;
    template <class V>
    void fields(V& v) {
        v.raw("userId", userId);
    }
};

// ---- invitations and banish votes ----

struct MsgInvite : MessageDef<149, "MSG_INVITE", Direction::Both> {
    int32_t inviteeSerial = 0;
    RawId<20> inviteeId;
    int32_t room = 0;
    RawText<5> password;
    int32_t pictures = 0;
    int32_t itemMode = 0;
    int32_t gameMode = 0;
    int32_t timeLimit = 0;
    UserInfo inviter;
    CountedText<kLineTextMax> text;  // under 256 bytes
    template <class V>
    void fields(V& v) {
        v.i32("inviteeSerial", inviteeSerial);
        v.raw("inviteeId", inviteeId);
        v.i32("room", room);
        v.raw("password", password);
        v.i32("pictures", pictures);
        v.i32("itemMode", itemMode);
        v.i32("gameMode", gameMode);
        v.i32("timeLimit", timeLimit);
        v.record("inviter", inviter);
        v.template counted<int32_t>("text", text);
    }
};

struct MsgInviteRefused : MessageDef<150, "MSG_INVITE_REFUSED", Direction::Both> {
    int32_t inviterSerial = 0;
    RawId<20> inviterId;
    RawId<20> refuserId;
    CountedText<kLineTextMax> text;  // empty: the inviter shows his own sentence
    template <class V>
    void fields(V& v) {
        v.i32("inviterSerial", inviterSerial);
        v.raw("inviterId", inviterId);
        v.raw("refuserId", refuserId);
        v.template counted<int32_t>("text", text);
    }
};

// 88 bytes.
struct MsgBanishVote : MessageDef<151, "MSG_BANISH_VOTE", Direction::Both> {
    int16_t room = 0;
    Opaque<2> zero;
    RawId<22> proposerId;
    RawId<20> targetId;
    Text<42> reason;  // at most 40 characters
    template <class V>
    void fields(V& v) {
        v.i16("room", room);
        v.opaque("zero", zero);
        v.raw("proposerId", proposerId);
        v.raw("targetId", targetId);
        v.text("reason", reason);
    }
};

}  // namespace zembla
