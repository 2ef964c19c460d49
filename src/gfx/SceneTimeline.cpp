/*
 * Computes where scene items are at a given scene time: end times for placements and clip tracks,
 * the keyed placement state and clip rectangle at a time, and which clip track a placement uses.
 * Placement and clip keys share one key walk, each with its own conversion and lerp, and nothing
 * is kept between calls. sceneItemEnd needs the sprite's animations to be loaded already, because
 * a placement of duration 0 takes its length from its animation.
 */
#include "gfx/SceneTimeline.h"

#include <algorithm>
#include <cmath>

#include "gfx/AnimationTiming.h"

namespace zembla {

namespace {

// Rounds by adding 0.5 and then truncating. The difference is taken in 64 bits, so two far-apart
// int32 values cannot overflow it. Example: from 10 to 20 at s 0.25 gives 2.5 + 0.5 = 3, so the
// result is 13.
int32_t interpolate(int32_t from, int32_t to, float s) {
    return from + int32_t(std::trunc(s * float(int64_t(to) - int64_t(from)) + 0.5f));
}

// Keyed values share one scheme: start from the head's values at time 0, find
// the first key later than the local time u, pass over keys at the same time
// as the state before them, and interpolate towards the later key, eased with
// the later key's easing. After the last key: the last key's values.
template <class Values, class Key, class FromKey, class Lerp>
Values keyedValues(const Values& head, const std::vector<Key>& keys, uint32_t u, FromKey fromKey, Lerp lerp) {
    // Example: with keys at 100 and 300 and u at 200, the key at 100 becomes the start state. Then
    // s = ease(100 / 200) with the easing of the key at 300. The divisor is never 0, because the
    // later key is past u and u is not before previousTime.
    if (u == 0 || keys.empty()) return head;
    Values previous = head;
    uint32_t previousTime = 0;
    for (const Key& key : keys) {
        // A key at time 0 is skipped as well, so the head's values, not that key's, are where the
        // walk starts.
        if (key.time == previousTime) continue;
        if (key.time > u) {
            const float s = ease(float(u - previousTime) / float(key.time - previousTime), int(key.easing));
            return lerp(previous, fromKey(key), s);
        }
        previous = fromKey(key);
        previousTime = key.time;
    }
    return fromKey(keys.back());
}

PlacementState lerpPlacement(const PlacementState& a, const PlacementState& b, float s) {
    PlacementState r;
    r.x = interpolate(a.x, b.x, s);
    r.y = interpolate(a.y, b.y, s);
    r.level = interpolate(a.level, b.level, s);
    r.rotation = interpolate(a.rotation, b.rotation, s);
    r.scaleX = interpolate(a.scaleX, b.scaleX, s);
    r.scaleY = interpolate(a.scaleY, b.scaleY, s);
    return r;
}

SceneRect lerpRect(const SceneRect& a, const SceneRect& b, float s) {
    return {interpolate(a.left, b.left, s), interpolate(a.top, b.top, s), interpolate(a.right, b.right, s),
            interpolate(a.bottom, b.bottom, s)};
}

}  // namespace

namespace {
// start + length, saturating; a negative duration from a file counts as 0.
uint32_t endAfter(uint32_t start, int64_t length) {
    return uint32_t(std::min<int64_t>(int64_t(start) + std::max<int64_t>(length, 0), UINT32_MAX));
}
}  // namespace

// Example: a placement starting at 500 with duration 0, animation length 1200 and repeat 3 ends at
// 4100. A negative repeat makes it end at its start.
uint32_t sceneItemEnd(const xSprite& sprite, const SceneItem& item) {
    if (item.type == spr::kItemPlacement) {
        if (item.placement.duration != 0) return endAfter(item.start, item.placement.duration);
        const int64_t length = int64_t(animationLength(sprite, item.placement.animation)) *
                               int64_t(std::max(item.placement.repeat, 0));
        return endAfter(item.start, length);
    }
    if (item.type == spr::kItemClip) return endAfter(item.start, item.clip.duration);
    return item.start;
}

bool placementStateAt(const SceneItem& item, uint32_t t, PlacementState& out) {
    if (t < item.start) return false;
    const uint32_t u = t - item.start;
    const spr::PlacementHead& h = item.placement;
    PlacementState head;
    head.x = h.x;
    head.y = h.y;
    head.level = h.level;
    head.scaleX = h.scaleX;
    head.scaleY = h.scaleY;
    head.rotation = h.rotation;
    auto fromKey = [](const spr::PlacementKey& k) {
        PlacementState s;
        s.x = k.x;
        s.y = k.y;
        s.level = k.level;
        s.scaleX = k.scaleX;
        s.scaleY = k.scaleY;
        s.rotation = k.rotation;
        return s;
    };
    out = keyedValues(head, item.placementKeys, u, fromKey, lerpPlacement);
    out.localTime = u;
    return true;
}

SceneRect clipRectAt(const SceneItem& item, uint32_t t) {
    // Before the item's start, u is clamped to 0, which makes keyedValues return the head
    // rectangle.
    const uint32_t u = t >= item.start ? t - item.start : 0;
    const SceneRect head{item.clip.left, item.clip.top, item.clip.right, item.clip.bottom};
    auto fromKey = [](const spr::ClipKey& k) { return SceneRect{k.left, k.top, k.right, k.bottom}; };
    return keyedValues(head, item.clipKeys, u, fromKey, lerpRect);
}

int linkedClipTrack(const Scene& scene, int itemIndex) {
    if (itemIndex < 0 || size_t(itemIndex) >= scene.items.size()) return -1;
    const SceneItem& item = scene.items[size_t(itemIndex)];
    // The search does not stop at the next item: items in between are passed over until the first
    // clip track.
    if (item.type != spr::kItemPlacement || item.placement.clip != 1) return -1;
    for (size_t i = size_t(itemIndex) + 1; i < scene.items.size(); ++i)
        if (scene.items[i].type == spr::kItemClip) return int(i);
    return -1;
}

}  // namespace zembla
