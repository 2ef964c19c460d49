// UserInfo: one user as the servers describe him (228 bytes). The client keeps
// its own copy, copies received ones into the room's seats, the profile and
// invitations, and sends its own back unchanged.
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/SystemTime.h"
#include "protocol/WireBytes.h"
#include "protocol/WireText.h"

namespace zembla {

#pragma pack(push, 1)
struct UserInfo {
    int32_t siteCode = 0;  // partner portal of the log-in (0 = the portal itself)
    int32_t serial = 0;    // the server's number for this user while connected
    RawId<20> userId;
    RawText<24> nickname;    // as stored; the display form drops a partner-site prefix
    uint8_t sex = 0;         // 1 = first sex icon, anything else the second
    uint8_t membership = 0;  // > 0 premium; 1, 4 and 15 unlock premium-only options
    SystemTime membershipExpiry;
    uint8_t premiumRoomRight = 0;
    uint8_t unused71 = 0;
    int32_t character = 0;  // avatar index 0..72
    int32_t wins = 0;
    int32_t losses = 0;
    int32_t points = 0;
    int32_t unused88 = 0;
    int32_t counter4 = 0;     // fourth account counter (MSG_MY_RECORD updates it)
    Opaque<132> accountData;  // stored and passed on unchanged

    template <class V>
    void describe(V& v) const {
        v.i32("siteCode", siteCode);
        v.i32("serial", serial);
        v.raw("userId", userId);
        v.raw("nickname", nickname);
        v.u8("sex", sex);
        v.u8("membership", membership);
        v.record("membershipExpiry", membershipExpiry);
        v.u8("premiumRoomRight", premiumRoomRight);
        v.u8("unused71", unused71);
        v.i32("character", character);
        v.i32("wins", wins);
        v.i32("losses", losses);
        v.i32("points", points);
        v.i32("unused88", unused88);
        v.i32("counter4", counter4);
        v.opaque("accountData", accountData);
    }
};
#pragma pack(pop)
static_assert(sizeof(UserInfo) == 228);
static_assert(offsetof(UserInfo, userId) == 8);
static_assert(offsetof(UserInfo, nickname) == 28);
static_assert(offsetof(UserInfo, membershipExpiry) == 54);
static_assert(offsetof(UserInfo, character) == 72);
static_assert(offsetof(UserInfo, points) == 84);
static_assert(offsetof(UserInfo, counter4) == 92);
static_assert(offsetof(UserInfo, accountData) == 96);

}  // namespace zembla
