/*
 * Picks a random unfound difference of the shown picture and places an exact or an area hint over
 * it, together with its start time. update ends each hint by age, and cancelFor drops a hint whose
 * difference was just found. Positions are offsets from each picture's origin, derived from the
 * centre of the difference's area.
 */
#include "model/match/ItemHints.h"

#include "model/core/SeededRandom.h"
#include "model/match/FindMarks.h"
#include "model/match/ShownPicture.h"

namespace zembla {

namespace {

// One of the unfound differences of the shown picture at random, or -1.
int chooseUnfound(const ShownPicture& picture, const FindMarks& marks, SeededRandom& random) {
    // Only differences with a present area that isFound reports as 0 are candidates; a picture
    // index out of range gives -1 there and so adds none.
    if (!picture.loaded) return -1;
    int candidates[kDifferences];
    int n = 0;
    for (int k = 0; k < kDifferences; ++k)
        if (marks.isFound(picture.index, k) == 0 && picture.areas.areas[k].present) candidates[n++] = k;
    return n == 0 ? -1 : candidates[random.below(n)];
}

// Whole square root by counting up: isqrt(6399) is 79, since 80 * 80 exceeds it.
int isqrt(int v) {
    int r = 0;
    while ((r + 1) * (r + 1) <= v) ++r;
    return r;
}

}  // namespace

bool ItemHints::showExact(const ShownPicture& picture, const FindMarks& marks, SeededRandom& random,
                          uint32_t nowMs) {
    const int k = chooseUnfound(picture, marks, random);
    if (k < 0) return false;
    const HitRect& r = picture.areas.areas[k];
    exact_ = {true, k, r.centreX() - 56, r.centreY() - 53, nowMs};
    return true;
}

bool ItemHints::showArea(const ShownPicture& picture, const FindMarks& marks, SeededRandom& random,
                         uint32_t nowMs) {
    const int k = chooseUnfound(picture, marks, random);
    if (k < 0) return false;
    // dx lies in -80..79 and dy is bounded by the circle of radius 80; e.g. dx = 48 gives m =
    // isqrt(6400 - 2304) = 64 and dy in -63..63.
    int dx = random.below(160) - 80;
    const int m = isqrt(80 * 80 - dx * dx);
    int dy = 0;
    // m is 0 only for dx = -80; dx is then set to 0, so the offset is none and below(0) is never
    // asked.
    if (m == 0) {
        dx = 0;
    } else {
        dy = random.below(m);
        if (random.chance(1, 2)) dy = -dy;
    }
    const HitRect& r = picture.areas.areas[k];
    area_ = {true, k, r.centreX() + dx - 111, r.centreY() + dy - 111, nowMs};
    return true;
}

void ItemHints::cancelFor(int k) {
    if (exact_.active && exact_.difference == k) exact_ = {};
    if (area_.active && area_.difference == k) area_ = {};
}

void ItemHints::update(uint32_t nowMs) {
    // The unsigned differences keep the timeouts right even across a clock wrap.
    if (exact_.active && nowMs - exact_.startMs >= kExactHintMs) exact_ = {};
    if (area_.active && nowMs - area_.startMs >= kAreaHintMs) area_ = {};
}

}  // namespace zembla
