// Loading sprite files: the header checks and their texts, every frame kind,
// the 5-6-5 conversion and files whose counts or sizes lie.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "gfx/FrameCoding.h"
#include "gfx/PixelFormat.h"
#include "gfx/SpriteTestSupport.h"
#include "spritewriter/SpriteWriter.h"

namespace zembla {
namespace {

using test::bandPixels;
using test::RecordingSprite;

// Colour key given to most frames here and passed to bandPixels as its third argument, so the
// generated pixels and the record's key agree.
constexpr uint16_t kKey = 0x7C1F;

// The wanted format defaults to 555. The 5-6-5 test also passes 16 to get the pixels exactly as
// stored.
bool loadBytes(RecordingSprite& sprite, const std::vector<uint8_t>& bytes, int wanted = 555) {
    return sprite.loadMemory(bytes.data(), bytes.size(), wanted, "test.spr");
}

// Checks everything a failed load or a clear must reset: no frames, animations, scenes or legacy
// bytes, and header version 0.
void expectEmpty(const xSprite& sprite) {
    EXPECT_EQ(sprite.frameCount(), 0);
    EXPECT_EQ(sprite.animationCount(), 0);
    EXPECT_EQ(sprite.sceneCount(), 0);
    EXPECT_TRUE(sprite.legacyAnimations().empty());
    EXPECT_EQ(sprite.header().version, 0);
}

TEST(SpriteLoader, RefusesWrongVersionsAndMagicWithTheirTexts) {
    struct Case {
        int16_t version;
        bool ok;
    } cases[] = {{29, false}, {30, true}, {31, true}, {32, true}, {33, false}};
    for (const Case& c : cases) {
        SpriteWriter writer;
        writer.setVersion(c.version).addFrame(2, 1, {1, 2});
        RecordingSprite sprite;
        EXPECT_EQ(loadBytes(sprite, writer.write()), c.ok) << c.version;
        if (c.ok) {
            EXPECT_TRUE(sprite.errors.empty());
            EXPECT_EQ(sprite.frameCount(), 1);
        } else {
            EXPECT_EQ(sprite.errors,
                      std::vector<std::string>{"스프라이트 버전이 일치하지 않습니다(test.spr)"});
            expectEmpty(sprite);
        }
    }
    std::vector<uint8_t> bytes = SpriteWriter().write();
    bytes[12] = ' ';  // all 13 magic bytes count, the NUL too
    RecordingSprite sprite;
    EXPECT_FALSE(loadBytes(sprite, bytes));
    EXPECT_EQ(sprite.errors, std::vector<std::string>{"스프라이트 파일이 아닙니다(test.spr)"});
    sprite.errors.clear();
    bytes = SpriteWriter().write();
    bytes.resize(27);  // shorter than the header
    EXPECT_FALSE(loadBytes(sprite, bytes));
    EXPECT_EQ(sprite.errors, std::vector<std::string>{"스프라이트 파일이 아닙니다(test.spr)"});
}

TEST(SpriteLoader, HeaderOnlyFileIsAnEmptySprite) {
    RecordingSprite sprite;
    ASSERT_TRUE(loadBytes(sprite, SpriteWriter().write()));
    EXPECT_EQ(sprite.frameCount(), 0);
    EXPECT_EQ(sprite.animationCount(), 0);
    EXPECT_EQ(sprite.sceneCount(), 0);
    // Even an empty writer puts version 32 in its header, and the loader reports it.
    EXPECT_EQ(sprite.header().version, 32);
    // Asking for a frame that does not exist returns nullptr rather than failing.
    EXPECT_EQ(sprite.frame(0), nullptr);
    EXPECT_TRUE(sprite.errors.empty());
}

TEST(SpriteLoader, LoadsFromAFileAndReportsAMissingOne) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "zembla_sprite_loader_test.spr").string();
    SpriteWriter writer;
    writer.addFrame(3, 2, bandPixels(3, 2, kKey), {.colourKey = kKey});
    ASSERT_TRUE(writer.writeFile(path));
    RecordingSprite sprite;
    EXPECT_TRUE(sprite.load(path));
    EXPECT_EQ(sprite.frameCount(), 1);
    // Once the file is removed, the same path fails to open. The error text embeds the path in
    // parentheses, and the sprite is left empty after its earlier successful load.
    std::remove(path.c_str());
    EXPECT_FALSE(sprite.load(path));
    EXPECT_EQ(sprite.errors, std::vector<std::string>{"파일 오픈에 실패하였습니다(" + path + ")"});
    expectEmpty(sprite);
    sprite.errors.clear();
    EXPECT_FALSE(sprite.load(std::filesystem::temp_directory_path().string()));  // a folder
    // For a folder only the number of error texts is checked, not their wording.
    EXPECT_EQ(sprite.errors.size(), 1u);
}

// Every stored frame kind comes back pixel for pixel with its record fields.
TEST(SpriteLoader, StoredFrameKindsRoundTrip) {
    const int w = 13, h = 7;
    const std::vector<uint16_t> pixels = bandPixels(w, h, kKey);
    std::vector<uint8_t> plane(size_t(w) * h);
    for (size_t i = 0; i < plane.size(); ++i) plane[i] = uint8_t(i % 32);
    const spr::FrameRect rect{5, 1, 2, 3, 4, 0};
    struct Kind {
        bool runCoded, withPlane;
    } kinds[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    SpriteWriter writer;
    for (const Kind& k : kinds) {
        FrameOptions o{.colourKey = kKey,
                       .runCoded = k.runCoded,
                       .offsetX = -3,
                       .offsetY = 4,
                       .anchorX = 6,
                       .anchorY = -1};
        // The plane has one byte per pixel (13 x 7 = 91 bytes), cycling through 0 to 31.
        if (k.withPlane) o.plane = plane;
        o.rectsA = {rect};
        o.rectsB = {rect, rect};
        writer.addFrame(w, h, pixels, o);
    }
    RecordingSprite sprite;
    ASSERT_TRUE(loadBytes(sprite, writer.write()));
    ASSERT_EQ(sprite.frameCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const SpriteFrame& f = *sprite.frame(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(f.runCoded, kinds[i].runCoded);
        EXPECT_EQ(f.hasPlane(), kinds[i].withPlane);
        // A frame with an opacity plane reports format 5558, and the others report 555.
        EXPECT_EQ(f.frameFormat, kinds[i].withPlane ? 5558 : 555);
        EXPECT_EQ(f.width, w);
        EXPECT_EQ(f.height, h);
        EXPECT_EQ(f.colourKey, kKey);
        EXPECT_EQ(f.offsetX, -3);
        EXPECT_EQ(f.offsetY, 4);
        EXPECT_EQ(f.anchorX, 6);
        EXPECT_EQ(f.anchorY, -1);
        ASSERT_EQ(f.rectsA.size(), 1u);
        ASSERT_EQ(f.rectsB.size(), 2u);
        EXPECT_EQ(f.rectsB[1].bottom, 4);
        std::vector<uint16_t> expanded;
        expandFrame(f, expanded);
        // expandFrame turns plain and run-coded frames alike back into full rows, so every kind
        // must match the same source pixels.
        EXPECT_EQ(expanded, pixels);
        if (f.hasPlane()) {
            EXPECT_EQ(std::vector<uint8_t>(f.plane(), f.plane() + plane.size()), plane);
        }
    }
}

TEST(SpriteLoader, ZeroSizedFramesLoadAndExpandToNothing) {
    SpriteWriter writer;
    writer.setPixelFormat(565);
    writer.addFrame(0, 0, {}, {});
    writer.addFrame(0, 3, {}, {.runCoded = true});  // three rows, each one run (0, 0)
    // A 4x0 frame given an empty plane loads as well.
    writer.addFrame(4, 0, {}, {.plane = {}});
    RecordingSprite sprite;
    ASSERT_TRUE(loadBytes(sprite, writer.write()));
    ASSERT_EQ(sprite.frameCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // The output starts with one element, so the check shows that expandFrame empties it
        // rather than leaving old contents behind.
        std::vector<uint16_t> out{1};
        expandFrame(*sprite.frame(i), out);
        EXPECT_TRUE(out.empty()) << i;
    }
    EXPECT_TRUE(validateRunCoded(*sprite.frame(1)));
}

TEST(SpriteLoader, Converts565To555AndLeaves4444Alone) {
    // Pure red, pure green (lowest green bit set too), pure blue, and the key.
    const uint16_t key565 = 0xF81F;
    // 0x0020 has only the lowest 5-6-5 green bit set, which does not survive into 5-5-5, so it
    // becomes 0. 0xFFFF becomes 0x7FFF.
    const std::vector<uint16_t> in565 = {0xF800, 0x07E0, 0x001F, key565, 0x0020, 0xFFFF};
    const std::vector<uint16_t> in555 = {0x7C00, 0x03E0, 0x001F, 0x7C1F, 0x0000, 0x7FFF};
    std::vector<uint8_t> plane = {0, 7, 31, 255, 1, 2};
    for (bool runCoded : {false, true}) {
        SpriteWriter writer;
        writer.setPixelFormat(565).addFrame(6, 1, in565,
                                            {.colourKey = key565, .runCoded = runCoded, .plane = plane});
        const std::vector<uint8_t> bytes = writer.write();
        RecordingSprite sprite;
        ASSERT_TRUE(loadBytes(sprite, bytes));
        // Loading with 555 wanted also rewrites the format in the header.
        EXPECT_EQ(sprite.header().pixelFormat, 555);
        const SpriteFrame& f = *sprite.frame(0);
        EXPECT_EQ(f.colourKey, 0x7C1F);
        std::vector<uint16_t> expanded;
        expandFrame(f, expanded);
        EXPECT_EQ(expanded, in555) << "runCoded=" << runCoded;
        EXPECT_TRUE(!runCoded || validateRunCoded(f));                     // run counts untouched
        EXPECT_EQ(std::vector<uint8_t>(f.plane(), f.plane() + 6), plane);  // never the plane
        // Wanted 16: as stored.
        ASSERT_TRUE(loadBytes(sprite, bytes, 16));
        EXPECT_EQ(sprite.header().pixelFormat, 565);
        expandFrame(*sprite.frame(0), expanded);
        EXPECT_EQ(expanded, in565);
    }
    SpriteWriter writer;
    // 4444 pixels and their key stay exactly as stored even though 555 is wanted.
    writer.setPixelFormat(4444).addFrame(6, 1, in565, {.colourKey = key565});
    RecordingSprite sprite;
    ASSERT_TRUE(loadBytes(sprite, writer.write()));
    EXPECT_EQ(sprite.header().pixelFormat, 4444);
    EXPECT_EQ(sprite.frame(0)->colourKey, key565);
    EXPECT_EQ(std::vector<uint16_t>(sprite.frame(0)->pixels(), sprite.frame(0)->pixels() + 6), in565);
}

// clear must reset everything, and a second load into the same object must bring back one frame,
// one animation and one scene.
TEST(SpriteLoader, ClearFreesEverythingAndTheSpriteLoadsAgain) {
    SpriteWriter writer;
    writer.addFrame(2, 2, {1, 2, 3, 4});
    writer.addAnimation("a", {{100, {makeKey(0)}}});
    writer.addScene("s", {SceneItemSpec::placementOf(0, 0, 0, 0, 1)});
    RecordingSprite sprite;
    ASSERT_TRUE(loadBytes(sprite, writer.write()));
    sprite.clear();
    expectEmpty(sprite);
    ASSERT_TRUE(loadBytes(sprite, writer.write()));
    EXPECT_EQ(sprite.frameCount(), 1);
    EXPECT_EQ(sprite.animationCount(), 1);
    EXPECT_EQ(sprite.sceneCount(), 1);
}

// Files whose counts or sizes lie fail with a text and leave the sprite empty.
TEST(SpriteLoader, LyingFramesFailCleanly) {
    const char* image = "메모리 할당 실패(이미지)";
    const char* header = "메모리 할당 실패(헤더)";
    struct Case {
        const char* what;
        size_t field;  // offset inside the first frame record; SIZE_MAX = header frame count
        int64_t value;
        size_t width;  // bytes of the patched field
        const char* text;
    } cases[] = {
        {"frame count above what the bytes hold", SIZE_MAX, 400, 2, header},
        {"negative frame count", SIZE_MAX, -1, 2, header},
        {"negative width", 8, -4, 2, image},
        {"negative height", 10, -1, 2, image},
        {"width larger than the data", 8, 200, 2, image},
        {"negative rectangle count", 16, -1, 2, image},
        {"rectangle count past the end", 18, 3000, 2, image},
        {"data size past the end", 20, 1 << 20, 4, image},
        {"data size too small for the pixels", 20, 10, 4, image},
        {"opacity plane that does not fit", 24, 5558, 2, image},
        {"run-coded flag on plain pixels", 0, 1, 1, image},
    };
    SpriteWriter writer;
    // Two frames, the second run-coded. Every case patches only the first record, so the
    // "run-coded flag" case marks that plain frame's data as run-coded.
    writer.addFrame(4, 3, bandPixels(4, 3, kKey), {.colourKey = kKey});
    writer.addFrame(4, 3, bandPixels(4, 3, kKey), {.colourKey = kKey, .runCoded = true});
    SpriteLayout layout;
    const std::vector<uint8_t> good = writer.write(&layout);
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        // Header cases patch offset 22, the frame count. The others patch a field of the first
        // frame record, and only the first width bytes of the 64-bit value are copied.
        const size_t at = c.field == SIZE_MAX ? 22 : layout.frameRecord[0] + c.field;
        std::memcpy(bytes.data() + at, &c.value, c.width);
        RecordingSprite sprite;
        EXPECT_FALSE(loadBytes(sprite, bytes)) << c.what;
        EXPECT_EQ(sprite.errors, std::vector<std::string>{c.text}) << c.what;
        // Every failing case leaves the sprite fully empty rather than partly loaded.
        expectEmpty(sprite);
    }
}

TEST(SpriteLoader, RunCodedBlocksThatPointOutsideAreRefused) {
    SpriteWriter writer;
    writer.addFrame(4, 3, bandPixels(4, 3, kKey), {.colourKey = kKey, .runCoded = true});
    SpriteLayout layout;
    const std::vector<uint8_t> good = writer.write(&layout);
    // Start of the run-coded block. The offsets below put the rows' 4-byte offsets at 4-byte steps
    // from here, and the first row's two-byte run fields after the table of three entries.
    const size_t data = layout.frameData[0];
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
        size_t width;
    } cases[] = {
        {"row offset past the block", data + 4, 4000, 4},
        {"row offset inside the row table", data + 8, 1, 4},
        {"rows overlapping", data + 4, 6, 4},  // row 1 starts where row 0 does
        {"skip past the row's width", data + 3 * 4 + 2, 9, 2},
        {"run count past the block", data + 3 * 4, 0x7FFF, 2},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data() + c.offset, &c.value, c.width);
        RecordingSprite sprite;
        EXPECT_FALSE(loadBytes(sprite, bytes)) << c.what;
        // All five faults give the same image text that the lying-record cases use for bad frame
        // fields.
        EXPECT_EQ(sprite.errors, std::vector<std::string>{"메모리 할당 실패(이미지)"}) << c.what;
    }
}

// Cut anywhere, a file loads or fails cleanly; a cut inside the frames always fails.
TEST(SpriteLoader, EveryTruncationLoadsOrFailsCleanly) {
    SpriteWriter writer;
    writer.addFrame(5, 4, bandPixels(5, 4, kKey), {.colourKey = kKey, .plane = std::vector<uint8_t>(20, 9)});
    writer.addFrame(5, 4, bandPixels(5, 4, kKey), {.colourKey = kKey, .runCoded = true});
    writer.addJpegFrame(16, 8, test::gradientRgb(16, 8), {.runCoded = true});
    writer.addAnimation("a", {{40, {makeKey(0), makeKey(1)}}, {60, {makeKey(2)}}});
    writer.addScene("s", {SceneItemSpec::placementOf(5, 0, 1, 2, 2), SceneItemSpec::textOf(9, "t")});
    SpriteLayout layout;
    const std::vector<uint8_t> full = writer.write(&layout);
    // Every prefix length from 0 up to one byte short of the full file is tried.
    for (size_t n = 0; n < full.size(); ++n) {
        const std::vector<uint8_t> cut(full.begin(), full.begin() + std::ptrdiff_t(n));
        RecordingSprite sprite;
        const bool ok = loadBytes(sprite, cut);
        // Any cut before the animation block lands in the header or the frames, so the load fails
        // with one text and no frames.
        if (n < layout.animationBlock) {
            ASSERT_FALSE(ok) << n;
            ASSERT_EQ(sprite.errors.size(), 1u) << n;
            ASSERT_EQ(sprite.frameCount(), 0) << n;
        } else {
            ASSERT_TRUE(ok) << n;  // a cut chunk drops only what it held
            ASSERT_EQ(sprite.frameCount(), 3) << n;
            // Only a cut at or after the start of the scene chunk leaves the whole animation chunk
            // in place. Scenes are always 0 because every cut shortens the scene chunk.
            ASSERT_EQ(sprite.animationCount(), n >= layout.sceneChunk ? 1 : 0) << n;
            ASSERT_EQ(sprite.sceneCount(), 0) << n;
        }
    }
}

}  // namespace
}  // namespace zembla
