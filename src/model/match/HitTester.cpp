/*
 * Tests one click against the shown picture. It first checks the banner, the loaded picture, the
 * lockout and the play area. Then, for each unfound difference, it maps the click into the
 * coordinates of whichever picture holds it and checks that difference's area. The first hit is
 * recorded in the lockout as a hit, and a click that hits nothing is recorded as a miss.
 */
#include "model/match/HitTester.h"

#include "model/match/FindMarks.h"
#include "model/match/ShownPicture.h"

namespace zembla {

ClickResult HitTester::testClick(const ShownPicture& picture, const FindMarks& marks, int x, int y,
                                 bool bannerRunning) {
    ClickResult result;
    result.x = x;
    result.y = y;
    if (bannerRunning || !picture.loaded) return result;
    const uint32_t now = clock_.nowMs();
    if (!lockout_.allows(now)) return result;
    if (!inPlayArea(x, y)) return result;

    const PicturePlacement& place = picture.placement;
    for (int k = 0; k < kDifferences; ++k) {
        if (marks.isFound(picture.index, k) == 1) continue;
        PicturePoint origin;
        int side;
        // The side test does not depend on k: a click inside the play area but on neither picture
        // skips every difference and ends as a miss.
        if (place.strictlyInside(place.left, x, y)) {
            origin = place.left;
            side = 0;
        } else if (place.strictlyInside(place.right, x, y)) {
            origin = place.right;
            side = 1;
        } else {
            continue;
        }
        // E.g. a click at (350, 200) on a right picture whose origin is (330, 120) tests the point
        // (20, 80).
        const int lx = x - origin.x;
        const int ly = y - origin.y;
        if (!picture.areas.areas[k].contains(lx, ly)) continue;
        lockout_.record(true, now);
        result.verdict = ClickVerdict::Found;
        result.difference = k;
        result.side = side;
        result.localX = lx;
        result.localY = ly;
        return result;
    }
    lockout_.record(false, now);
    result.verdict = ClickVerdict::Missed;
    return result;
}

}  // namespace zembla
