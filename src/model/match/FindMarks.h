// The find marks of a match: for each picture (0..9) and difference (0..4)
// whether it is found as the local user sees it, by whom, with which marker,
// and the one wrong-click mark. The marks last the whole match; a difference
// marked here can no longer be clicked.
#pragma once

#include <cstdint>

#include "protocol/GameRecords.h"

namespace zembla {

class SeededRandom;

// The marker a find is drawn with ("Cursor.spr" frames).
struct FindMarker {
    int finder = 0;  // table index of the finder
    int markerFrame = 0;
    int appearAnimation = 0;

    // Individual normal match: one of five markers at random. Individual
    // competitive: the finder's server seat's colour. Team match: the team's.
    static FindMarker individual(int finder, SeededRandom& random);
    static FindMarker competitive(int finder, int finderServerSeat);
    static FindMarker team(int finder, int team);
};

struct FindMark {
    bool found = false;
    FindMarker marker;
    int side = -1;  // picture clicked: 0 left, 1 right, -1 none (found by others)
    bool animating = false;
    uint32_t animationStartMs = 0;
};

struct WrongClickMark {
    bool active = false;
    int x = 0, y = 0;
    uint32_t startMs = 0;
};

class FindMarks {
  public:
    void reset();
    // Marks difference k of picture; the appear animation starts only when
    // animate is set and the side is known. Out-of-range marks are ignored
    // (false). Marking an already found difference keeps the first finder.
    bool markFound(const FindMarker& marker, int picture, int k, bool animate, int side, uint32_t nowMs);
    void markWrong(int x, int y, uint32_t nowMs) { wrong_ = {true, x, y, nowMs}; }

    // 1 found, 0 not found, -1 for a picture outside 0..9 or k outside 0..4.
    int isFound(int picture, int k) const;
    bool isPictureDone(int picture) const;
    bool areAllPicturesDone(int pictureCount) const;
    int unfoundCount(int picture) const;

    const FindMark* mark(int picture, int k) const;
    const WrongClickMark& wrongMark() const { return wrong_; }

  private:
    FindMark marks_[kMaxPictures][kDifferences];
    WrongClickMark wrong_;
};

// The current showing's find table: entry k found and by whom (a seat number
// in a competitive match without teams, otherwise a team). Cleared each time
// a picture is shown.
class FindLog {
  public:
    struct Entry {
        bool found = false;
        uint8_t finder = 0;
    };
    void clear() { *this = FindLog{}; }
    void set(int k, uint8_t finder) {
        if (k >= 0 && k < kDifferences) entries_[k] = {true, finder};
    }
    const Entry& entry(int k) const { return entries_[k]; }
    bool found(int k) const { return k >= 0 && k < kDifferences && entries_[k].found; }

  private:
    Entry entries_[kDifferences];
};

}  // namespace zembla
