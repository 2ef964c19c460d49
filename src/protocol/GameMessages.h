// Messages of owned items and of the game room: options, teams, the game
// start, finds and misses, in-game items, the end of a match, the picture
// catalogue and the download progress.
#pragma once

#include <cstdint>

#include "protocol/GameRecords.h"
#include "protocol/LoginMessages.h"
#include "protocol/MessageDef.h"
#include "protocol/RoomMessages.h"
#include "protocol/RoomRecords.h"
#include "protocol/SystemTime.h"
#include "protocol/WireBytes.h"
#include "protocol/WireText.h"

namespace zembla {

// The item list keeps its two texts in 2048-byte buffers (not shown).
inline constexpr size_t kItemListTextMax = 2047;

// ---- owned items ----

struct MsgShopNotify : MessageDef<155, "MSG_SHOP_NOTIFY", Direction::ToServer> {
    int32_t zero = 0;
    int32_t itemNumber = 0;  // of the item just used; 0 after a purchase
    template <class V>
    void fields(V& v) {
        v.i32("zero", zero);
        v.i32("itemNumber", itemNumber);
    }
};

// A 36-byte head with the item count and both text lengths, then the items,
// then the two texts.
struct MsgItemList : MessageDef<156, "MSG_ITEM_LIST", Direction::ToClient> {
    int32_t mode = 0;    // 1 during log-in, 2 during a channel entry, 0 or 100 plain list
    int32_t result = 0;  // 0 = the list follows
    RecordList<GameItemInfo> items;
    SystemTime serverTime;
    CountedText<kItemListTextMax> text1;
    CountedText<kItemListTextMax> text2;
    template <class V>
    void fields(V& v) {
        v.i32("mode", mode);
        v.i32("result", result);
        v.template count<int32_t>("count", items);
        v.record("serverTime", serverTime);
        v.template countedLength<int32_t>("text1", text1);
        v.template countedLength<int32_t>("text2", text2);
        v.items("items", items);
        v.countedBody("text1", text1);
        v.countedBody("text2", text2);
    }
};

// A 268-byte head, then the offer's text (nothing happens when it is empty).
struct MsgItemRequired : MessageDef<158, "MSG_ITEM_REQUIRED", Direction::ToClient> {
    int32_t mode = 0;  // 1 during log-in, 2 during a channel entry
    Opaque<256> unused4;
    int32_t itemCode = 0;
    CountedText<kDialogTextMax> text;
    template <class V>
    void fields(V& v) {
        v.i32("mode", mode);
        v.opaque("unused4", unused4);
        v.i32("itemCode", itemCode);
        v.template counted<int32_t>("text", text);
    }
};

// ---- game room ----

// Room, seat, id and one more i32.
template <int16_t Signal, MessageName Name, Direction Dir, MessageName Field>
struct MsgSeatIdValue : MessageDef<Signal, Name, Dir> {
    int32_t room = 0;
    int32_t seat = 0;
    RawId<20> userId;
    int32_t value = 0;
    template <class V>
    void fields(V& v) {
        v.i32("room", room);
        v.i32("seat", seat);
        v.raw("userId", userId);
        v.i32(Field.value, value);
    }
};
// 1 = reserve leaving after this game, 0 = cancel.
using MsgGameLeaveReserve = MsgSeatIdValue<1000, "MSG_GAME_LEAVE_RESERVE", Direction::Both, "reserve">;
// 0 none, 1 to 3.
using MsgTeam = MsgSeatIdValue<1010, "MSG_TEAM", Direction::Both, "team">;

struct MsgRoomChat : MessageDef<1001, "MSG_ROOM_CHAT", Direction::Both> {
    int32_t room = 0;
    RawId<20> senderId;
    uint8_t zero = 0;
    CountedText<kLineTextMax> text;
    template <class V>
    void fields(V& v) {
        v.i32("room", room);
        v.raw("senderId", senderId);
        v.u8("zero", zero);
        v.template counted<int16_t>("text", text);
    }
};

// The master's request: all five options, one of them changed.
struct MsgRoomOptionsRequest : MessageDef<1003, "MSG_ROOM_OPTIONS", Direction::ToServer> {
    int32_t room = 0;
    int32_t seat = 0;
    RawId<20> userId;
    int32_t pictures = 0;
    int32_t itemMode = 0;
    int32_t gameMode = 0;
    int32_t timeLimit = 0;
    int32_t layout = 0;
    template <class V>
    void fields(V& v) {
        v.i32("room", room);
        v.i32("seat", seat);
        v.raw("userId", userId);
        v.i32("pictures", pictures);
        v.i32("itemMode", itemMode);
        v.i32("gameMode", gameMode);
        v.i32("timeLimit", timeLimit);
        v.i32("layout", layout);
    }
};

// The options the server sets for the room.
struct MsgRoomOptions : MessageDef<1004, "MSG_ROOM_OPTIONS", Direction::ToClient> {
    int32_t pictures = 0;   // 6, 8; anything else means 10
    int32_t itemMode = 0;   // non-zero = without items
    int32_t gameMode = 0;   // non-zero = competitive
    int32_t timeLimit = 0;  // taken only if 0..3
    int32_t layout = 0;     // taken only if 0..2
    template <class V>
    void fields(V& v) {
        v.i32("pictures", pictures);
        v.i32("itemMode", itemMode);
        v.i32("gameMode", gameMode);
        v.i32("timeLimit", timeLimit);
        v.i32("layout", layout);
    }
};

using MsgGameStartRequest = MsgSeatId<1005, "MSG_GAME_START_REQUEST", Direction::ToServer>;

struct MsgGameStart : MessageDef<1006, "MSG_GAME_START", Direction::ToClient> {
    GameStart start;
    template <class V>
    void fields(V& v) {
        v.record("start", start);
    }
};

using MsgPlayerReady = MsgSeatId<1007, "MSG_PLAYER_READY", Direction::ToClient>;

struct MsgMagicEyeRequest : MessageDef<1008, "MSG_MAGIC_EYE", Direction::ToServer> {
    int32_t room = 0;
    uint8_t seat = 0;
    template <class V>
    void fields(V& v) {
        v.i32("room", room);
        v.u8("seat", seat);
    }
};

struct MsgMagicEye : MessageDef<1009, "MSG_MAGIC_EYE", Direction::ToClient> {
    int32_t seat = 0;   // the seat that used the magic eye
    int32_t value = 0;  // handed to the play screen
    template <class V>
    void fields(V& v) {
        v.i32("seat", seat);
        v.i32("value", value);
    }
};

// 32 bytes. The receiver does not use x and y.
struct MsgFound : MessageDef<1011, "MSG_FOUND", Direction::Both> {
    int16_t room = 0;
    int16_t seat = 0;
    RawId<20> userId;
    uint8_t picture = 0;
    uint8_t score = 0;       // the seat's score after the find
    uint8_t found = 0;       // the seat's found count after the find
    uint8_t difference = 0;  // 0..4
    int16_t x = 0;           // hit point in picture coordinates
    int16_t y = 0;
    template <class V>
    void fields(V& v) {
        v.i16("room", room);
        v.i16("seat", seat);
        v.raw("userId", userId);
        v.u8("picture", picture);
        v.u8("score", score);
        v.u8("found", found);
        v.u8("difference", difference);
        v.i16("x", x);
        v.i16("y", y);
    }
};

using MsgMiss = MsgSeatId<1012, "MSG_MISS", Direction::ToServer>;
using MsgMissAck = MsgSeatId<1013, "MSG_MISS_ACK", Direction::ToClient>;

// 46 bytes.
struct MsgFlyItem : MessageDef<1015, "MSG_FLY_ITEM", Direction::Both> {
    int16_t room = 0;
    int16_t seat = 0;
    RawId<20> userId;
    uint8_t item = 0;
    uint8_t targetSeat = 0;
    RawId<20> targetId;
    template <class V>
    void fields(V& v) {
        v.i16("room", room);
        v.i16("seat", seat);
        v.raw("userId", userId);
        v.u8("item", item);
        v.u8("targetSeat", targetSeat);
        v.raw("targetId", targetId);
    }
};

// 26 bytes.
struct MsgItemUse : MessageDef<1016, "MSG_ITEM_USE", Direction::Both> {
    int16_t room = 0;
    int16_t seat = 0;
    RawId<20> userId;
    uint8_t item = 0;
    uint8_t targetSeat = 0;
    template <class V>
    void fields(V& v) {
        v.i16("room", room);
        v.i16("seat", seat);
        v.raw("userId", userId);
        v.u8("item", item);
        v.u8("targetSeat", targetSeat);
    }
};

// 28 bytes.
struct MsgEffectEnd : MessageDef<1017, "MSG_EFFECT_END", Direction::Both> {
    int16_t room = 0;
    int16_t seat = 0;
    RawId<20> userId;    // the seat whose effect ended
    uint8_t effect = 0;  // effect flag index 0..7
    Opaque<3> zero;
    template <class V>
    void fields(V& v) {
        v.i16("room", room);
        v.i16("seat", seat);
        v.raw("userId", userId);
        v.u8("effect", effect);
        v.opaque("zero", zero);
    }
};

// The seat whose shield blocked an item.
using MsgItemBlocked = MsgSeatId<1018, "MSG_ITEM_BLOCKED", Direction::Both>;

struct MsgItemReflected : MessageDef<1019, "MSG_ITEM_REFLECTED", Direction::Both> {
    int32_t room = 0;
    int32_t seat = 0;
    RawId<20> userId;    // the seat that sent the item back
    RawId<20> targetId;  // the seat it goes to
    uint8_t item = 0;    // 1..15 draw a flying item
    template <class V>
    void fields(V& v) {
        v.i32("room", room);
        v.i32("seat", seat);
        v.raw("userId", userId);
        v.raw("targetId", targetId);
        v.u8("item", item);
    }
};

// None of the fields is used: the message makes a catchable item appear.
struct MsgItemAppear : MessageDef<1020, "MSG_ITEM_APPEAR", Direction::ToClient> {
    int32_t room = 0;
    int32_t seat = 0;
    RawId<20> userId;
    uint8_t item = 0;
    template <class V>
    void fields(V& v) {
        v.i32("room", room);
        v.i32("seat", seat);
        v.raw("userId", userId);
        v.u8("item", item);
    }
};

using MsgPlayerFinished = MsgSeatId<1021, "MSG_PLAYER_FINISHED", Direction::ToServer>;
using MsgGameEnd = MsgSeatId<1022, "MSG_GAME_END", Direction::ToClient>;

struct MsgPictureCatalogue : MessageDef<1026, "MSG_PICTURE_CATALOGUE", Direction::ToClient> {
    PictureCatalogue catalogue;
    template <class V>
    void fields(V& v) {
        v.record("catalogue", catalogue);
    }
};

struct MsgGameResult : MessageDef<164, "MSG_GAME_RESULT", Direction::ToClient> {
    ResultTable table;
    template <class V>
    void fields(V& v) {
        v.record("table", table);
    }
};

// 24 bytes: the seat's box flashes.
struct MsgGameEvent : MessageDef<166, "MSG_GAME_EVENT", Direction::ToClient> {
    RawId<20> userId;
    Opaque<4> unused20;
    template <class V>
    void fields(V& v) {
        v.raw("userId", userId);
        v.opaque("unused20", unused20);
    }
};

struct MsgDownloadProgress : MessageDef<1027, "MSG_DOWNLOAD_PROGRESS", Direction::Both> {
    int32_t room = 0;
    uint8_t seat = 0;
    uint8_t downloaded = 0;
    template <class V>
    void fields(V& v) {
        v.i32("room", room);
        v.u8("seat", seat);
        v.u8("downloaded", downloaded);
    }
};

}  // namespace zembla
