/*
 * Records, per picture and difference, whether it was found, with which marker and side, and
 * whether its appear animation plays; FindMarker's factories pick the marker and animation numbers
 * for individual, competitive and team games. Every lookup checks its picture and difference
 * indexes first.
 */
#include "model/match/FindMarks.h"

#include "model/core/SeededRandom.h"

namespace zembla {

namespace {
bool inRange(int picture, int k) {
    return picture >= 0 && picture < kMaxPictures && k >= 0 && k < kDifferences;
}

// Appear animations of the team markers, by team 1..3.
constexpr int kTeamAppear[4] = {0, 20, 18, 19};
}  // namespace

FindMarker FindMarker::individual(int finder, SeededRandom& random) {
    int r = random.below(5);
    // One draw sets both numbers together: r of 2 gives marker 190 and animation 11.
    return {finder, 188 + r, 9 + r};
}

FindMarker FindMarker::competitive(int finder, int finderServerSeat) {
    return {finder, 196 + finderServerSeat, 21 + finderServerSeat};
}

FindMarker FindMarker::team(int finder, int team) {
    // A team outside 1..3 is drawn as team 1, so kTeamAppear's entry 0 is never read.
    int t = team >= 1 && team <= 3 ? team : 1;
    return {finder, 192 + t, kTeamAppear[t]};
}

// Assigning a default object clears every mark.
void FindMarks::reset() {
    *this = FindMarks{};
}

bool FindMarks::markFound(const FindMarker& marker, int picture, int k, bool animate, int side,
                          uint32_t nowMs) {
    if (!inRange(picture, k)) return false;
    FindMark& m = marks_[picture][k];
    // Only the first find counts; a repeat returns false and keeps the first marker.
    if (m.found) return false;
    m.found = true;
    m.marker = marker;
    m.side = side;
    // A negative side never animates, whatever animate says.
    m.animating = animate && side >= 0;
    m.animationStartMs = nowMs;
    return true;
}

int FindMarks::isFound(int picture, int k) const {
    // -1 for an index out of range, as distinct from 0 for not found.
    if (!inRange(picture, k)) return -1;
    return marks_[picture][k].found ? 1 : 0;
}

int FindMarks::unfoundCount(int picture) const {
    if (picture < 0 || picture >= kMaxPictures) return 0;
    int n = 0;
    for (const FindMark& m : marks_[picture]) n += m.found ? 0 : 1;
    return n;
}

bool FindMarks::isPictureDone(int picture) const {
    // The range check is needed because unfoundCount returns 0 for a bad picture, which would
    // otherwise read as done.
    return picture >= 0 && picture < kMaxPictures && unfoundCount(picture) == 0;
}

bool FindMarks::areAllPicturesDone(int pictureCount) const {
    // A count of 0 or above kMaxPictures gives false rather than an empty loop's true.
    if (pictureCount <= 0 || pictureCount > kMaxPictures) return false;
    for (int p = 0; p < pictureCount; ++p)
        if (!isPictureDone(p)) return false;
    return true;
}

const FindMark* FindMarks::mark(int picture, int k) const {
    return inRange(picture, k) ? &marks_[picture][k] : nullptr;
}

}  // namespace zembla
