// Records of connecting, logging in and choosing a channel.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "protocol/SystemTime.h"
#include "protocol/WireBytes.h"
#include "protocol/WireText.h"

namespace zembla {

#pragma pack(push, 1)

// The game server a master server assigns. Values A to E go back unchanged in LoginInfo.
struct ServerAssignment {
    RawText<20> host;  // dotted address text
    int32_t port = 0;
    int32_t a = 0;
    int16_t b = 0;
    int16_t c = 0;
    int16_t d = 0;
    int16_t e = 0;

    template <class V>
    void describe(V& v) const {
        v.raw("host", host);
        v.i32("port", port);
        v.i32("a", a);
        v.i16("b", b);
        v.i16("c", c);
        v.i16("d", d);
        v.i16("e", e);
    }
};
static_assert(sizeof(ServerAssignment) == 36);
static_assert(offsetof(ServerAssignment, a) == 24);

// Head of MSG_LOGIN; the three cookies follow it, each exactly as long as said here.
struct LoginInfo {
    Opaque<32> reserved;
    RawText<20> localAddress;  // the connected socket's own address
    RawText<20> hostAddress;   // first address of this computer's host name
    int32_t localPortPlus20000 = 0;
    int32_t authCookieLength = 0;
    int32_t dataCookieLength = 0;
    int32_t cpCookieLength = 0;
    int32_t siteCode = 0;  // from SpareParam; -1 when absent
    int32_t a = 0;         // assignment values A to E, as stored
    int16_t b = 0;
    int16_t c = 0;
    int16_t d = 0;
    int16_t e = 0;
    Opaque<32> machineId;  // not NUL-terminated when 32 bytes long

    void setAssignment(const ServerAssignment& s) {
        a = s.a;
        b = s.b;
        c = s.c;
        d = s.d;
        e = s.e;
    }
    void setMachineId(std::string_view text) {
        machineId = {};
        std::memcpy(machineId.bytes, text.data(), std::min(text.size(), sizeof(machineId.bytes)));
    }

    template <class V>
    void describe(V& v) const {
        v.opaque("reserved", reserved);
        v.raw("localAddress", localAddress);
        v.raw("hostAddress", hostAddress);
        v.i32("localPortPlus20000", localPortPlus20000);
        v.i32("authCookieLength", authCookieLength);
        v.i32("dataCookieLength", dataCookieLength);
        v.i32("cpCookieLength", cpCookieLength);
        v.i32("siteCode", siteCode);
        v.i32("a", a);
        v.i16("b", b);
        v.i16("c", c);
        v.i16("d", d);
        v.i16("e", e);
        v.opaque("machineId", machineId);
    }
};
static_assert(sizeof(LoginInfo) == 136);
static_assert(offsetof(LoginInfo, localAddress) == 32);
static_assert(offsetof(LoginInfo, localPortPlus20000) == 72);
static_assert(offsetof(LoginInfo, cpCookieLength) == 84);
static_assert(offsetof(LoginInfo, a) == 92);
static_assert(offsetof(LoginInfo, machineId) == 104);

// Handed from MSG_CHANNEL_MOVE to MSG_CHANNEL_ENTER unchanged. The client reads
// only the i16 at offset 20: its serial on the new server.
struct ChannelTicket {
    Opaque<20> head;
    int16_t serial = 0;
    Opaque<6> tail;

    template <class V>
    void describe(V& v) const {
        v.opaque("head", head);
        v.i16("serial", serial);
        v.opaque("tail", tail);
    }
};
static_assert(sizeof(ChannelTicket) == 28);
static_assert(offsetof(ChannelTicket, serial) == 20);

// One group of channels (a server) in MSG_CHANNEL_LIST.
struct ChannelGroup {
    int16_t groupId = 0;
    int16_t unused2 = 0;
    RawText<24> name;

    template <class V>
    void describe(V& v) const {
        v.i16("groupId", groupId);
        v.i16("unused2", unused2);
        v.raw("name", name);
    }
};
static_assert(sizeof(ChannelGroup) == 28);

// One channel in MSG_CHANNEL_LIST; bytes 4 to 11 go whole to the channel
// list, which draws the users (i16 at 4), the capacity (i16 at 6) and the
// closed mark (u8 at 8, non-zero closed).
struct ChannelEntry {
    int16_t groupId = 0;
    int16_t channel = 0;
    Opaque<8> data;

    int16_t users() const { return i16At(0); }
    int16_t capacity() const { return i16At(2); }
    bool closed() const { return data.bytes[4] != 0; }
    void setLoad(int16_t users, int16_t capacity, bool closed) {
        putI16(0, users);
        putI16(2, capacity);
        data.bytes[4] = closed ? 1 : 0;
    }
    int16_t i16At(int at) const { return static_cast<int16_t>(data.bytes[at] | data.bytes[at + 1] << 8); }
    void putI16(int at, int16_t v) {
        data.bytes[at] = static_cast<uint8_t>(v & 0xFF);
        data.bytes[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    }

    template <class V>
    void describe(V& v) const {
        v.i16("groupId", groupId);
        v.i16("channel", channel);
        v.opaque("data", data);
    }
};
static_assert(sizeof(ChannelEntry) == 12);

// Answer of a user search.
struct UserLocation {
    RawId<20> userId;  // empty when the user was not found
    RawText<24> nickname;
    Opaque<2> unused44;
    int16_t channelState = 0;  // negative while the user has no channel yet
    RawText<32> channelName;
    int16_t place = 0;  // 0 none, 1 lobby, 2 shop, 3 game room
    int16_t room = 0;   // when place is 2 or 3

    template <class V>
    void describe(V& v) const {
        v.raw("userId", userId);
        v.raw("nickname", nickname);
        v.opaque("unused44", unused44);
        v.i16("channelState", channelState);
        v.raw("channelName", channelName);
        v.i16("place", place);
        v.i16("room", room);
    }
};
static_assert(sizeof(UserLocation) == 84);
static_assert(offsetof(UserLocation, channelState) == 46);
static_assert(offsetof(UserLocation, place) == 80);

// Body of MSG_SITE_CONFIG: the game code, the server's time and the web addresses.
struct SiteConfig {
    int32_t gameCode = 0;
    SystemTime serverTime;
    RawText<128> channelPage;
    RawText<128> unusedAddress;
    RawText<128> roomBanner;
    RawText<128> profileBase;
    RawText<128> startPageBase;
    RawText<128> shopBase;      // first shop tab
    RawText<128> shopTab2Base;  // second shop tab
    RawText<128> cashCharge;    // third shop tab

    template <class V>
    void describe(V& v) const {
        v.i32("gameCode", gameCode);
        v.record("serverTime", serverTime);
        v.raw("channelPage", channelPage);
        v.raw("unusedAddress", unusedAddress);
        v.raw("roomBanner", roomBanner);
        v.raw("profileBase", profileBase);
        v.raw("startPageBase", startPageBase);
        v.raw("shopBase", shopBase);
        v.raw("shopTab2Base", shopTab2Base);
        v.raw("cashCharge", cashCharge);
    }
};
static_assert(sizeof(SiteConfig) == 1044);
static_assert(offsetof(SiteConfig, channelPage) == 20);
static_assert(offsetof(SiteConfig, startPageBase) == 532);
static_assert(offsetof(SiteConfig, shopBase) == 660);
static_assert(offsetof(SiteConfig, cashCharge) == 916);

#pragma pack(pop)

}  // namespace zembla
