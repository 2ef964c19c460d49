// The blocks after the frames: the version-30 legacy block, ANI_DATA and
// MULTISCN, and what a bad one costs (only itself).
#include <gtest/gtest.h>

#include "gfx/AnimationTiming.h"
#include "gfx/SpriteTestSupport.h"
#include "spritewriter/SpriteWriter.h"

namespace zembla {
namespace {

using test::RecordingSprite;

// Hands the bytes to loadMemory with the wanted format 555 and the name "chunk.spr", and returns
// loadMemory's result, so each test can assert that the load as a whole succeeded before it looks
// at the chunks.
bool loadBytes(RecordingSprite& sprite, const std::vector<uint8_t>& bytes) {
    return sprite.loadMemory(bytes.data(), bytes.size(), 555, "chunk.spr");
}

// Every chunk test starts from the same two stored frames, a 2x2 and a 1x1. That makes a frame
// count of 2 the fixed point the tests check against: a bad or missing block after the frames must
// never cost these two frames.
SpriteWriter withFrames() {
    SpriteWriter writer;
    writer.addFrame(2, 2, {1, 2, 3, 4});
    writer.addFrame(1, 1, {5});
    return writer;
}

TEST(SpriteChunks, AnimationsKeepStepsKeysAndTheirTiming) {
    SpriteWriter writer = withFrames();
    spr::AniKey tweened = makeKey(1, -5, 9);
    tweened.tween = 1;
    tweened.effect = 3;
    tweened.rotation = -45;
    // The four steps have durations 100, 0, 250 and -20. Their running ends are 100, 100 + 0 =
    // 100, 100 + 250 = 350 and 350 + 0 = 350 once the negative one is clamped, which is what
    // stepEnd and length are checked against below.
    writer.addAnimation("walk",
                        {{100, {makeKey(0), tweened}}, {0, {}}, {250, {makeKey(1)}}, {-20, {makeKey(0)}}});
    // An animation with no steps still loads as the second animation, and animationLength gives it
    // 0.
    writer.addAnimation("empty", {});
    RecordingSprite sprite;
    ASSERT_TRUE(loadBytes(sprite, writer.write()));
    ASSERT_EQ(sprite.animationCount(), 2);
    const Animation& a = *sprite.animation(0);
    EXPECT_EQ(a.name, "walk");
    ASSERT_EQ(a.steps.size(), 4u);
    ASSERT_EQ(a.steps[0].keys.size(), 2u);
    EXPECT_EQ(a.steps[0].keys[1].x, -5);
    EXPECT_EQ(a.steps[0].keys[1].y, 9);
    EXPECT_EQ(a.steps[0].keys[1].tween, 1);
    EXPECT_EQ(a.steps[0].keys[1].effect, 3);
    EXPECT_EQ(a.steps[0].keys[1].rotation, -45);
    // A negative duration counts as 0 so that the step ends keep rising.
    EXPECT_EQ(a.steps[3].duration, 0);
    EXPECT_EQ(a.stepEnd, (std::vector<uint32_t>{100, 100, 350, 350}));
    EXPECT_EQ(a.length, 350u);
    EXPECT_EQ(animationLength(sprite, 0), 350u);
    EXPECT_EQ(animationLength(sprite, 1), 0u);
    // Index 2 is past the two loaded animations, and animationLength answers 0 for it rather than
    // failing.
    EXPECT_EQ(animationLength(sprite, 2), 0u);
    // Time 101 is past the first end (100). The zero-length step 1 also ends at 100, so it is
    // passed over and step 2, which ends at 350, is chosen.
    EXPECT_EQ(stepAt(a, 101, false), 2);  // the index was built at load
    // A time equal to a step's end still belongs to that step: 100 gives step 0, not the empty
    // step 1 that ends at the same time.
    EXPECT_EQ(stepAt(a, 100, false), 0);
}

// Each case corrupts one field of the animation chunk in a copy of a good file. The load must
// still succeed with both frames and no error text, and only the animations are lost.
TEST(SpriteChunks, BadAnimationChunkDropsOnlyTheAnimations) {
    SpriteWriter writer = withFrames();
    writer.addAnimation("a", {{100, {makeKey(0)}}, {100, {makeKey(1)}}});
    writer.addScene("s", {SceneItemSpec::placementOf(0, 0, 0, 0, 1)});
    SpriteLayout layout;
    // Passing a layout makes write record where each block starts, so animationBlock is the byte
    // offset that every case below patches relative to.
    const std::vector<uint8_t> good = writer.write(&layout);
    const size_t ani = layout.animationBlock;
    // The first step's key count is reached by skipping the chunk head and then the first
    // animation's head.
    const size_t firstStep = ani + sizeof(spr::AniChunkHead) + sizeof(spr::AniHead);
    struct Case {
        const char* what;
        size_t offset;
        int32_t value;
        size_t width;
        int scenes;  // the scene chunk is looked for where the animation chunk began
    } cases[] = {
        {"wrong tag", ani + 2, 'X', 1, 0},
        {"chunk version 101", ani + 10, 101, 4, 0},
        {"animation count past the end", ani + 14, 1000000, 4, 0},
        {"negative step count", ani + 50 + 32, -2, 4, 0},
        {"key count past the end", firstStep, 0x10000, 4, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        // Only the first c.width bytes of the value are copied, so the one-byte tag case replaces
        // a single byte while the others overwrite four-byte fields.
        std::memcpy(bytes.data() + c.offset, &c.value, c.width);
        RecordingSprite sprite;
        ASSERT_TRUE(loadBytes(sprite, bytes)) << c.what;
        EXPECT_EQ(sprite.frameCount(), 2) << c.what;
        EXPECT_EQ(sprite.animationCount(), 0) << c.what;
        // Every case here expects 0 scenes even though a good scene was written after the
        // animations.
        EXPECT_EQ(sprite.sceneCount(), c.scenes) << c.what;
        // A dropped chunk leaves no error text, unlike a failed frame, which leaves exactly one.
        EXPECT_TRUE(sprite.errors.empty());
    }
    // Animation count above 0 in the header but the file goes straight on to
    // its scenes: no animations, the scenes are found.
    SpriteWriter scenesOnly = withFrames();
    scenesOnly.setAnimationCount(3).addScene("s", {SceneItemSpec::textOf(40, "x")});
    RecordingSprite sprite;
    ASSERT_TRUE(loadBytes(sprite, scenesOnly.write()));
    EXPECT_EQ(sprite.animationCount(), 0);
    // The header's claimed count of 3 yields no animations, and the scene written directly after
    // the frames is still found.
    EXPECT_EQ(sprite.sceneCount(), 1);
}

TEST(SpriteChunks, ScenesKeepAllFiveItemTypesAndTheirLengths) {
    SpriteWriter writer = withFrames();
    writer.addAnimation("a", {{200, {makeKey(0)}}, {300, {makeKey(1)}}});  // 500 ms
    spr::PlacementKey pk{};
    pk.time = 50;
    pk.x = 7;
    pk.level = 12;
    pk.rotation = 90;
    pk.scaleX = 150;
    pk.scaleY = 50;
    spr::ClipKey ck{};
    ck.time = 10;
    ck.right = 99;
    SceneItemSpec timed = SceneItemSpec::placementOf(100, 0, 3, 4, 1, {pk});
    // With a duration set, this item's end is its start plus the duration (100 + 5000) rather than
    // the animation's length times its repeat.
    timed.placement.duration = 5000;
    timed.placement.clip = 1;
    timed.placement.level = 20;
    timed.name = "timed";
    writer.addScene("all",
                    {SceneItemSpec::empty(7000), SceneItemSpec::placementOf(1000, 0, 1, 2, 2), timed,
                     SceneItemSpec::soundOf(9000, "Sound\\boom.wav"),
                     SceneItemSpec::clipOf(300, 4000, 1, 2, 3, 4, {ck}), SceneItemSpec::textOf(20, "안녕")});
    writer.addScene("one placement", {SceneItemSpec::placementOf(250, 0, 0, 0, 3)});
    writer.addScene("nothing", {});
    RecordingSprite sprite;
    ASSERT_TRUE(loadBytes(sprite, writer.write()));
    ASSERT_EQ(sprite.sceneCount(), 3);
    const Scene& s = *sprite.scene(0);
    EXPECT_EQ(s.name, "all");
    ASSERT_EQ(s.items.size(), 6u);
    EXPECT_EQ(s.items[0].type, spr::kItemEmpty);
    EXPECT_EQ(s.items[1].placement.repeat, 2);
    EXPECT_EQ(s.items[2].name, "timed");
    EXPECT_EQ(s.items[2].placement.clip, 1);
    EXPECT_EQ(s.items[2].placement.level, 20);
    ASSERT_EQ(s.items[2].placementKeys.size(), 1u);
    EXPECT_EQ(s.items[2].placementKeys[0].rotation, 90);
    EXPECT_EQ(s.items[2].placementKeys[0].scaleX, 150);
    EXPECT_STREQ(s.items[3].sound.file, "Sound\\boom.wav");
    EXPECT_EQ(s.items[4].clip.duration, 4000);
    ASSERT_EQ(s.items[4].clipKeys.size(), 1u);
    EXPECT_EQ(s.items[4].clipKeys[0].right, 99);
    // The non-ASCII text must come back unchanged through the text item's payload.
    EXPECT_EQ(s.items[5].text, "안녕");
    // Ends: empty 7000, placement 1000 + 500 x 2, timed 100 + 5000, sound 9000
    // (its start), clip 300 + 4000, text 20. The latest is the sound cue.
    EXPECT_EQ(sceneLength(sprite, 0), 9000u);
    // The single placement starts at 250, and its last argument is the repeat count, as items[1]
    // shows for the previous scene. The animation is 200 + 300 = 500 ms, so 250 + 500 x 3 = 1750.
    EXPECT_EQ(sceneLength(sprite, 1), 250u + 1500u);
    // A scene with no items has length 0, and index 3, past the three scenes, also gives 0.
    EXPECT_EQ(sceneLength(sprite, 2), 0u);
    EXPECT_EQ(sceneLength(sprite, 3), 0u);
}

TEST(SpriteChunks, ChunkVersion100GetsTheDefaults) {
    SpriteWriter writer = withFrames();
    writer.addAnimation("a", {{400, {makeKey(0)}}});
    spr::PlacementKey pk{};
    pk.time = 10;
    pk.level = 3;
    pk.rotation = 45;
    pk.scaleX = pk.scaleY = 7;
    SceneItemSpec item = SceneItemSpec::placementOf(0, 0, 0, 0, 2, {pk, pk});
    item.placement.level = 5;
    item.placement.rotation = 30;
    item.placement.scaleX = item.placement.scaleY = 10;
    item.placement.duration = 60;
    // The values set just above on the item and on its two keys are written into a version-100
    // scene chunk. The loader replaces level, rotation, scale and duration with the defaults
    // checked below and keeps the rest.
    writer.setSceneChunkVersion(100).addScene("old", {item});
    RecordingSprite sprite;
    ASSERT_TRUE(loadBytes(sprite, writer.write()));
    const SceneItem& loaded = sprite.scene(0)->items[0];
    EXPECT_EQ(loaded.placement.level, 31);
    EXPECT_EQ(loaded.placement.rotation, 0);
    EXPECT_EQ(loaded.placement.scaleX, 100);
    EXPECT_EQ(loaded.placement.scaleY, 100);
    EXPECT_EQ(loaded.placement.duration, 0);
    for (const spr::PlacementKey& k : loaded.placementKeys) {
        EXPECT_EQ(k.level, 31);
        EXPECT_EQ(k.rotation, 0);
        EXPECT_EQ(k.scaleX, 100);
        EXPECT_EQ(k.scaleY, 100);
        EXPECT_EQ(k.time, 10u);  // the rest is kept
    }
    // Animation 0 is one 400 ms step and the item's repeat is 2, starting at 0: 400 x 2 = 800.
    EXPECT_EQ(sceneLength(sprite, 0), 800u);  // duration 0: length x repeat
}

// A payload whose size disagrees with its type invalidates the whole chunk.
TEST(SpriteChunks, PayloadSizeMismatchDropsAllScenes) {
    // Builds an item whose payload bytes are written exactly as given, without the writer's own
    // encoding, so each case can declare counts or sizes that disagree with the bytes that follow.
    auto raw = [](int32_t type, std::vector<uint8_t> payload) {
        SceneItemSpec item;
        item.type = type;
        item.rawPayload = std::move(payload);
        return item;
    };
    spr::PlacementHead head{};
    head.keyCount = 2;  // but only one key follows
    std::vector<uint8_t> oneKeyShort(sizeof(head) + sizeof(spr::PlacementKey));
    std::memcpy(oneKeyShort.data(), &head, sizeof(head));
    spr::ClipHead clip{};
    clip.keyCount = -1;
    std::vector<uint8_t> negativeClip(sizeof(clip));
    std::memcpy(negativeClip.data(), &clip, sizeof(clip));
    spr::TextHead text{};
    text.textLength = 10;  // but 4 bytes follow
    std::vector<uint8_t> shortText(sizeof(text) + 4);
    std::memcpy(shortText.data(), &text, sizeof(text));
    struct Case {
        const char* what;
        SceneItemSpec item;
    } cases[] = {
        {"sound cue of 99 bytes", raw(spr::kItemSound, std::vector<uint8_t>(99))},
        {"empty item with a payload", raw(spr::kItemEmpty, {1})},
        {"placement with a missing key", raw(spr::kItemPlacement, oneKeyShort)},
        {"clip track with a negative key count", raw(spr::kItemClip, negativeClip)},
        {"text longer than its payload", raw(spr::kItemText, shortText)},
        {"type 5", raw(5, {})},
        {"type -1", raw(-1, {})},
    };
    // Each file has a good scene before the bad one. Both are lost, while the two frames and the
    // one animation survive, so a bad item costs its whole scene chunk but nothing before it.
    for (const Case& c : cases) {
        SpriteWriter writer = withFrames();
        writer.addAnimation("a", {{100, {makeKey(0)}}});
        writer.addScene("good", {SceneItemSpec::textOf(0, "fine")});
        writer.addScene("bad", {SceneItemSpec::empty(0), c.item});
        RecordingSprite sprite;
        ASSERT_TRUE(loadBytes(sprite, writer.write())) << c.what;
        EXPECT_EQ(sprite.sceneCount(), 0) << c.what;
        EXPECT_EQ(sprite.frameCount(), 2) << c.what;
        EXPECT_EQ(sprite.animationCount(), 1) << c.what;
    }
}

// Files whose remaining bytes are exactly the eight-byte tag, or 64 bytes that are not the tag,
// end with no scenes and still load along with their animation.
TEST(SpriteChunks, SceneChunkNeedsMoreThanEightBytesAndItsTag) {
    SpriteWriter writer = withFrames();
    writer.addAnimation("a", {{100, {makeKey(0)}}});
    std::vector<uint8_t> bytes = writer.write();
    const std::vector<uint8_t> tagOnly = {'M', 'U', 'L', 'T', 'I', 'S', 'C', 'N'};
    bytes.insert(bytes.end(), tagOnly.begin(), tagOnly.end());
    RecordingSprite sprite;
    ASSERT_TRUE(loadBytes(sprite, bytes));  // exactly eight bytes remain: no scenes
    EXPECT_EQ(sprite.sceneCount(), 0);
    EXPECT_EQ(sprite.animationCount(), 1);
    // Removes the eight tag bytes before appending the filler. The same sprite object is loaded
    // again, and the scene count is read from that second load.
    bytes.resize(bytes.size() - 8);
    bytes.insert(bytes.end(), 64, 'x');  // trailing bytes that are not a scene chunk
    ASSERT_TRUE(loadBytes(sprite, bytes));
    EXPECT_EQ(sprite.sceneCount(), 0);
}

TEST(SpriteChunks, Version30KeepsTheLegacyBlockAsBytes) {
    const std::vector<uint8_t> block = makeLegacyBlock(2, 2, 1, 3, 2);
    SpriteWriter writer = withFrames();
    writer.setVersion(30).setLegacyBlock(block);
    RecordingSprite sprite;
    ASSERT_TRUE(loadBytes(sprite, writer.write()));
    // The block is kept as exactly the bytes written, and no animations are built from it.
    EXPECT_EQ(sprite.legacyAnimations(), block);
    EXPECT_EQ(sprite.animationCount(), 0);
    EXPECT_EQ(sprite.frameCount(), 2);
    // Cut short (a point count that runs past the end): dropped, the load succeeds.
    std::vector<uint8_t> bytes = writer.write();
    bytes.pop_back();
    ASSERT_TRUE(loadBytes(sprite, bytes));
    // The same sprite is reloaded from the shorter bytes, and its earlier legacy block is gone
    // with the cut one.
    EXPECT_TRUE(sprite.legacyAnimations().empty());
    EXPECT_EQ(sprite.frameCount(), 2);
    // Version 30 reads no ANI_DATA even when one follows.
    SpriteWriter v30 = withFrames();
    v30.setVersion(30).addAnimation("a", {{100, {makeKey(0)}}});
    // The animation chunk the writer appended after the frames is ignored for version 30, and the
    // load still succeeds.
    ASSERT_TRUE(loadBytes(sprite, v30.write()));
    EXPECT_EQ(sprite.animationCount(), 0);
}

}  // namespace
}  // namespace zembla
