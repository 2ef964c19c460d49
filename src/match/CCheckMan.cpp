/*
 * Draws the find marks of the shown picture and the wrong-click mark. It reads FindMarks and
 * ShownPicture and never changes them. drawSide runs once per picture side, clipped to that side's
 * rectangle within the given bounds. drawWrong draws the one wrong-click animation clipped only to
 * the bounds.
 */
#include "match/CCheckMan.h"

#include "gfx/BlitFlags.h"
#include "gfx/CPage.h"
#include "model/match/FindMarks.h"
#include "model/match/ShownPicture.h"

namespace zembla {

void CCheckMan::drawSide(CPage& page, const FindMarks& marks, const ShownPicture& shown, bool leftSide,
                         int tick, uint32_t nowMs, const PixelBox& bounds) const {
    // Nothing is drawn before the picture is loaded, since the placement and hit areas are not
    // valid until then.
    if (!sprite_ || !shown.loaded) return;
    const PicturePlacement& p = shown.placement;
    const PicturePoint o = leftSide ? p.left : p.right;
    // The clip limits drawing to this side's picture, so a marker near an edge does not spill onto
    // the other side.
    PageClip clip(page, PixelBox::ofSize(o.x, o.y, p.width, p.height).intersect(bounds));
    if (clip.empty()) return;
    // The twinkle counts pairs of ticks over a period of 210. For example, tick 10 gives 5 and
    // draws twinkle frame kTwinkleFrame + 5, while tick 30 gives 15, which is past the 13 frames
    // and draws no twinkle.
    const int twinkle = (tick / 2) % kTwinklePeriod;
    for (int k = 0; k < kDifferences; ++k) {
        const FindMark* mark = marks.mark(shown.index, k);
        const HitRect& r = shown.areas.areas[k];
        // A difference is skipped if it is not found or if its hit rectangle is absent from this
        // picture's areas.
        if (!mark || !mark->found || !r.present) continue;
        const int x = o.x + r.centreX() - kMarkDx, y = o.y + r.centreY() - kMarkDy;
        // The appear animation plays only for a mark that is animating and has a side set. Once
        // its length has passed, the mark falls through to the static marker below.
        if (mark->animating && mark->side >= 0) {
            const uint32_t t = nowMs - mark->animationStartMs;
            if (t < animationLength(*sprite_, mark->marker.appearAnimation)) {
                page.drawAnimation(x, y, sprite_, mark->marker.appearAnimation, t, false, 0, 31, 0);
                continue;
            }
        }
        // Layers are drawn in order: a darkened shadow at strength 16, then the marker frame, then
        // the lightened twinkle at full strength 31.
        page.drawFrame(x, y, sprite_, kShadowFrame, kBlitDarken, 16);
        page.drawFrame(x, y, sprite_, mark->marker.markerFrame);
        if (twinkle < kTwinkleFrames)
            page.drawFrame(x, y, sprite_, kTwinkleFrame + twinkle, kBlitLighten, 31);
    }
}

void CCheckMan::drawWrong(CPage& page, const FindMarks& marks, uint32_t nowMs, const PixelBox& bounds) const {
    const WrongClickMark& w = marks.wrongMark();
    if (!sprite_ || !w.active) return;
    const uint32_t t = nowMs - w.startMs;
    // After its animation length the mark disappears even if it is still flagged active.
    if (t >= animationLength(*sprite_, kWrongAnimation)) return;
    PageClip clip(page, bounds);
    if (clip.empty()) return;
    page.drawAnimation(w.x - kMarkDx, w.y - kMarkDy, sprite_, kWrongAnimation, t, false, 0, 31, 0);
}

}  // namespace zembla
