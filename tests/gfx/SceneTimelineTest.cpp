#include "gfx/SceneTimeline.h"

#include <gtest/gtest.h>

namespace zembla {
namespace {

SceneItem placement(uint32_t start, std::vector<spr::PlacementKey> keys) {
    SceneItem item;
    item.type = spr::kItemPlacement;
    item.start = start;
    item.placement.x = 10;
    item.placement.y = 20;
    item.placement.level = 31;
    item.placement.scaleX = item.placement.scaleY = 100;
    item.placementKeys = std::move(keys);
    return item;
}

spr::PlacementKey key(uint32_t time, int x, int y, int easing = 0) {
    spr::PlacementKey k{};
    k.time = time;
    k.x = x;
    k.y = y;
    k.easing = int8_t(easing);
    k.level = 31;
    k.scaleX = k.scaleY = 100;
    return k;
}

TEST(SceneTimeline, PlacementInterpolatesFromTheHeadThroughItsKeys) {
    const SceneItem item = placement(1000, {key(100, 110, 20), key(300, 110, 220)});
    PlacementState s;
    EXPECT_FALSE(placementStateAt(item, 999, s));  // nothing before the start
    struct Case {
        uint32_t t;
        int x, y;
    } cases[] = {
        {1000, 10, 20},    // local time 0: the head
        {1050, 60, 20},    // halfway from the head (time 0) to the first key
        {1100, 110, 20},   // on the first key
        {1201, 110, 121},  // 101/200 of the way: trunc(0.505 * 200 + 0.5) = 101
        {1300, 110, 220},  // on the last key
        {5000, 110, 220},  // after it: the last key's values
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(placementStateAt(item, c.t, s));
        EXPECT_EQ(s.localTime, c.t - 1000);
        EXPECT_EQ(s.x, c.x) << c.t;
        EXPECT_EQ(s.y, c.y) << c.t;
    }
}

TEST(SceneTimeline, EasingComesFromTheLaterKeyAndEqualTimesArePassedOver) {
    // The key at time 0 has the head's time and is passed over, so the head's
    // values start the first segment; the later key's ease-out shapes it.
    const SceneItem item = placement(0, {key(0, 500, 500), key(100, 110, 20, 100)});
    PlacementState s;
    ASSERT_TRUE(placementStateAt(item, 50, s));
    EXPECT_GT(s.x, 60);  // ahead of linear (60) because of the ease-out
    EXPECT_EQ(s.y, 20);
}

TEST(SceneTimeline, ClipTrackRectangleAndLinking) {
    Scene scene;
    scene.items.push_back(placement(0, {}));
    scene.items[0].placement.clip = 1;
    scene.items.push_back(placement(0, {}));  // not clipped
    SceneItem sound;
    sound.type = spr::kItemSound;
    scene.items.push_back(sound);
    SceneItem clip;
    clip.type = spr::kItemClip;
    clip.start = 100;
    clip.clip.duration = 200;
    clip.clip.left = 0;
    clip.clip.top = 0;
    clip.clip.right = 100;
    clip.clip.bottom = 50;
    spr::ClipKey k{};
    k.time = 200;
    k.right = 300;
    k.bottom = 250;
    clip.clipKeys.push_back(k);
    scene.items.push_back(clip);

    EXPECT_EQ(linkedClipTrack(scene, 0), 3);   // the nearest clip track after it
    EXPECT_EQ(linkedClipTrack(scene, 1), -1);  // clip flag 0
    EXPECT_EQ(linkedClipTrack(scene, 3), -1);  // not a placement

    const SceneRect mid = clipRectAt(scene.items[3], 200);
    EXPECT_EQ(mid.right, 200);
    EXPECT_EQ(mid.bottom, 150);
    const SceneRect end = clipRectAt(scene.items[3], 400);
    EXPECT_EQ(end.right, 300);
}

}  // namespace
}  // namespace zembla

namespace zembla {
namespace {

TEST(SceneTimeline, ItemEndsNeverWrap) {
    xSprite none;
    SceneItem clip;
    clip.type = spr::kItemClip;
    clip.start = 100;
    clip.clip.duration = -50;  // a lying file
    EXPECT_EQ(sceneItemEnd(none, clip), 100u);
    clip.start = 0xFFFFFFF0u;
    clip.clip.duration = 1000;
    EXPECT_EQ(sceneItemEnd(none, clip), 0xFFFFFFFFu);
    SceneItem placed;
    placed.type = spr::kItemPlacement;
    placed.start = 10;
    placed.placement.duration = -1;
    EXPECT_EQ(sceneItemEnd(none, placed), 10u);
}

}  // namespace
}  // namespace zembla
