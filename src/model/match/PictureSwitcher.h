// Which match picture the local user sees next, and how it is revealed. A
// picture shown for the first time in the match is revealed on both sides
// by a transition whose kind is drawn from the match's random source:
// 50..71 for picture 0 and when the choice says so, 0..28 otherwise.
#pragma once

#include "protocol/GameRecords.h"

namespace zembla {

class FindMarks;
class SeededRandom;

inline constexpr int kOpeningTransitionFirst = 50;
inline constexpr int kOpeningTransitionKinds = 22;  // 50..71
inline constexpr int kPlainTransitionKinds = 29;    // 0..28

struct PictureShow {
    int index = -1;
    bool firstVisit = false;
    bool pictureDone = false;  // all five already found: the cleared stamp shows
    int transitionChoice = 0;
    // One kind per side (left, right); -1 when no transition runs.
    int transitionKinds[2] = {-1, -1};
};

class PictureSwitcher {
  public:
    void reset(int pictureCount);

    int current() const { return current_; }
    int pictureCount() const { return pictureCount_; }
    bool visited(int index) const { return index >= 0 && index < kMaxPictures && visited_[index]; }

    // The picture "previous" and "next" go to, wrapping; -1 before a match.
    int previousIndex() const;
    int nextIndex() const;
    // The first picture after the current one (wrapping) that is not done;
    // -1 when that comes back to the current picture.
    int nextUndoneIndex(const FindMarks& marks) const;

    // Step one of showing picture n: draws the transition choice. -1 index
    // in the result when n is not a picture of the match.
    PictureShow begin(int n, const FindMarks& marks, SeededRandom& random);
    // Step two, after the picture is placed: the transition kinds of a first
    // visit, and the picture is marked visited and current.
    void finish(PictureShow& show, SeededRandom& random);

  private:
    int pictureCount_ = 0;
    int current_ = -1;
    bool visited_[kMaxPictures] = {};
};

}  // namespace zembla
