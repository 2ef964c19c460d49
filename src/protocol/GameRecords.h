// Records of a match: the picture entries of the game start, the picture
// catalogue, the result table and the owned-item records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/SystemTime.h"
#include "protocol/WireBytes.h"
#include "protocol/WireText.h"

namespace zembla {

#pragma pack(push, 1)

inline constexpr int kMaxPictures = 10;
inline constexpr int kDifferences = 5;

// One picture of a match (24 bytes): which file, and which five of its ten
// difference areas are used, each with the side that shows the base version.
struct PictureEntry {
    uint8_t orientation = 0;  // 0 horizontal ('h' file), otherwise vertical ('v')
    Opaque<3> unused1;
    int32_t number = 0;
    Opaque<4> unused8;
    uint8_t side[kDifferences] = {};  // non-zero: the left picture shows the base version
    uint8_t area[kDifferences] = {};  // area index 0..9
    Opaque<2> unused22;

    template <class V>
    void describe(V& v) const {
        v.u8("orientation", orientation);
        v.opaque("unused1", unused1);
        v.i32("number", number);
        v.opaque("unused8", unused8);
        v.bytes("side", side, kDifferences);
        v.bytes("area", area, kDifferences);
        v.opaque("unused22", unused22);
    }
};
static_assert(sizeof(PictureEntry) == 24);
static_assert(offsetof(PictureEntry, number) == 4);
static_assert(offsetof(PictureEntry, side) == 12);
static_assert(offsetof(PictureEntry, area) == 17);

// One picture the next match may use (12 bytes).
struct PictureRef {
    int32_t orientation = 0;  // non-zero: vertical ('v')
    int32_t number = 0;
    int32_t size = 0;  // file size in bytes

    template <class V>
    void describe(V& v) const {
        v.i32("orientation", orientation);
        v.i32("number", number);
        v.i32("size", size);
    }
};
static_assert(sizeof(PictureRef) == 12);

inline constexpr int kLayouts = 3;

// Body of MSG_PICTURE_CATALOGUE (616 bytes): the download location and one
// list of ten pictures per layout.
struct PictureCatalogue {
    RawText<256> baseAddress;
    PictureRef lists[kLayouts][kMaxPictures];

    template <class V>
    void describe(V& v) const {
        v.raw("baseAddress", baseAddress);
        v.records("layout0", lists[0], kMaxPictures);
        v.records("layout1", lists[1], kMaxPictures);
        v.records("layout2", lists[2], kMaxPictures);
    }
};
static_assert(sizeof(PictureCatalogue) == 616);
static_assert(offsetof(PictureCatalogue, lists) == 256);

// One player's row of the result table (84 bytes).
struct ResultEntry {
    RawId<20> userId;  // empty = no player in this entry
    RawText<20> nickname;
    Opaque<5> unused40;
    uint8_t rank = 0;  // 0 = first
    uint8_t teamRank = 0;
    uint8_t team = 0;        // 1..3
    uint8_t streakMark = 0;  // 0 none, 1 or 2
    Opaque<3> unused49;
    int32_t found = 0;
    int32_t score = 0;
    int32_t pointsBefore = 0;
    int32_t resultValue = 0;  // points shown after the match
    int32_t pointChange = 0;
    int32_t recordA = 0;
    int32_t recordB = 0;
    int32_t consecutiveWins = 0;

    template <class V>
    void describe(V& v) const {
        v.raw("userId", userId);
        v.raw("nickname", nickname);
        v.opaque("unused40", unused40);
        v.u8("rank", rank);
        v.u8("teamRank", teamRank);
        v.u8("team", team);
        v.u8("streakMark", streakMark);
        v.opaque("unused49", unused49);
        v.i32("found", found);
        v.i32("score", score);
        v.i32("pointsBefore", pointsBefore);
        v.i32("resultValue", resultValue);
        v.i32("pointChange", pointChange);
        v.i32("recordA", recordA);
        v.i32("recordB", recordB);
        v.i32("consecutiveWins", consecutiveWins);
    }
};
static_assert(sizeof(ResultEntry) == 84);
static_assert(offsetof(ResultEntry, rank) == 45);
static_assert(offsetof(ResultEntry, streakMark) == 48);
static_assert(offsetof(ResultEntry, found) == 52);
static_assert(offsetof(ResultEntry, consecutiveWins) == 80);

// Body of MSG_GAME_RESULT (516 bytes), taken whole.
struct ResultTable {
    uint8_t teamMatch = 0;  // 0 = individual match
    Opaque<3> unused1;
    int32_t seconds = 0;  // match time
    Opaque<4> unused8;
    ResultEntry entries[6];

    template <class V>
    void describe(V& v) const {
        v.u8("teamMatch", teamMatch);
        v.opaque("unused1", unused1);
        v.i32("seconds", seconds);
        v.opaque("unused8", unused8);
        v.records("entries", entries, 6);
    }
};
static_assert(sizeof(ResultTable) == 516);
static_assert(offsetof(ResultTable, seconds) == 4);
static_assert(offsetof(ResultTable, entries) == 12);

// One owned portal item (56 bytes), as MSG_ITEM_LIST carries it.
struct GameItemInfo {
    Opaque<8> unused0;
    int32_t itemCode = 0;
    RawId<20> giverId;        // empty for a bought item
    int16_t periodDays = 0;   // negative: unusable record
    int16_t usesAllowed = 0;  // negative: unusable record
    SystemTime firstUse;
    int16_t usesMade = 0;
    Opaque<2> unused54;

    template <class V>
    void describe(V& v) const {
        v.opaque("unused0", unused0);
        v.i32("itemCode", itemCode);
        v.raw("giverId", giverId);
        v.i16("periodDays", periodDays);
        v.i16("usesAllowed", usesAllowed);
        v.record("firstUse", firstUse);
        v.i16("usesMade", usesMade);
        v.opaque("unused54", unused54);
    }
};
static_assert(sizeof(GameItemInfo) == 56);
static_assert(offsetof(GameItemInfo, itemCode) == 8);
static_assert(offsetof(GameItemInfo, periodDays) == 32);
static_assert(offsetof(GameItemInfo, firstUse) == 36);
static_assert(offsetof(GameItemInfo, usesMade) == 52);

#pragma pack(pop)

}  // namespace zembla
