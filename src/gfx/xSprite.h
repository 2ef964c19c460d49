// xSprite: one sprite file (.spr) loaded into memory — frames, animations, scenes.
//
// The client only reads sprite files; the writer lives in tools/.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/SpriteFormat.h"
#include "gfx/StepIndex.h"

namespace zembla {

// One frame as kept after loading.
struct SpriteFrame {
    int16_t offsetX = 0, offsetY = 0;
    int16_t width = 0, height = 0;
    int16_t anchorX = 0, anchorY = 0;
    uint16_t colourKey = 0;      // converted with the pixels
    uint16_t frameFormat = 555;  // 555 or 5558 (with opacity plane)
    uint8_t compression = 0;     // as recorded in the file (1 = was a JPEG stream)
    uint8_t jpegDither = 0;
    bool runCoded = false;  // current form of the block (JPEG frames may be coded at load)
    std::vector<spr::FrameRect> rectsA, rectsB;

    // Pixel block, stored as u16 so that pixels and row offsets are aligned.
    //  plain:     width*height pixels [then width*height opacity bytes]
    //  run-coded: height u32 row offsets (in u16 units from the block start),
    //             then per row: u16 n, n x (u16 skip, u16 count, count pixels)
    //             [then width*height opacity bytes]
    std::vector<uint16_t> block;
    uint32_t blockSize = 0;    // bytes used in block
    uint32_t planeOffset = 0;  // byte offset of the opacity plane in block; 0 = none

    const uint16_t* pixels() const { return block.data(); }
    uint16_t* pixels() { return block.data(); }
    const uint8_t* plane() const {
        return planeOffset ? reinterpret_cast<const uint8_t*>(block.data()) + planeOffset : nullptr;
    }
    bool hasPlane() const { return planeOffset != 0; }
    // Row offset (u16 units from the block start) of row y of a run-coded frame.
    uint32_t rowOffset(int y) const {
        uint32_t v;
        std::memcpy(&v, reinterpret_cast<const uint8_t*>(block.data()) + 4 * size_t(y), 4);
        return v;
    }
    const uint16_t* row(int y) const { return block.data() + rowOffset(y); }
};

struct AnimationStep {
    std::vector<spr::AniKey> keys;
    int32_t duration = 0;  // ms
};

struct Animation {
    std::string name;
    std::vector<AnimationStep> steps;
    std::vector<uint32_t> stepEnd;  // sum of the durations of this step and all before it
    uint32_t length = 0;            // sum of all step durations
    StepIndex index;                // built at load over stepEnd
};

struct SceneItem {
    int32_t type = spr::kItemEmpty;
    uint32_t start = 0;
    std::string name;
    // Type 1 (placement) and type 3 (clip track):
    spr::PlacementHead placement{};
    std::vector<spr::PlacementKey> placementKeys;
    spr::ClipHead clip{};
    std::vector<spr::ClipKey> clipKeys;
    // Type 2 (sound cue) and type 4 (text) are kept, never played or drawn.
    spr::SoundCue sound{};
    std::string text;  // raw CP949 bytes without the NUL
};

struct Scene {
    std::string name;
    std::vector<SceneItem> items;
    uint32_t length = 0;  // latest end of its items
};

class xSprite {
  public:
    xSprite() = default;
    virtual ~xSprite() = default;
    xSprite(const xSprite&) = delete;
    xSprite& operator=(const xSprite&) = delete;

    // Loads a sprite file. wantedFormat 555 converts 565 files to 5-5-5; 16
    // leaves the pixels as stored. False on failure; the error report says why.
    bool load(const std::string& path, int wantedFormat = 555);
    // The same from bytes in memory (the fuzzer and tests); `name` fills the
    // %s of the error texts.
    bool loadMemory(const uint8_t* data, size_t size, int wantedFormat = 555,
                    const std::string& name = "<memory>");
    void clear();

    const spr::FileHeader& header() const { return header_; }
    int frameCount() const { return int(frames_.size()); }
    const SpriteFrame* frame(int i) const {
        return i >= 0 && i < frameCount() ? &frames_[size_t(i)] : nullptr;
    }
    int animationCount() const { return int(animations_.size()); }
    const Animation* animation(int i) const {
        return i >= 0 && i < animationCount() ? &animations_[size_t(i)] : nullptr;
    }
    int sceneCount() const { return int(scenes_.size()); }
    const Scene* scene(int i) const { return i >= 0 && i < sceneCount() ? &scenes_[size_t(i)] : nullptr; }
    // The version-30 animation block, kept as read; nothing draws from it.
    const std::vector<uint8_t>& legacyAnimations() const { return legacy_; }

  protected:
    // The error report: a printf-style format and its arguments. Empty here,
    // so the texts reach nobody unless a derived class shows them.
    virtual void reportError(const char* format, ...) {}

  private:
    friend class SpriteLoader;
    spr::FileHeader header_{};
    std::vector<SpriteFrame> frames_;
    std::vector<uint8_t> legacy_;
    std::vector<Animation> animations_;
    std::vector<Scene> scenes_;
};

uint32_t animationLength(const xSprite& sprite, int index);
uint32_t sceneLength(const xSprite& sprite, int index);

}  // namespace zembla
