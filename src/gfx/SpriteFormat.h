// Byte layouts of the sprite file (.spr). Written once here and shared by the
// loader (xSprite), the sprite writer in tools/ and the tests.
//
// All numbers are little-endian. The structs are packed images of the file;
// read them with std::memcpy from the file bytes, never by casting a pointer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zembla::spr {

#pragma pack(push, 1)

// File header, 28 bytes.
struct FileHeader {
    char magic[13];  // "93XYZ sprite" and one NUL; all 13 bytes compared
    uint8_t unused0[3];
    int16_t version;        // 30, 31 or 32
    int16_t bytesPerPixel;  // 2
    int16_t pixelFormat;    // 555, 565 or 4444
    int16_t frameCount;
    int32_t animationCount;  // > 0: an animation block follows the frames
};
static_assert(sizeof(FileHeader) == 28);

inline constexpr char kMagic[13] = {'9', '3', 'X', 'Y', 'Z', ' ', 's', 'p', 'r', 'i', 't', 'e', '\0'};

// Frame record, 32 bytes; followed at once by rectangle lists A and B and the pixel data.
struct FrameRecord {
    uint8_t runCoded;  // 1 = the pixel data is run-length coded
    uint8_t unused1;
    uint16_t colourKey;  // transparent pixel value, in the file's pixel format
    int16_t offsetX;
    int16_t offsetY;
    int16_t width;
    int16_t height;
    int16_t anchorX;
    int16_t anchorY;
    int16_t rectCountA;
    int16_t rectCountB;
    uint32_t dataSize;     // bytes of pixel data in the file
    uint16_t frameFormat;  // 555, or 5558 = pixels followed by an opacity plane
    uint8_t compression;   // 1 = JPEG stream
    uint8_t jpegDither;    // 1 = error-diffused conversion of the JPEG
    uint8_t unused28;
    uint8_t unused29[3];
};
static_assert(sizeof(FrameRecord) == 32);

// One entry of a frame's rectangle lists, 12 bytes. Kept, never used for drawing.
struct FrameRect {
    int16_t tag;
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
    int16_t unused;
};
static_assert(sizeof(FrameRect) == 12);

inline constexpr uint16_t kFrameFormatPlain = 555;
inline constexpr uint16_t kFrameFormatOpacity = 5558;

// Version-30 animation block: u16 group count, then nested groups. Groups,
// sub-groups and items are a name and a count of what follows; an element is
// an uninterpreted u16 and a count of points. Read only to be skipped.
struct LegacyNode {
    char name[14];
    uint16_t count;
};
static_assert(sizeof(LegacyNode) == 16);

struct LegacyElement {
    uint16_t unused;
    uint16_t count;  // points that follow
};
static_assert(sizeof(LegacyElement) == 4);

struct LegacyPoint {
    int16_t value[4];
};
static_assert(sizeof(LegacyPoint) == 8);

// ANI_DATA chunk (versions 31 and 32).
struct AniChunkHead {
    uint16_t zero;
    char tag[8];           // "ANI_DATA"
    int32_t chunkVersion;  // must be 100
    int32_t animationCount;
    char name[32];
};
static_assert(sizeof(AniChunkHead) == 50);

struct AniHead {
    char name[32];
    int32_t stepCount;
    char text[32];
};
static_assert(sizeof(AniHead) == 68);

struct AniStepHead {
    int32_t keyCount;
    int32_t duration;  // milliseconds
    uint8_t unused[8];
};
static_assert(sizeof(AniStepHead) == 16);

// One key (layer) of an animation step, 34 bytes.
struct AniKey {
    int16_t frame;
    int16_t x;
    int16_t y;
    uint8_t effect;   // 0 none, 1..8 blit effect
    uint8_t level;    // 0..31
    uint16_t colour;  // 5-5-5, effects 5 and 6
    uint8_t mirror;   // 1 toggles the horizontal flip, 2 the vertical one
    uint8_t tween;    // 1 = interpolate towards the same key of the next step
    int16_t scaleX;   // percent
    int16_t scaleY;
    int8_t easing;  // -100..100 percent
    uint8_t unused17;
    int16_t rotation;  // degrees
    uint8_t unused20[14];
};
static_assert(sizeof(AniKey) == 34);

// MULTISCN chunk (scenes), after the ANI_DATA chunk.
struct SceneChunkHead {
    char tag[8];           // "MULTISCN"
    int32_t chunkVersion;  // 100 or 101
    int32_t sceneCount;
    char name[32];
};
static_assert(sizeof(SceneChunkHead) == 48);

struct SceneHead {
    char name[32];
    int32_t itemCount;
    char text[32];
};
static_assert(sizeof(SceneHead) == 68);

struct SceneItemHead {
    int32_t type;    // 0..4
    uint32_t start;  // ms from the scene start
    char name[32];
    int32_t payloadSize;
};
static_assert(sizeof(SceneItemHead) == 44);

// Type 1: animation placement.
struct PlacementHead {
    int32_t animation;
    int32_t x;
    int32_t y;
    int32_t repeat;
    int32_t keyCount;
    uint8_t clip;  // 1 = clipped by the nearest following clip track
    int8_t level;
    int16_t rotation;
    int16_t scaleX;
    int16_t scaleY;
    int32_t duration;  // 0 = animation length x repeat
    int16_t pivotX;
    int16_t pivotY;
    uint8_t unused36[20];
};
static_assert(sizeof(PlacementHead) == 56);

struct PlacementKey {
    uint32_t time;  // ms from the item start
    int32_t x;
    int32_t y;
    int8_t easing;
    int8_t level;
    int16_t rotation;
    int16_t scaleX;
    int16_t scaleY;
    uint8_t unused20[8];
};
static_assert(sizeof(PlacementKey) == 28);

// Type 2: sound cue, 100 bytes.
struct SoundCue {
    char file[64];
    int32_t value;
    uint8_t unused68[32];
};
static_assert(sizeof(SoundCue) == 100);

// Type 3: clip track.
struct ClipHead {
    int32_t duration;
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    int32_t keyCount;
    uint8_t unused24[32];
};
static_assert(sizeof(ClipHead) == 56);

struct ClipKey {
    uint32_t time;
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    int32_t easing;
    uint8_t unused24[12];
};
static_assert(sizeof(ClipKey) == 36);

// Type 4: text; the text (with its NUL) follows the 68-byte head.
struct TextHead {
    uint8_t unused0[32];
    int32_t textLength;
    uint8_t unused36[32];
};
static_assert(sizeof(TextHead) == 68);

#pragma pack(pop)

enum SceneItemType : int32_t {
    kItemEmpty = 0,
    kItemPlacement = 1,
    kItemSound = 2,
    kItemClip = 3,
    kItemText = 4,
};

}  // namespace zembla::spr
