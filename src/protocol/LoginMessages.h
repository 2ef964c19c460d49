// Messages of connecting, logging in, choosing a channel, searching a user and
// server announcements. Signals 2000 to 2502 travel on the master-server
// connection, all others on the game-server connection.
#pragma once

#include <cstdint>

#include "protocol/LoginRecords.h"
#include "protocol/MessageDef.h"
#include "protocol/UserInfo.h"
#include "protocol/WireBytes.h"
#include "protocol/WireText.h"

namespace zembla {

// Longest counted text a receiver keeps for chat, whisper, notice and
// invitation lines (a 256-byte buffer with its terminator).
inline constexpr size_t kLineTextMax = 255;
// Longest counted text kept for texts shown whole in a dialog (refusals,
// news, events, item offers).
inline constexpr size_t kDialogTextMax = 4095;

inline constexpr int32_t kProtocolVersion = 182;

// ---- master server ----

struct MsgMasterHello : MessageDef<2000, "MSG_MASTER_HELLO", Direction::ToClient> {
    int32_t version = 0;
    template <class V>
    void fields(V& v) {
        v.i32("version", version);
    }
};

struct MsgMasterLogin : MessageDef<2500, "MSG_MASTER_LOGIN", Direction::ToServer> {
    int32_t group = -1;  // from SpareParam; -1 when absent
    template <class V>
    void fields(V& v) {
        v.i32("group", group);
    }
};

// The two refusals of a log-in: a reason code (not interpreted) and a text shown whole.
template <int16_t Signal, MessageName Name>
struct MsgRefusal : MessageDef<Signal, Name, Direction::ToClient> {
    int32_t reason = 0;
    CountedText<kDialogTextMax> text;
    template <class V>
    void fields(V& v) {
        v.i32("reason", reason);
        v.template counted<int32_t>("text", text);
    }
};

using MsgMasterRefuse = MsgRefusal<2501, "MSG_MASTER_REFUSE">;

struct MsgMasterAssign : MessageDef<2502, "MSG_MASTER_ASSIGN", Direction::ToClient> {
    ServerAssignment assignment;
    template <class V>
    void fields(V& v) {
        v.record("assignment", assignment);
    }
};

// ---- game server: connection and log-in ----

struct MsgHello : MessageDef<10, "MSG_HELLO", Direction::ToClient> {
    int32_t version = 0;  // negative: ignored
    template <class V>
    void fields(V& v) {
        v.i32("version", version);
    }
};

struct MsgRedirect : MessageDef<11, "MSG_REDIRECT", Direction::ToClient> {
    int32_t result = 0;  // 0 = use the address that follows
    Text<16> host;
    int32_t port = 0;
    template <class V>
    void fields(V& v) {
        v.i32("result", result);
        v.text("host", host);
        v.i32("port", port);
    }
};

// LoginInfo, then the three cookies, each exactly as long as LoginInfo says.
struct MsgLogin : MessageDef<12, "MSG_LOGIN", Direction::ToServer> {
    LoginInfo info;
    SecretBytes authCookie;
    SecretBytes dataCookie;
    SecretBytes cpCookie;

    // Sets the cookies and their lengths in the head together.
    void setCookies(SecretBytes auth, SecretBytes data, SecretBytes cp) {
        authCookie = auth;
        dataCookie = data;
        cpCookie = cp;
        info.authCookieLength = auth.size;
        info.dataCookieLength = data.size;
        info.cpCookieLength = cp.size;
    }

    template <class V>
    void fields(V& v) {
        v.record("info", info);
        v.secret("authCookie", authCookie, info.authCookieLength);
        v.secret("dataCookie", dataCookie, info.dataCookieLength);
        v.secret("cpCookie", cpCookie, info.cpCookieLength);
    }
};

struct MsgSiteConfig : MessageDef<13, "MSG_SITE_CONFIG", Direction::ToClient> {
    SiteConfig config;
    template <class V>
    void fields(V& v) {
        v.record("config", config);
    }
};

// 300 bytes: my record, my account number and the channel I start in.
struct MsgLoginOk : MessageDef<100, "MSG_LOGIN_OK", Direction::ToClient> {
    UserInfo me;
    Opaque<16> unused228;
    RawId<16> accountNumber;  // the portal's user number (user_cn)
    int16_t group = 0;
    int16_t channel = 0;
    Opaque<4> unused264;
    Text<32> channelName;
    template <class V>
    void fields(V& v) {
        v.record("me", me);
        v.opaque("unused228", unused228);
        v.raw("accountNumber", accountNumber);
        v.i16("group", group);
        v.i16("channel", channel);
        v.opaque("unused264", unused264);
        v.text("channelName", channelName);
    }
};

using MsgLoginRefused = MsgRefusal<101, "MSG_LOGIN_REFUSED">;

struct MsgLogout : MessageDef<102, "MSG_LOGOUT", Direction::ToServer> {
    int32_t serial = 0;
    RawId<20> userId;
    template <class V>
    void fields(V& v) {
        v.i32("serial", serial);
        v.raw("userId", userId);
    }
};

struct MsgForceQuit : MessageDef<103, "MSG_FORCE_QUIT", Direction::ToClient> {
    template <class V>
    void fields(V&) {}
};

struct MsgKeepalive : MessageDef<104, "MSG_KEEPALIVE", Direction::ToServer> {
    template <class V>
    void fields(V&) {}
};

// ---- channels and user search ----

struct MsgChannelMove : MessageDef<105, "MSG_CHANNEL_MOVE", Direction::ToClient> {
    Text<20> host;
    int32_t port = 0;
    ChannelTicket ticket;
    template <class V>
    void fields(V& v) {
        v.text("host", host);
        v.i32("port", port);
        v.record("ticket", ticket);
    }
};

struct MsgChannelEnter : MessageDef<106, "MSG_CHANNEL_ENTER", Direction::ToServer> {
    ChannelTicket ticket;  // exactly as received
    template <class V>
    void fields(V& v) {
        v.record("ticket", ticket);
    }
};

struct MsgChannelRequest : MessageDef<107, "MSG_CHANNEL_REQUEST", Direction::ToServer> {
    int32_t group = 0;
    int32_t channel = 0;
    template <class V>
    void fields(V& v) {
        v.i32("group", group);
        v.i32("channel", channel);
    }
};

// 44 bytes. result >= 0 entered; -1 full; -2 bad user data; -3 bad channel;
// -4 grade not allowed; -5 maintenance; -6..-99 other refusal; below -99 ignored.
struct MsgChannelEnterResult : MessageDef<108, "MSG_CHANNEL_ENTER_RESULT", Direction::ToClient> {
    int32_t result = 0;
    int16_t group = 0;
    int16_t channel = 0;
    Opaque<2> unused8;
    Text<34> channelName;
    template <class V>
    void fields(V& v) {
        v.i32("result", result);
        v.i16("group", group);
        v.i16("channel", channel);
        v.opaque("unused8", unused8);
        v.text("channelName", channelName);
    }
};

struct MsgFindUser : MessageDef<109, "MSG_FIND_USER", Direction::ToServer> {
    RawId<24> search;  // the user id typed
    template <class V>
    void fields(V& v) {
        v.raw("search", search);
    }
};

struct MsgFindUserResult : MessageDef<110, "MSG_FIND_USER_RESULT", Direction::ToClient> {
    UserLocation location;
    template <class V>
    void fields(V& v) {
        v.record("location", location);
    }
};

struct MsgChannelListRequest : MessageDef<134, "MSG_CHANNEL_LIST_REQUEST", Direction::ToServer> {
    template <class V>
    void fields(V&) {}
};

struct MsgChannelList : MessageDef<135, "MSG_CHANNEL_LIST", Direction::ToClient> {
    RecordList<ChannelGroup> groups;
    RecordList<ChannelEntry> channels;
    template <class V>
    void fields(V& v) {
        v.template count<int32_t>("groupCount", groups);
        v.template count<int32_t>("channelCount", channels);
        v.items("groups", groups);
        v.items("channels", channels);
    }
};

// ---- server announcements and events ----

struct MsgNotice : MessageDef<159, "MSG_NOTICE", Direction::ToClient> {
    int32_t kind = 0;  // 0, 2 chat line; 1, 3 message box; 10 notice dialog
    CountedText<kLineTextMax> text;
    int32_t colourFlag = 0;  // non-zero: use the colour
    int32_t colour = 0;      // a Windows RGB value
    template <class V>
    void fields(V& v) {
        v.i32("kind", kind);
        v.template counted<int16_t>("text", text);
        v.i32("colourFlag", colourFlag);
        v.i32("colour", colour);
    }
};

struct MsgWhatsNew : MessageDef<162, "MSG_WHATS_NEW", Direction::ToClient> {
    CountedText<kDialogTextMax> text;
    template <class V>
    void fields(V& v) {
        v.template counted<int16_t>("text", text);
    }
};

struct MsgEvent : MessageDef<167, "MSG_EVENT", Direction::ToClient> {
    int16_t kind = 0;
    CountedText<kDialogTextMax> text;
    int32_t colour = 0;
    Opaque<16> unusedA;
    Opaque<8> unusedB;
    template <class V>
    void fields(V& v) {
        v.i16("kind", kind);
        v.template counted<int32_t>("text", text);
        v.i32("colour", colour);
        v.opaque("unusedA", unusedA);
        v.opaque("unusedB", unusedB);
    }
};

struct MsgEventReset : MessageDef<168, "MSG_EVENT_RESET", Direction::ToClient> {
    template <class V>
    void fields(V&) {}
};

struct MsgEventPoints : MessageDef<169, "MSG_EVENT_POINTS", Direction::ToClient> {
    int32_t counterA = 0;
    template <class V>
    void fields(V& v) {
        v.i32("counterA", counterA);
    }
};

struct MsgEventPointGained : MessageDef<170, "MSG_EVENT_POINT_GAINED", Direction::ToClient> {
    int32_t counterA = 0;
    int32_t counterB = 0;
    int32_t counterC = 0;
    template <class V>
    void fields(V& v) {
        v.i32("counterA", counterA);
        v.i32("counterB", counterB);
        v.i32("counterC", counterC);
    }
};

struct MsgEventState : MessageDef<171, "MSG_EVENT_STATE", Direction::ToClient> {
    int32_t marker = 0;  // non-zero draws the event mark
    template <class V>
    void fields(V& v) {
        v.i32("marker", marker);
    }
};

}  // namespace zembla
