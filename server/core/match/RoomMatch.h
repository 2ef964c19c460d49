// The running match of one room, as the server keeps it: the pictures with
// their five difference areas, each seat's finds, the finds shared by a
// team or by the whole room, who still plays, and the items of an item game
// (MatchItems). It changes only through its rules (a find checked, then
// applied; a seat finishing or leaving); MatchCommands, ThrowItem, ItemEvents
// and MatchTable send what follows.
//
// Whose finds a difference counts against: in a competitive match the whole
// room works on one picture at a time and each difference is found once in
// the room; in a normal team match once per team; otherwise once per seat.
#pragma once

#include <array>
#include <cstdint>

#include "core/ServerClock.h"
#include "core/match/MatchItems.h"
#include "core/rooms/Room.h"
#include "model/match/PictureHitAreas.h"
#include "protocol/GameRecords.h"

namespace zembla {

inline constexpr uint8_t kAllDifferences = (1u << kDifferences) - 1;

struct MatchSeat {
    int16_t serial = 0;  // 0: the seat took no part
    RawId<20> userId;
    RawText<24> nickname;
    uint8_t team = 0;      // 1..3 in a team match, else 0
    bool present = false;  // still in the room
    bool playing = false;
    bool gaveUp = false;      // left the room or gave up before the end
    bool clearedAll = false;  // every picture of its scope done
    bool leaveReserved = false;
    int found = 0;                       // differences this seat found
    uint8_t foundOn[kMaxPictures] = {};  // this seat's finds per picture
    SteadyTime lastFind{};               // when it reached its count
    SteadyTime finishedAt{};
    SteadyTime gaugeFrom{};     // the hint gauge fills from here
    bool gaugeBonus = false;    // the faster hint gauge
    bool magicEyeUsed = false;  // the gauge has been emptied by a magic eye
    int32_t pointsBefore = 0;

    bool takesPart() const { return serial != 0; }
};

enum class FindCheck {
    Ok,
    NotPlaying,     // the seat is not in the match or has finished
    BadPicture,     // beyond the match's pictures
    BadDifference,  // k outside 0..4
    NotReached,     // a competitive room is not at that picture yet
    AlreadyFound,   // for this seat, its team or the room
    Outside,        // the point is not inside the difference's area
};

struct FindOutcome {
    int found = 0;           // the finder's total after the find
    int foundOnPicture = 0;  // the finder's finds on that picture
    bool pictureCleared = false;
};

class RoomMatch {
  public:
    RoomId room = 0;
    bool teamMatch = false;
    bool competitive = false;
    int pictureCount = 0;
    PictureEntry pictures[kMaxPictures];
    HitRect areas[kMaxPictures][kDifferences];  // area[k] of each picture's file
    SteadyTime start{};
    uint32_t lengthMs = 0;
    MatchSeat seats[kSeats];
    MatchItems items;  // the item game's appearances, credits and effects

    // Whose finds count where: the seat's own, its team's or the room's.
    uint8_t foundMask(int seat, int picture) const;
    FindCheck checkFind(int seat, int picture, int k, int x, int y) const;
    // Records a checked find; seats whose scope is now all done finish.
    FindOutcome applyFind(int seat, int picture, int k, SteadyTime now);
    // The seat ends its play (gave up, or left): it keeps its finds.
    void finish(int seat, SteadyTime now, bool gaveUp);
    // The seat left the room: out of the match, its items and effects gone.
    void leave(int seat, SteadyTime now);

    // The picture a competitive room is on: the first one not done.
    int roomPicture() const;
    bool playing(int seat) const { return seat >= 0 && seat < kSeats && seats[seat].playing; }
    // No seat in the room plays any more.
    bool over() const;
    bool timeUp(SteadyTime now) const;
    int seatOf(int16_t serial) const;

  private:
    bool scopeDone(int seat) const;
    // Seats that share the finder's scope (itself, its team, or everyone).
    bool sharesScope(int seat, int other) const;

    uint8_t own_[kSeats][kMaxPictures] = {};
    uint8_t team_[4][kMaxPictures] = {};
    uint8_t room_[kMaxPictures] = {};
};

}  // namespace zembla
