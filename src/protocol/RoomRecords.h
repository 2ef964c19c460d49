// Records of rooms and lobby users: RoomInfo, UserListEntry, SeatState and the
// two big bodies built from them, RoomState and GameStart.
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/GameRecords.h"
#include "protocol/UserInfo.h"
#include "protocol/WireBytes.h"
#include "protocol/WireText.h"

namespace zembla {

#pragma pack(push, 1)

// One room (108 bytes).
struct RoomInfo {
    int32_t room = 0;   // 0 in a creation request
    RawText<32> title;  // at most 30 bytes are sent
    int32_t masterSerial = 0;
    RawId<20> masterId;
    RawText<24> masterNickname;
    int16_t players = 0;
    int16_t maxPlayers = 0;  // 2, 4 or 6
    uint8_t unused88 = 0;
    uint8_t secret = 0;  // 1 = a password is needed
    uint8_t playing = 0;
    uint8_t itemMode = 0;   // 0 with items, 1 without
    uint8_t gameMode = 0;   // 0 normal, 1 competitive
    uint8_t timeLimit = 0;  // index 0..3: 3, 5, 7, 10 minutes
    uint8_t layout = 0;     // 0 side by side, 1 one above the other, 2 random
    RawText<5> password;    // at most 4 characters
    uint8_t unused100 = 0;
    uint8_t pictures = 0;  // 6, 8 or 10
    uint8_t superRoom = 0;
    Opaque<5> unused103;

    template <class V>
    void describe(V& v) const {
        v.i32("room", room);
        v.raw("title", title);
        v.i32("masterSerial", masterSerial);
        v.raw("masterId", masterId);
        v.raw("masterNickname", masterNickname);
        v.i16("players", players);
        v.i16("maxPlayers", maxPlayers);
        v.u8("unused88", unused88);
        v.u8("secret", secret);
        v.u8("playing", playing);
        v.u8("itemMode", itemMode);
        v.u8("gameMode", gameMode);
        v.u8("timeLimit", timeLimit);
        v.u8("layout", layout);
        v.raw("password", password);
        v.u8("unused100", unused100);
        v.u8("pictures", pictures);
        v.u8("superRoom", superRoom);
        v.opaque("unused103", unused103);
    }
};
static_assert(sizeof(RoomInfo) == 108);
static_assert(offsetof(RoomInfo, masterId) == 40);
static_assert(offsetof(RoomInfo, players) == 84);
static_assert(offsetof(RoomInfo, secret) == 89);
static_assert(offsetof(RoomInfo, password) == 95);
static_assert(offsetof(RoomInfo, pictures) == 101);

// One lobby user (72 bytes).
struct UserListEntry {
    int32_t serial = 0;
    RawId<20> userId;
    RawText<24> nickname;
    int16_t sex = 0;
    Opaque<2> unused50;
    int32_t wins = 0;
    int32_t losses = 0;
    int32_t points = 0;
    int16_t place = 0;  // 1 lobby, 3 game room
    Opaque<2> unused66;
    int32_t room = 0;  // when place is 3

    template <class V>
    void describe(V& v) const {
        v.i32("serial", serial);
        v.raw("userId", userId);
        v.raw("nickname", nickname);
        v.i16("sex", sex);
        v.opaque("unused50", unused50);
        v.i32("wins", wins);
        v.i32("losses", losses);
        v.i32("points", points);
        v.i16("place", place);
        v.opaque("unused66", unused66);
        v.i32("room", room);
    }
};
static_assert(sizeof(UserListEntry) == 72);
static_assert(offsetof(UserListEntry, wins) == 52);
static_assert(offsetof(UserListEntry, place) == 64);
static_assert(offsetof(UserListEntry, room) == 68);

// Per-seat game state (36 bytes).
struct SeatState {
    uint8_t ready = 0;
    uint8_t inGame = 0;
    uint8_t flag3 = 0;
    uint8_t team = 0;  // 0 none, 1 to 3
    Opaque<16> unused4;
    uint8_t items[4] = {};  // item codes, 0 = empty slot
    Opaque<4> unused24;
    int32_t downloaded = 0;  // pictures the seat has downloaded
    uint8_t startFlag = 0;
    Opaque<3> unused33;

    template <class V>
    void describe(V& v) const {
        v.u8("ready", ready);
        v.u8("inGame", inGame);
        v.u8("flag3", flag3);
        v.u8("team", team);
        v.opaque("unused4", unused4);
        v.bytes("items", items, sizeof(items));
        v.opaque("unused24", unused24);
        v.i32("downloaded", downloaded);
        v.u8("startFlag", startFlag);
        v.opaque("unused33", unused33);
    }
};
static_assert(sizeof(SeatState) == 36);
static_assert(offsetof(SeatState, items) == 20);
static_assert(offsetof(SeatState, downloaded) == 28);
static_assert(offsetof(SeatState, startFlag) == 32);

inline constexpr int kSeats = 6;

// Body of MSG_ROOM_JOINED (1692 bytes). An empty user id is a free seat.
struct RoomState {
    RoomInfo room;
    UserInfo users[kSeats];
    SeatState seats[kSeats];

    template <class V>
    void describe(V& v) const {
        v.record("room", room);
        v.records("users", users, kSeats);
        v.records("seats", seats, kSeats);
    }
};
static_assert(sizeof(RoomState) == 1692);
static_assert(offsetof(RoomState, users) == 108);
static_assert(offsetof(RoomState, seats) == 1476);

// Body of MSG_GAME_START (604 bytes).
struct GameStart {
    RawId<20> userIds[kSeats];  // seat order; empty = free seat
    SeatState seats[kSeats];
    int32_t counters[kSeats] = {};  // copied into each seat's fourth account counter
    uint8_t pictureCount = 0;       // 6, 8 or 10
    Opaque<3> unused361;
    PictureEntry pictures[kMaxPictures];

    template <class V>
    void describe(V& v) const {
        v.raws("userIds", userIds, kSeats);
        v.records("seats", seats, kSeats);
        v.array("counters", kSeats, [&](auto& e, int i) { e.i32(nullptr, counters[i]); });
        v.u8("pictureCount", pictureCount);
        v.opaque("unused361", unused361);
        v.records("pictures", pictures, kMaxPictures);
    }
};
static_assert(sizeof(GameStart) == 604);
static_assert(offsetof(GameStart, seats) == 120);
static_assert(offsetof(GameStart, counters) == 336);
static_assert(offsetof(GameStart, pictureCount) == 360);
static_assert(offsetof(GameStart, pictures) == 364);

#pragma pack(pop)

}  // namespace zembla
