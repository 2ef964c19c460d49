/*
 * Turns a sprite file's bytes into an xSprite in one forward pass: the header, the frames with
 * their rectangle lists and pixel data, then an optional legacy block or ANI_DATA chunk, an
 * optional MULTISCN chunk, the scene lengths, and last the 5-6-5 to 5-5-5 conversion. Every record
 * is copied out of a ByteCursor with memcpy, and each count is checked against the bytes left
 * before any vector is sized for it. An error in the header or frames stops the load after it is
 * reported. A bad animation or scene chunk is only dropped, and the cursor goes back to where that
 * chunk began.
 */
#include "gfx/SpriteLoader.h"

#include <algorithm>
#include <cstring>

#include "gfx/FrameCoding.h"
#include "gfx/JpegFrame.h"
#include "gfx/PixelFormat.h"
#include "gfx/SceneTimeline.h"

namespace zembla {

namespace {

constexpr char kAniTag[8] = {'A', 'N', 'I', '_', 'D', 'A', 'T', 'A'};
constexpr char kSceneTag[8] = {'M', 'U', 'L', 'T', 'I', 'S', 'C', 'N'};
constexpr int32_t kAniChunkVersion = 100;
constexpr int32_t kSceneChunkVersionOld = 100;  // level, rotation, scale and duration not yet defined

// A fixed-width, NUL-padded text field up to its first NUL.
template <size_t N>
std::string fieldText(const char (&field)[N]) {
    // strnlen keeps the result within N bytes when the field holds no NUL.
    return std::string(field, strnlen(field, N));
}

// True when `count` records of `recordSize` bytes can still be read.
bool countFits(int64_t count, size_t recordSize, const ByteCursor& cursor) {
    // A negative count is refused here, so callers can pass signed counts from the file straight
    // in. Checking the product keeps a huge count from ever reaching resize.
    return count >= 0 && uint64_t(count) * recordSize <= cursor.remaining();
}

// Copies `count` packed records out of the cursor.
template <typename T>
bool readRecords(ByteCursor& cursor, int64_t count, std::vector<T>& out) {
    if (!countFits(count, sizeof(T), cursor)) return false;
    out.resize(size_t(count));
    // memcpy is used rather than a cast because the records are packed and the bytes may be
    // misaligned. countFits checked the byte count just before this.
    if (count > 0) std::memcpy(out.data(), cursor.take(size_t(count) * sizeof(T)), size_t(count) * sizeof(T));
    return true;
}

// Each row, found through rowOffset, begins with its run count. Each run is two words, the second
// being its pixel count, followed by that many pixels. Only those pixels are converted.
void convertRunCodedPixels(SpriteFrame& frame) {
    uint16_t* block = frame.block.data();
    for (int y = 0; y < frame.height; ++y) {
        uint16_t* p = block + frame.rowOffset(y);
        const int runs = *p++;
        for (int r = 0; r < runs; ++r) {
            const int count = p[1];
            p += 2;
            for (int i = 0; i < count; ++i) p[i] = convert565To555(p[i]);
            p += count;
        }
    }
}

}  // namespace

SpriteLoader::SpriteLoader(xSprite& sprite, const uint8_t* data, size_t size, const std::string& name)
    : sprite_(sprite), cursor_(data, size), name_(name) {}

bool SpriteLoader::fail(const char* text) {
    sprite_.reportError(text);
    return false;
}

bool SpriteLoader::failNamed(const char* text) {
    sprite_.reportError(text, name_.c_str());
    return false;
}

bool SpriteLoader::run(int wantedFormat) {
    // The order matters: the scene lengths need the animation lengths, and convertPixels works on
    // the colour keys and formats that the frame reader set.
    if (!readHeader() || !readFrames()) return false;
    const int version = sprite_.header_.version;
    if (sprite_.header_.animationCount > 0) {
        // Version 30 files carry the old nested block instead of ANI_DATA, and no scene chunk is
        // looked for in them.
        if (version == 30)
            readLegacyBlock();
        else
            readAnimationChunk();
    }
    if (version != 30) {
        readSceneChunk();
        computeSceneLengths();
    }
    convertPixels(wantedFormat);
    return true;
}

bool SpriteLoader::readHeader() {
    spr::FileHeader header;
    // All 13 magic bytes must match, the trailing NUL included.
    if (!cursor_.read(header) || std::memcmp(header.magic, spr::kMagic, sizeof(spr::kMagic)) != 0)
        return failNamed(sprite_error::kNotSprite);
    if (header.version < 30 || header.version > 32) return failNamed(sprite_error::kVersion);
    // The sprite is cleared only after the file is known to be a sprite of an accepted version.
    sprite_.clear();
    sprite_.header_ = header;
    return true;
}

bool SpriteLoader::readFrames() {
    const int count = sprite_.header_.frameCount;
    // The count is checked against 32 bytes per frame before the frame vector is sized, so a bogus
    // count fails instead of allocating.
    if (!countFits(count, sizeof(spr::FrameRecord), cursor_)) return fail(sprite_error::kHeaderMemory);
    sprite_.frames_.resize(size_t(count));
    for (SpriteFrame& frame : sprite_.frames_)
        if (!readFrame(frame)) return false;
    return true;
}

bool SpriteLoader::readFrame(SpriteFrame& frame) {
    spr::FrameRecord record;
    // Negative sizes are refused here, so the size arithmetic in readStoredPixels works only on
    // non-negative values.
    if (!cursor_.read(record) || record.width < 0 || record.height < 0)
        return fail(sprite_error::kImageMemory);
    frame.offsetX = record.offsetX;
    frame.offsetY = record.offsetY;
    frame.width = record.width;
    frame.height = record.height;
    frame.anchorX = record.anchorX;
    frame.anchorY = record.anchorY;
    frame.colourKey = record.colourKey;
    frame.compression = record.compression;
    frame.jpegDither = record.jpegDither;
    if (!readRecords(cursor_, record.rectCountA, frame.rectsA) ||
        !readRecords(cursor_, record.rectCountB, frame.rectsB))
        return fail(sprite_error::kImageMemory);
    // The pixel data is skipped by its declared size whatever a decoder makes of it.
    const uint8_t* data = cursor_.take(record.dataSize);
    if (!data) return fail(sprite_error::kImageMemory);
    // Compression 1 sends the bytes to the JPEG decoder. Any other value is read as stored pixels.
    if (record.compression == 1) return readJpegPixels(record, data, frame);
    return readStoredPixels(record, data, frame);
}

bool SpriteLoader::readStoredPixels(const spr::FrameRecord& record, const uint8_t* data, SpriteFrame& frame) {
    const size_t pixels = size_t(record.width) * size_t(record.height);
    const bool withPlane = record.frameFormat == spr::kFrameFormatOpacity;
    const size_t planeBytes = withPlane ? pixels : 0;
    frame.frameFormat = withPlane ? spr::kFrameFormatOpacity : spr::kFrameFormatPlain;
    frame.runCoded = record.runCoded == 1;
    // Smallest block that can hold the frame: the row table, or every pixel.
    const size_t least = planeBytes + (frame.runCoded ? size_t(record.height) * 4 : pixels * 2);
    if (record.dataSize < least) return fail(sprite_error::kImageMemory);

    frame.blockSize = record.dataSize;
    // The block is made of 16-bit words, so an odd byte count rounds up: 81 bytes take 41 words.
    frame.block.resize((size_t(record.dataSize) + 1) / 2);
    if (record.dataSize) std::memcpy(frame.block.data(), data, record.dataSize);
    // The opacity plane is the last width x height bytes of the block.
    frame.planeOffset = planeBytes ? uint32_t(record.dataSize - planeBytes) : 0;
    if (frame.runCoded && !validateRunCoded(frame)) return fail(sprite_error::kImageMemory);
    return true;
}

bool SpriteLoader::readJpegPixels(const spr::FrameRecord& record, const uint8_t* data, SpriteFrame& frame) {
    std::vector<uint16_t> pixels;
    switch (
        decodeJpegFrame(data, record.dataSize, record.width, record.height, record.jpegDither == 1, pixels)) {
        case JpegResult::Unreadable:
            return fail(sprite_error::kJpegRead);
        case JpegResult::WrongSize:
            return fail(sprite_error::kJpegSize);
        case JpegResult::Ok:
            break;
    }
    // A JPEG carries no opacity plane, and its decoded pixels are 5-5-5
    // whatever the file's format: a 5-6-5 key is brought to 5-5-5 with them.
    frame.frameFormat = spr::kFrameFormatPlain;
    // Only the key needs converting here, because convertPixels skips JPEG frames later.
    if (sprite_.header_.pixelFormat == kFormat565) frame.colourKey = convert565To555(frame.colourKey);
    frame.blockSize = uint32_t(pixels.size() * 2);
    frame.block = std::move(pixels);
    frame.planeOffset = 0;
    frame.runCoded = false;
    // When the record asks for run coding, the decoded pixels are run-coded after decoding.
    if (record.runCoded == 1) runCodeFrame(frame);
    return true;
}

// Version 30: nested groups read only to be skipped, kept as bytes.
void SpriteLoader::readLegacyBlock() {
    const size_t start = cursor_.position();
    if (parseLegacyBlock()) {
        // Only a block that parses in full is kept, as the exact bytes it spanned.
        sprite_.legacy_.assign(cursor_.at(start), cursor_.at(cursor_.position()));
        return;
    }
    // legacy_ stays empty, because the header read cleared the sprite.
    cursor_.rewind(start);
}

bool SpriteLoader::parseLegacyBlock() {
    uint16_t groups;
    if (!cursor_.read(groups)) return false;
    // The block has four levels of counted nodes: groups, sub-groups, items, then elements. Each
    // element is followed by its count of 8-byte points.
    for (unsigned g = 0; g < groups; ++g) {
        spr::LegacyNode group;
        if (!cursor_.read(group)) return false;
        for (unsigned s = 0; s < group.count; ++s) {
            spr::LegacyNode subGroup;
            if (!cursor_.read(subGroup)) return false;
            for (unsigned i = 0; i < subGroup.count; ++i) {
                spr::LegacyNode item;
                if (!cursor_.read(item)) return false;
                for (unsigned e = 0; e < item.count; ++e) {
                    spr::LegacyElement element;
                    if (!cursor_.read(element) ||
                        !cursor_.skip(size_t(element.count) * sizeof(spr::LegacyPoint)))
                        return false;
                }
            }
        }
    }
    return true;
}

void SpriteLoader::readAnimationChunk() {
    const size_t start = cursor_.position();
    if (parseAnimationChunk()) return;
    // A half-read chunk leaves no animations at all. The rewind lets the scene chunk check start
    // where this chunk began.
    sprite_.animations_.clear();
    cursor_.rewind(start);
}

bool SpriteLoader::parseAnimationChunk() {
    spr::AniChunkHead head;
    if (!cursor_.read(head) || std::memcmp(head.tag, kAniTag, sizeof(kAniTag)) != 0 ||
        head.chunkVersion != kAniChunkVersion ||
        !countFits(head.animationCount, sizeof(spr::AniHead), cursor_))
        return false;
    sprite_.animations_.resize(size_t(head.animationCount));
    for (Animation& animation : sprite_.animations_)
        if (!parseAnimation(animation)) return false;
    return true;
}

bool SpriteLoader::parseAnimation(Animation& animation) {
    spr::AniHead head;
    // Here the count is checked only against the 16-byte step heads. Each step's keys are checked
    // again when they are read.
    if (!cursor_.read(head) || !countFits(head.stepCount, sizeof(spr::AniStepHead), cursor_)) return false;
    animation.name = fieldText(head.name);
    animation.steps.resize(size_t(head.stepCount));
    animation.stepEnd.resize(size_t(head.stepCount));
    uint64_t end = 0;
    for (size_t i = 0; i < animation.steps.size(); ++i) {
        AnimationStep& step = animation.steps[i];
        spr::AniStepHead stepHead;
        if (!cursor_.read(stepHead) || !readRecords(cursor_, stepHead.keyCount, step.keys)) return false;
        // A negative duration would run the step table backwards; it counts as 0.
        step.duration = std::max(stepHead.duration, 0);
        // stepEnd holds running totals that saturate at UINT32_MAX. Example: durations 100, 250
        // and -5 give 100, 350 and 350, and a length of 350.
        end = std::min<uint64_t>(end + uint64_t(step.duration), UINT32_MAX);
        animation.stepEnd[i] = uint32_t(end);
    }
    animation.length = uint32_t(end);
    // The index is built over the finished table, and firstAtOrAfter later needs that same table
    // unchanged.
    animation.index.build(animation.stepEnd);
    return true;
}

void SpriteLoader::readSceneChunk() {
    // Unless more than 8 bytes remain and they begin with MULTISCN, nothing is read and no scene
    // is kept.
    if (cursor_.remaining() <= sizeof(kSceneTag) || !cursor_.peekEquals(kSceneTag, sizeof(kSceneTag))) return;
    const size_t start = cursor_.position();
    if (parseSceneChunk()) return;
    sprite_.scenes_.clear();
    cursor_.rewind(start);
}

bool SpriteLoader::parseSceneChunk() {
    spr::SceneChunkHead head;
    if (!cursor_.read(head) || !countFits(head.sceneCount, sizeof(spr::SceneHead), cursor_)) return false;
    // Only version 100 is read as the old layout. Any other version, 101 or not, is read as the
    // new layout.
    const bool version100 = head.chunkVersion == kSceneChunkVersionOld;
    sprite_.scenes_.resize(size_t(head.sceneCount));
    for (Scene& scene : sprite_.scenes_) {
        spr::SceneHead sceneHead;
        if (!cursor_.read(sceneHead) || !countFits(sceneHead.itemCount, sizeof(spr::SceneItemHead), cursor_))
            return false;
        scene.name = fieldText(sceneHead.name);
        scene.items.resize(size_t(sceneHead.itemCount));
        for (SceneItem& item : scene.items)
            if (!parseSceneItem(item, version100)) return false;
    }
    return true;
}

bool SpriteLoader::parseSceneItem(SceneItem& item, bool version100) {
    spr::SceneItemHead head;
    if (!cursor_.read(head) || head.payloadSize < 0) return false;
    item.type = head.type;
    item.start = head.start;
    item.name = fieldText(head.name);
    // The whole payload is taken from the outer cursor before it is parsed, so the outer position
    // moves by payloadSize whatever the type.
    const uint8_t* payload = cursor_.take(size_t(head.payloadSize));
    if (!payload) return false;
    // Each type has a head and counted keys; the payload must be exactly that.
    ByteCursor in(payload, size_t(head.payloadSize));
    switch (head.type) {
        case spr::kItemEmpty:
            break;
        case spr::kItemPlacement:
            if (!in.read(item.placement) || !readRecords(in, item.placement.keyCount, item.placementKeys))
                return false;
            // Version 100 items get neutral values for the fields that version lacks: level 31, no
            // rotation, 100 percent scale, and a duration of 0, so the end follows the animation.
            if (version100) {
                item.placement.level = 31;
                item.placement.rotation = 0;
                item.placement.scaleX = item.placement.scaleY = 100;
                item.placement.duration = 0;
                for (spr::PlacementKey& key : item.placementKeys) {
                    key.level = 31;
                    key.rotation = 0;
                    key.scaleX = key.scaleY = 100;
                }
            }
            break;
        case spr::kItemSound:
            if (!in.read(item.sound)) return false;
            break;
        case spr::kItemClip:
            if (!in.read(item.clip) || !readRecords(in, item.clip.keyCount, item.clipKeys)) return false;
            break;
        case spr::kItemText: {
            spr::TextHead text;
            if (!in.read(text) || text.textLength < 0) return false;
            const uint8_t* bytes = in.take(size_t(text.textLength));
            if (!bytes) return false;
            // The text stops at its first NUL within textLength bytes.
            item.text.assign(reinterpret_cast<const char*>(bytes),
                             strnlen(reinterpret_cast<const char*>(bytes), size_t(text.textLength)));
            break;
        }
        default:
            // An unknown item type fails the whole scene chunk.
            return false;
    }
    // The item fails if any payload bytes are left over, just as it fails when the payload is too
    // short.
    return in.atEnd();
}

// A scene lasts until the latest end of its items; a placement of duration 0
// ends after its animation's length times its repeat count, as it is drawn.
void SpriteLoader::computeSceneLengths() {
    for (Scene& scene : sprite_.scenes_) {
        uint32_t length = 0;
        // This runs after the animation chunk, so placements of duration 0 get their animation's
        // length. A scene with no items has length 0.
        for (const SceneItem& item : scene.items) length = std::max(length, sceneItemEnd(sprite_, item));
        scene.length = length;
    }
}

// 5-6-5 files become 5-5-5 when 5-5-5 is wanted: pixels and colour keys, never
// run counts or opacity planes. JPEG frames were decoded to 5-5-5 already.
void SpriteLoader::convertPixels(int wantedFormat) {
    spr::FileHeader& header = sprite_.header_;
    // Any other pair of file format and wanted format leaves the pixels as stored.
    if (header.pixelFormat != kFormat565 || wantedFormat != kFormat555) return;
    for (SpriteFrame& frame : sprite_.frames_) {
        if (frame.compression == 1) continue;
        frame.colourKey = convert565To555(frame.colourKey);
        if (frame.runCoded) {
            convertRunCodedPixels(frame);
        } else {
            uint16_t* p = frame.block.data();
            const size_t count = size_t(frame.width) * size_t(frame.height);
            // Only the first width x height words are converted, so an opacity plane stored after
            // the pixels is left as it is.
            for (size_t i = 0; i < count; ++i) p[i] = convert565To555(p[i]);
        }
    }
    // The header then reports 5-5-5, matching the converted frames.
    header.pixelFormat = kFormat555;
}

}  // namespace zembla
