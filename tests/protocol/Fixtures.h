// Records filled with distinctive values, each beside its bytes written out by
// hand, shared by the protocol tests.
#pragma once

#include <cstring>

#include "ByteBuilder.h"
#include "protocol/RoomRecords.h"
#include "protocol/UserInfo.h"

namespace zembla::test {

// Each field holds a different value, and accountData holds a filled pattern, so a field read from
// the wrong offset shows up.
inline UserInfo sampleUser() {
    UserInfo u;
    u.siteCode = 30;
    u.serial = 1234;
    u.userId.set("tester01");
    u.nickname.set("하급탐정");
    u.sex = 1;
    u.membership = 4;
    u.membershipExpiry = {2026, 12, 0, 13, 14, 10, 48, 5};
    u.premiumRoomRight = 1;
    u.character = 12;
    u.wins = 30;
    u.losses = 20;
    u.points = 5000;
    u.unused88 = -7;
    u.counter4 = 77;
    std::memset(u.accountData.bytes, 0xA5, sizeof u.accountData.bytes);
    return u;
}

// The same record in wire order: 4+4+20+24+1+1, eight 2-byte date parts (16), two single bytes,
// six 4-byte values (24) and 132 account bytes, 228 in all.
inline ByteBuilder sampleUserBytes() {
    ByteBuilder b;
    b.i32(30).i32(1234).field("tester01", 20).field(kHageupCp949, 24).u8(1).u8(4);
    b.u16(2026).u16(12).u16(0).u16(13).u16(14).u16(10).u16(48).u16(5);
    // The zero after premiumRoomRight is a byte that sampleUser never sets.
    b.u8(1).u8(0).i32(12).i32(30).i32(20).i32(5000).i32(-7).i32(77).fill(0xA5, 132);
    return b;
}

inline RoomInfo sampleRoom() {
    RoomInfo r;
    r.room = 0;
    r.title.set("명탐정 room");
    r.masterSerial = 1234;
    r.masterId.set("tester01");
    r.masterNickname.set("하급탐정");
    r.players = 1;
    r.maxPlayers = 6;
    r.secret = 1;
    r.itemMode = 1;
    r.gameMode = 1;
    r.timeLimit = 1;
    r.layout = 2;
    r.password.set("4321");
    r.pictures = 8;
    r.superRoom = 1;
    return r;
}

// The room record is 108 bytes: 4+32+4+20+24, two 2-byte counts, seven single bytes, a 5-byte
// password, three single bytes and 5 zeros.
inline ByteBuilder sampleRoomBytes() {
    ByteBuilder b;
    b.i32(0).field(kMyeongCp949 + " room", 32).i32(1234).field("tester01", 20).field(kHageupCp949, 24);
    b.i16(1).i16(6).u8(0).u8(1).u8(0).u8(1).u8(1).u8(1).u8(2).field("4321", 5).u8(0).u8(8).u8(1).zeros(5);
    return b;
}

}  // namespace zembla::test
