// Messages of the lobby: user list, profiles, chat, whispers, moderation answers.
#pragma once

#include <cstdint>

#include "protocol/LoginMessages.h"
#include "protocol/MessageDef.h"
#include "protocol/RoomRecords.h"
#include "protocol/UserInfo.h"
#include "protocol/WireBytes.h"
#include "protocol/WireText.h"

namespace zembla {

// The bad-user report carries the chat log kept for reports, at most its last 4000 bytes.
inline constexpr size_t kReportLogMax = 4000;

struct MsgUserListRequest : MessageDef<136, "MSG_USER_LIST_REQUEST", Direction::ToServer> {
    template <class V>
    void fields(V&) {}
};

struct MsgRoomListRequest : MessageDef<139, "MSG_ROOM_LIST_REQUEST", Direction::ToServer> {
    template <class V>
    void fields(V&) {}
};

// An empty user id means nothing to show.
struct MsgProfile : MessageDef<113, "MSG_PROFILE", Direction::ToClient> {
    UserInfo user;
    template <class V>
    void fields(V& v) {
        v.record("user", user);
    }
};

struct MsgMyRecord : MessageDef<114, "MSG_MY_RECORD", Direction::ToClient> {
    int32_t counter4 = 0;
    int32_t wins = 0;
    int32_t losses = 0;
    int32_t points = 0;
    template <class V>
    void fields(V& v) {
        v.i32("counter4", counter4);
        v.i32("wins", wins);
        v.i32("losses", losses);
        v.i32("points", points);
    }
};

struct MsgUserList : MessageDef<115, "MSG_USER_LIST", Direction::ToClient> {
    RecordList<UserListEntry> users;
    template <class V>
    void fields(V& v) {
        v.template count<int32_t>("count", users);
        v.items("users", users);
    }
};

// The three user-list changes share one body: a UserListEntry.
template <int16_t Signal, MessageName Name>
struct MsgUserEntryChange : MessageDef<Signal, Name, Direction::ToClient> {
    UserListEntry user;
    template <class V>
    void fields(V& v) {
        v.record("user", user);
    }
};
using MsgUserEnter = MsgUserEntryChange<116, "MSG_USER_ENTER">;
using MsgUserLeave = MsgUserEntryChange<117, "MSG_USER_LEAVE">;    // serial and id name him
using MsgUserUpdate = MsgUserEntryChange<118, "MSG_USER_UPDATE">;  // serial names the entry

struct MsgCharacterChanged : MessageDef<119, "MSG_CHARACTER_CHANGED", Direction::ToClient> {
    int32_t character = 0;  // 0..72; other values ignored
    template <class V>
    void fields(V& v) {
        v.i32("character", character);
    }
};

struct MsgProfileRequest : MessageDef<140, "MSG_PROFILE_REQUEST", Direction::ToServer> {
    int32_t serial = 0;
    RawId<20> userId;
    template <class V>
    void fields(V& v) {
        v.i32("serial", serial);
        v.raw("userId", userId);
    }
};

struct MsgChat : MessageDef<160, "MSG_CHAT", Direction::Both> {
    RawId<20> senderId;
    CountedText<kLineTextMax> text;
    template <class V>
    void fields(V& v) {
        v.raw("senderId", senderId);
        v.template counted<int16_t>("text", text);
    }
};

struct MsgWhisper : MessageDef<161, "MSG_WHISPER", Direction::Both> {
    RawId<20> senderId;
    RawText<24> senderNickname;
    int32_t receiverSerial = -1;   // -1 when the sender's lobby list does not hold the receiver
    RawText<24> receiverNickname;  // as typed
    CountedText<kLineTextMax> text;
    template <class V>
    void fields(V& v) {
        v.raw("senderId", senderId);
        v.raw("senderNickname", senderNickname);
        v.i32("receiverSerial", receiverSerial);
        v.raw("receiverNickname", receiverNickname);
        v.template counted<int16_t>("text", text);
    }
};

// The one-value requests of the lobby and the room.
template <int16_t Signal, MessageName Name>
struct MsgFlag : MessageDef<Signal, Name, Direction::ToServer> {
    int32_t value = 0;
    template <class V>
    void fields(V& v) {
        v.i32("value", value);
    }
};
using MsgWhisperRefusalMode = MsgFlag<153, "MSG_WHISPER_REFUSAL_MODE">;  // 1 refuse, 0 accept
using MsgBanishVoteAnswer = MsgFlag<152, "MSG_BANISH_VOTE_ANSWER">;      // 1 agree, 0 disagree
using MsgInviteWindow = MsgFlag<147, "MSG_INVITE_WINDOW">;               // 1 opens, 0 closes

struct MsgBadUserReport : MessageDef<132, "MSG_BAD_USER_REPORT", Direction::ToServer> {
    int32_t notify = 0;  // 1: tell the other users about the report
    int32_t room = 0;    // 0 from the lobby
    int32_t serial = 0;
    RawId<20> userId;
    RawId<20> reportedId;
    RawText<24> reportedNickname;
    Text<64> reason;                    // at most 60 characters
    CountedText<kLineTextMax> players;  // "nickname(id),nickname(id)" from a game room
    CountedText<kReportLogMax> chatLog;
    template <class V>
    void fields(V& v) {
        v.i32("notify", notify);
        v.i32("room", room);
        v.i32("serial", serial);
        v.raw("userId", userId);
        v.raw("reportedId", reportedId);
        v.raw("reportedNickname", reportedNickname);
        v.text("reason", reason);
        v.template counted<int32_t>("players", players);
        v.template counted<int32_t>("chatLog", chatLog);
    }
};

}  // namespace zembla
