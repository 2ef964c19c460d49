// Drawing animations and scenes on a page: the step for a time, every key of
// it through the frame blits, and scene placements with their transforms and
// clip tracks.
#include <algorithm>
#include <cmath>

#include "gfx/AnimationTiming.h"
#include "gfx/BlitFlags.h"
#include "gfx/CPage.h"
#include "gfx/KeyState.h"
#include "gfx/SceneTimeline.h"

namespace zembla {

namespace {

// Caller flags override the keys': placement flags are added, effect flags
// replace the key's flags together with its level and colour.
void applyCallerFlags(KeyState& s, int flags, int level, uint16_t colour) {
    // Placement bits are added to the key's own flags. Any effect bit replaces the whole flag
    // word, so the key's mirror bits are dropped unless the caller passes them too.
    if (flags & kBlitPlacementMask) s.flags |= flags & kBlitPlacementMask;
    if (flags & kBlitEffectMask) {
        s.flags = flags;
        s.level = level;
        s.colour = colour;
    }
}

}  // namespace

// Null only clears active and leaves the old values behind. They are unused, because
// computeKeyState applies the transform only when active is set.
void CPage::setTransform(const PageTransform* t) {
    if (t) {
        transform_ = *t;
        transform_.active = 1;
    } else {
        transform_.active = 0;
    }
}

bool CPage::drawAnimation(int x, int y, const xSprite* sprite, int animationIndex, uint32_t timeMs, bool loop,
                          int flags, int level, uint16_t colour) {
    // False for a missing sprite or animation, or when stepAt returns a negative step. Otherwise
    // the result is that of drawing the step with its progress.
    const Animation* animation = sprite ? sprite->animation(animationIndex) : nullptr;
    if (!animation) return false;
    const int step = stepAt(*animation, timeMs, loop);
    if (step < 0) return false;
    const float progress = stepProgress(*animation, step, timeMs, loop);
    return drawAnimationStep(x, y, sprite, animationIndex, step, progress, flags, level, colour);
}

bool CPage::drawAnimationStep(int x, int y, const xSprite* sprite, int animationIndex, int stepIndex,
                              float progress, int flags, int level, uint16_t colour) {
    const Animation* animation = sprite ? sprite->animation(animationIndex) : nullptr;
    if (!animation || stepIndex < 0 || size_t(stepIndex) >= animation->steps.size()) return false;
    const size_t keyCount = animation->steps[size_t(stepIndex)].keys.size();
    // A step with no keys counts as nothing drawn.
    if (keyCount == 0) return false;

    for (size_t k = 0; k < keyCount; ++k) {
        KeyState s;
        // A key whose state cannot be computed is skipped without failing the whole step.
        if (!computeKeyState(*sprite, *animation, stepIndex, int(k), float(x), float(y), progress, transform_,
                             s))
            continue;
        applyCallerFlags(s, flags, level, colour);
        // Not null here, because computeKeyState already refused keys whose frame is missing.
        const SpriteFrame* frame = sprite->frame(s.frame);
        // Position and size are truncated towards zero to whole pixels.
        const int px = int(s.x), py = int(s.y), w = int(s.width), h = int(s.height);
        // The natural size without rotation takes the plain blit, a rotated key the rotating blit,
        // and any other size the scaled blit. A size that truncates to zero on either axis draws
        // nothing.
        if (w == frame->width && h == frame->height && s.rotation == 0)
            drawFrame(px, py, sprite, s.frame, s.flags, s.level, s.colour);
        else if (s.rotation != 0) {
            if (w != 0 && h != 0)
                drawFrameRotated(px, py, sprite, s.frame, w, h, s.rotation, s.flags, s.level, s.colour);
        } else if (w != 0 && h != 0)
            drawFrameSized(px, py, sprite, s.frame, w, h, s.flags, s.level, s.colour);
    }
    // True even when every key was skipped.
    return true;
}

bool CPage::drawScene(int x, int y, const xSprite* sprite, int sceneIndex, uint32_t timeMs, bool loop,
                      int flags, int level, uint16_t colour) {
    const Scene* scene = sprite ? sprite->scene(sceneIndex) : nullptr;
    if (!scene) return false;
    const uint32_t t = loopTime(timeMs, scene->length, loop);

    for (size_t i = 0; i < scene->items.size(); ++i) {
        const SceneItem& item = scene->items[i];
        // Only placements are drawn. Clip items are reached through linkedClipTrack.
        if (item.type != spr::kItemPlacement) continue;
        // Both ends of an item's time span are inclusive.
        if (t < item.start || t > sceneItemEnd(*sprite, item)) continue;
        PlacementState state;
        if (!placementStateAt(item, t, state)) continue;

        // The clip state is saved per placement so that a placement's clip track can be undone
        // after it is drawn.
        const bool savedClipEnabled = clipEnabled();
        const ClipRect savedClip = clipRect();
        const int track = linkedClipTrack(*scene, int(i));
        bool clipped = false;
        if (track >= 0) {
            const SceneItem& clipItem = scene->items[size_t(track)];
            if (t >= clipItem.start && t <= sceneItemEnd(*sprite, clipItem)) {
                const SceneRect r = clipRectAt(clipItem, t);
                // The corners are ordered, so a track with swapped corners still works. They are
                // then offset by the scene position and intersected with any active clip, so a
                // placement never draws outside the caller's clip.
                int left = x + std::min(r.left, r.right), right = x + std::max(r.left, r.right);
                int top = y + std::min(r.top, r.bottom), bottom = y + std::max(r.top, r.bottom);
                if (savedClipEnabled) {
                    left = std::max(left, savedClip.left);
                    top = std::max(top, savedClip.top);
                    right = std::min(right, savedClip.right);
                    bottom = std::min(bottom, savedClip.bottom);
                }
                // An empty intersection hides the placement; setClip would
                // otherwise swap the corners into a rectangle.
                if (left > right || top > bottom) continue;
                setClip(left, top, right, bottom);
                enableClip(true);
                clipped = true;
            }
        }

        // A placement with its own duration stops looping once its repeats are over.
        const uint32_t animLength = animationLength(*sprite, item.placement.animation);
        // The product is taken in 64 bits so it cannot wrap, and a negative repeat count counts as
        // zero.
        const uint64_t repeatsEnd = uint64_t(animLength) * uint64_t(std::max(item.placement.repeat, 0));
        // For example, with length 500 and repeat 2, a placement that has a duration stops looping
        // once its local time passes 1000.
        const bool animLoop = !(item.placement.duration != 0 && uint64_t(state.localTime) > repeatsEnd);

        // A transform is set only when the placement changes something. Its pivot is the
        // placement's page position plus its own pivot.
        if (state.level != 31 || state.scaleX != 100 || state.scaleY != 100 || state.rotation != 0) {
            PageTransform tr;
            tr.pivotX = x + state.x + item.placement.pivotX;
            tr.pivotY = y + state.y + item.placement.pivotY;
            tr.scaleX = state.scaleX;
            tr.scaleY = state.scaleY;
            tr.rotation = float(state.rotation);
            tr.level = state.level;
            setTransform(&tr);
        } else {
            setTransform(nullptr);
        }
        drawAnimation(x + state.x, y + state.y, sprite, item.placement.animation, state.localTime, animLoop,
                      flags, level, colour);
        // Clearing the transform here keeps it from leaking into the next placement or into later
        // draws on the page.
        setTransform(nullptr);

        // A placement that left early on an empty intersection never called setClip, so only
        // placements that did set a clip restore it.
        if (clipped) {
            setClip(savedClip.left, savedClip.top, savedClip.right, savedClip.bottom);
            enableClip(savedClipEnabled);
        }
    }
    // True whenever the scene exists, even if nothing was drawn.
    return true;
}

}  // namespace zembla
