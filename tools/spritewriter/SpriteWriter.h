// SpriteWriter: builds sprite files (.spr) — every frame kind, the rectangle
// lists, the version-30 legacy block, the ANI_DATA and MULTISCN chunks — into a
// byte vector or a file. The tests, the sprite tool and the asset generator use
// it; the client only reads sprites.
//
//   SpriteWriter w;                       // version 32, 5-5-5
//   w.addFrame(32, 32, pixels, {.colourKey = 0x7C1F, .runCoded = true});
//   w.addAnimation("walk", {{100, {makeKey(0)}}, {100, {makeKey(1)}}});
//   w.addScene("intro", {SceneItemSpec::placementOf(0, 0, 10, 20, 2)});
//   std::vector<uint8_t> bytes = w.write();
//
// Broken files for tests: write(&layout) tells where each part begins, poke()
// patches a value there, addRawFrame() writes a record and bytes as given, and
// a scene item may carry a raw payload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "gfx/SpriteFormat.h"

namespace zembla {

struct FrameOptions {
    uint16_t colourKey = 0;
    bool runCoded = false;            // stored run-coded; for JPEG frames: run-coded by the loader
    std::vector<uint8_t> plane = {};  // width*height opacity bytes (0..31); empty: no plane
    int16_t offsetX = 0, offsetY = 0;
    int16_t anchorX = 0, anchorY = 0;
    std::vector<spr::FrameRect> rectsA = {}, rectsB = {};
    // JPEG frames only.
    int jpegQuality = 90;
    bool jpegDither = false;
    uint32_t jpegPadding = 0;  // bytes declared after the stream (a stream shorter than its size)
};

struct StepSpec {
    int32_t duration = 0;  // ms
    std::vector<spr::AniKey> keys;
};

// A key showing `frame` at (x, y) at natural size, no effect.
spr::AniKey makeKey(int frame, int x = 0, int y = 0);

struct SceneItemSpec {
    int32_t type = spr::kItemEmpty;
    uint32_t start = 0;
    std::string name;
    spr::PlacementHead placement{};  // keyCount is filled in from the keys
    std::vector<spr::PlacementKey> placementKeys;
    spr::ClipHead clip{};  // keyCount likewise
    std::vector<spr::ClipKey> clipKeys;
    spr::SoundCue sound{};
    std::string text;                                // written with its NUL
    std::optional<std::vector<uint8_t>> rawPayload;  // written as is in place of the above

    static SceneItemSpec empty(uint32_t start);
    // Animation placement at (x, y), level 31, scales 100, duration 0.
    static SceneItemSpec placementOf(uint32_t start, int animation, int x, int y, int repeat,
                                     std::vector<spr::PlacementKey> keys = {});
    static SceneItemSpec soundOf(uint32_t start, const std::string& file);
    static SceneItemSpec clipOf(uint32_t start, int duration, int left, int top, int right, int bottom,
                                std::vector<spr::ClipKey> keys = {});
    static SceneItemSpec textOf(uint32_t start, const std::string& text);
};

// Where the parts of a written file begin (byte offsets).
struct SpriteLayout {
    std::vector<size_t> frameRecord;
    std::vector<size_t> frameData;  // the pixel data, after the rectangle lists
    size_t animationBlock = 0;      // legacy block or ANI_DATA chunk; 0 = none
    size_t sceneChunk = 0;          // 0 = none
    size_t end = 0;
};

// A JPEG stream of width x height 24-bit RGB pixels.
std::vector<uint8_t> encodeJpeg(int width, int height, const std::vector<uint8_t>& rgb, int quality);

// A version-30 legacy block: `groups` groups, each with `subGroups` sub-groups
// of `items` items of `elements` elements of `points` points.
std::vector<uint8_t> makeLegacyBlock(int groups, int subGroups, int items, int elements, int points);

class SpriteWriter {
  public:
    SpriteWriter& setVersion(int16_t version) {
        version_ = version;
        return *this;
    }
    SpriteWriter& setPixelFormat(int16_t format) {
        pixelFormat_ = format;
        return *this;
    }
    SpriteWriter& setSceneChunkVersion(int32_t version) {
        sceneChunkVersion_ = version;
        return *this;
    }
    // The header's animation count; by default the number of animations (or 1
    // when a legacy block is set).
    SpriteWriter& setAnimationCount(int32_t count) {
        animationCount_ = count;
        return *this;
    }
    SpriteWriter& setLegacyBlock(std::vector<uint8_t> block) {
        legacy_ = std::move(block);
        return *this;
    }

    // Frames; each returns the frame's index. Pixels are width*height values
    // in the file's pixel format, rows top to bottom.
    int addFrame(int width, int height, const std::vector<uint16_t>& pixels,
                 const FrameOptions& options = {});
    // rgb: width*height triples, coded as a JPEG stream.
    int addJpegFrame(int width, int height, const std::vector<uint8_t>& rgb,
                     const FrameOptions& options = {});
    // A record and the bytes after it (rectangle lists and data) exactly as given.
    int addRawFrame(const spr::FrameRecord& record, const std::vector<uint8_t>& bytes);

    int addAnimation(const std::string& name, const std::vector<StepSpec>& steps);
    int addScene(const std::string& name, const std::vector<SceneItemSpec>& items);

    std::vector<uint8_t> write(SpriteLayout* layout = nullptr) const;
    bool writeFile(const std::string& path) const;

    // Overwrites the bytes at `offset` with `value` (little-endian, as stored).
    template <typename T>
    static void poke(std::vector<uint8_t>& bytes, size_t offset, T value) {
        std::memcpy(bytes.data() + offset, &value, sizeof(T));
    }

  private:
    struct FrameBytes {
        spr::FrameRecord record;
        std::vector<uint8_t> body;  // rectangle lists and pixel data
        size_t dataOffset;          // where the pixel data begins in body
    };
    struct AnimationBytes {
        std::string name;
        std::vector<StepSpec> steps;
    };
    struct SceneBytes {
        std::string name;
        std::vector<SceneItemSpec> items;
    };

    int addFrameBytes(const spr::FrameRecord& record, const FrameOptions& options, const uint8_t* data,
                      size_t size);
    void writeAnimationChunk(std::vector<uint8_t>& out) const;
    void writeSceneChunk(std::vector<uint8_t>& out) const;

    int16_t version_ = 32;
    int16_t pixelFormat_ = 555;
    int32_t sceneChunkVersion_ = 101;
    std::optional<int32_t> animationCount_;
    std::vector<uint8_t> legacy_;
    std::vector<FrameBytes> frames_;
    std::vector<AnimationBytes> animations_;
    std::vector<SceneBytes> scenes_;
};

}  // namespace zembla
