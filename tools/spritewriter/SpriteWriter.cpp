/*
 * Builds sprite file bytes in a fixed order: the file header, then each frame record followed by
 * its rectangle lists and data, then either the legacy block or an ANI_DATA chunk, then a MULTISCN
 * chunk. The add methods collect frames, animations and scenes into member vectors and return each
 * one's index. Nothing is serialised until write, which can also report where each part begins
 * through a SpriteLayout. Heads and records are appended as raw struct bytes, so the on-disk
 * layout is their in-memory layout. Each scene item's payload is built from its type unless a raw
 * payload replaces it.
 */
#include "spritewriter/SpriteWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "gfx/FrameCoding.h"
#include "gfx/xSprite.h"

namespace zembla {

namespace {

// The early return skips memcpy for empty input, where the source pointer may be null.
void appendBytes(std::vector<uint8_t>& out, const void* bytes, size_t size) {
    if (size == 0) return;
    const size_t at = out.size();
    out.resize(at + size);
    std::memcpy(out.data() + at, bytes, size);
}

template <typename T>
void append(std::vector<uint8_t>& out, const T& value) {
    appendBytes(out, &value, sizeof(T));
}

template <typename T>
void appendAll(std::vector<uint8_t>& out, const std::vector<T>& values) {
    appendBytes(out, values.data(), values.size() * sizeof(T));
}

// Copies a text into a fixed-width, NUL-padded field (cut to leave the NUL).
template <size_t N>
void setField(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Key counts are taken from the key vectors, so a head always agrees with the keys written after
// it, whatever the spec's head held. Empty and unknown item types give an empty payload.
std::vector<uint8_t> itemPayload(const SceneItemSpec& item) {
    if (item.rawPayload) return *item.rawPayload;
    std::vector<uint8_t> out;
    switch (item.type) {
        case spr::kItemPlacement: {
            spr::PlacementHead head = item.placement;
            head.keyCount = int32_t(item.placementKeys.size());
            append(out, head);
            appendAll(out, item.placementKeys);
            break;
        }
        case spr::kItemSound:
            append(out, item.sound);
            break;
        case spr::kItemClip: {
            spr::ClipHead head = item.clip;
            head.keyCount = int32_t(item.clipKeys.size());
            append(out, head);
            appendAll(out, item.clipKeys);
            break;
        }
        case spr::kItemText: {
            spr::TextHead head{};
            // The length counts the terminating NUL: "hi" gives 3.
            head.textLength = int32_t(item.text.size() + 1);
            append(out, head);
            out.insert(out.end(), item.text.begin(), item.text.end());
            out.push_back(0);
            break;
        }
        default:
            break;
    }
    return out;
}

}  // namespace

// Level 31 and scale 100 on both axes; every other field stays zero.
spr::AniKey makeKey(int frame, int x, int y) {
    spr::AniKey key{};
    key.frame = int16_t(frame);
    key.x = int16_t(x);
    key.y = int16_t(y);
    key.level = 31;
    key.scaleX = key.scaleY = 100;
    return key;
}

SceneItemSpec SceneItemSpec::empty(uint32_t start) {
    SceneItemSpec item;
    item.start = start;
    return item;
}

// Fields not set here keep the zero values from the spec's member initialisers.
SceneItemSpec SceneItemSpec::placementOf(uint32_t start, int animation, int x, int y, int repeat,
                                         std::vector<spr::PlacementKey> keys) {
    SceneItemSpec item;
    item.type = spr::kItemPlacement;
    item.start = start;
    item.placement.animation = animation;
    item.placement.x = x;
    item.placement.y = y;
    item.placement.repeat = repeat;
    item.placement.level = 31;
    item.placement.scaleX = item.placement.scaleY = 100;
    item.placementKeys = std::move(keys);
    return item;
}

SceneItemSpec SceneItemSpec::soundOf(uint32_t start, const std::string& file) {
    SceneItemSpec item;
    item.type = spr::kItemSound;
    item.start = start;
    // The file name is cut to the cue field's width.
    setField(item.sound.file, file);
    return item;
}

SceneItemSpec SceneItemSpec::clipOf(uint32_t start, int duration, int left, int top, int right, int bottom,
                                    std::vector<spr::ClipKey> keys) {
    SceneItemSpec item;
    item.type = spr::kItemClip;
    item.start = start;
    item.clip.duration = duration;
    item.clip.left = left;
    item.clip.top = top;
    item.clip.right = right;
    item.clip.bottom = bottom;
    item.clipKeys = std::move(keys);
    return item;
}

SceneItemSpec SceneItemSpec::textOf(uint32_t start, const std::string& text) {
    SceneItemSpec item;
    item.type = spr::kItemText;
    item.start = start;
    item.text = text;
    return item;
}

// rgb must hold width*height*3 bytes, rows top to bottom. jpeg_mem_dest allocates the output
// buffer, which is copied into a vector and freed.
std::vector<uint8_t> encodeJpeg(int width, int height, const std::vector<uint8_t>& rgb, int quality) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);  // coding valid input from memory does not fail
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so it must come after the colour fields are set.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg takes non-const rows; each row starts at scanline*width*3.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + size_t(cinfo.next_scanline) * size_t(width) * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// Writes a uint16 group count, then the tree depth first: each node carries a name and its child
// count, each element carries its index and point count, and each point carries its indices (p, e,
// i, g). For example, 1,1,1,2,3 gives the count, 3 nodes, 2 elements and 6 points.
std::vector<uint8_t> makeLegacyBlock(int groups, int subGroups, int items, int elements, int points) {
    std::vector<uint8_t> out;
    append(out, uint16_t(groups));
    auto node = [&out](const char* name, int count) {
        spr::LegacyNode n{};
        std::snprintf(n.name, sizeof(n.name), "%s", name);
        n.count = uint16_t(count);
        append(out, n);
    };
    for (int g = 0; g < groups; ++g) {
        node("group", subGroups);
        for (int s = 0; s < subGroups; ++s) {
            node("sub", items);
            for (int i = 0; i < items; ++i) {
                node("item", elements);
                for (int e = 0; e < elements; ++e) {
                    append(out, spr::LegacyElement{uint16_t(e), uint16_t(points)});
                    for (int p = 0; p < points; ++p)
                        append(out, spr::LegacyPoint{{int16_t(p), int16_t(e), int16_t(i), int16_t(g)}});
                }
            }
        }
    }
    return out;
}

// Copies the per-frame options into the record and counts the rectangle lists. dataSize counts
// only the data bytes, not the rectangles. dataOffset marks where the data starts inside body, so
// write can report it.
int SpriteWriter::addFrameBytes(const spr::FrameRecord& base, const FrameOptions& options,
                                const uint8_t* data, size_t size) {
    FrameBytes frame;
    frame.record = base;
    frame.record.colourKey = options.colourKey;
    frame.record.offsetX = options.offsetX;
    frame.record.offsetY = options.offsetY;
    frame.record.anchorX = options.anchorX;
    frame.record.anchorY = options.anchorY;
    frame.record.rectCountA = int16_t(options.rectsA.size());
    frame.record.rectCountB = int16_t(options.rectsB.size());
    frame.record.dataSize = uint32_t(size);
    appendAll(frame.body, options.rectsA);
    appendAll(frame.body, options.rectsB);
    frame.dataOffset = frame.body.size();
    frame.body.insert(frame.body.end(), data, data + size);
    frames_.push_back(std::move(frame));
    return int(frames_.size()) - 1;
}

int SpriteWriter::addFrame(int width, int height, const std::vector<uint16_t>& pixels,
                           const FrameOptions& options) {
    spr::FrameRecord record{};
    record.width = int16_t(width);
    record.height = int16_t(height);
    record.runCoded = options.runCoded ? 1 : 0;
    // A non-empty opacity plane switches the frame to the opacity format, and the same plane is
    // passed to makePlainFrame.
    record.frameFormat = options.plane.empty() ? spr::kFrameFormatPlain : spr::kFrameFormatOpacity;
    SpriteFrame frame = makePlainFrame(width, height, options.colourKey, pixels,
                                       options.plane.empty() ? nullptr : &options.plane);
    // When run coding is asked for, the frame block is run-coded before its blockSize bytes are
    // stored.
    if (options.runCoded) runCodeFrame(frame);
    return addFrameBytes(record, options, reinterpret_cast<const uint8_t*>(frame.block.data()),
                         frame.blockSize);
}

int SpriteWriter::addJpegFrame(int width, int height, const std::vector<uint8_t>& rgb,
                               const FrameOptions& options) {
    spr::FrameRecord record{};
    record.width = int16_t(width);
    record.height = int16_t(height);
    record.runCoded = options.runCoded ? 1 : 0;
    record.frameFormat = spr::kFrameFormatPlain;
    // Compression 1 marks a JPEG stream. runCoded is only recorded; the stream itself is not
    // run-coded here.
    record.compression = 1;
    record.jpegDither = options.jpegDither ? 1 : 0;
    std::vector<uint8_t> stream = encodeJpeg(width, height, rgb, options.jpegQuality);
    // The padding zeros are counted in dataSize, like the stream itself.
    stream.resize(stream.size() + options.jpegPadding, 0);
    return addFrameBytes(record, options, stream.data(), stream.size());
}

// The record is stored as given, with no check that its counts or dataSize match the bytes.
// dataOffset 0 makes the layout's frameData point just past the record.
int SpriteWriter::addRawFrame(const spr::FrameRecord& record, const std::vector<uint8_t>& bytes) {
    frames_.push_back(FrameBytes{record, bytes, 0});
    return int(frames_.size()) - 1;
}

int SpriteWriter::addAnimation(const std::string& name, const std::vector<StepSpec>& steps) {
    animations_.push_back({name, steps});
    return int(animations_.size()) - 1;
}

int SpriteWriter::addScene(const std::string& name, const std::vector<SceneItemSpec>& items) {
    scenes_.push_back({name, items});
    return int(scenes_.size()) - 1;
}

// Writes the chunk head, then for each animation its head, then each step's head followed by its
// keys. The chunk version is fixed at 100.
void SpriteWriter::writeAnimationChunk(std::vector<uint8_t>& out) const {
    spr::AniChunkHead head{};
    std::memcpy(head.tag, "ANI_DATA", 8);
    head.chunkVersion = 100;
    head.animationCount = int32_t(animations_.size());
    setField(head.name, "animations");
    append(out, head);
    for (const AnimationBytes& animation : animations_) {
        spr::AniHead aniHead{};
        setField(aniHead.name, animation.name);
        aniHead.stepCount = int32_t(animation.steps.size());
        append(out, aniHead);
        for (const StepSpec& step : animation.steps) {
            spr::AniStepHead stepHead{};
            stepHead.keyCount = int32_t(step.keys.size());
            stepHead.duration = step.duration;
            append(out, stepHead);
            appendAll(out, step.keys);
        }
    }
}

// The chunk version comes from setSceneChunkVersion (101 unless set). Each item head's payloadSize
// matches the payload written right after it, raw payloads included.
void SpriteWriter::writeSceneChunk(std::vector<uint8_t>& out) const {
    spr::SceneChunkHead head{};
    std::memcpy(head.tag, "MULTISCN", 8);
    head.chunkVersion = sceneChunkVersion_;
    head.sceneCount = int32_t(scenes_.size());
    setField(head.name, "scenes");
    append(out, head);
    for (const SceneBytes& scene : scenes_) {
        spr::SceneHead sceneHead{};
        setField(sceneHead.name, scene.name);
        sceneHead.itemCount = int32_t(scene.items.size());
        append(out, sceneHead);
        for (const SceneItemSpec& item : scene.items) {
            const std::vector<uint8_t> payload = itemPayload(item);
            spr::SceneItemHead itemHead{};
            itemHead.type = item.type;
            itemHead.start = item.start;
            setField(itemHead.name, item.name);
            itemHead.payloadSize = int32_t(payload.size());
            append(out, itemHead);
            out.insert(out.end(), payload.begin(), payload.end());
        }
    }
}

// The header's animation count is the explicit override if set, else 1 when a legacy block is
// present, else the number of animations added. A legacy block plus 3 animations gives 1.
std::vector<uint8_t> SpriteWriter::write(SpriteLayout* layout) const {
    SpriteLayout where;
    std::vector<uint8_t> out;
    spr::FileHeader header{};
    std::memcpy(header.magic, spr::kMagic, sizeof(spr::kMagic));
    header.version = version_;
    header.bytesPerPixel = 2;
    header.pixelFormat = pixelFormat_;
    header.frameCount = int16_t(frames_.size());
    header.animationCount = animationCount_    ? *animationCount_
                            : !legacy_.empty() ? 1
                                               : int32_t(animations_.size());
    append(out, header);
    for (const FrameBytes& frame : frames_) {
        where.frameRecord.push_back(out.size());
        append(out, frame.record);
        where.frameData.push_back(out.size() + frame.dataOffset);
        out.insert(out.end(), frame.body.begin(), frame.body.end());
    }
    // The legacy block and ANI_DATA exclude each other. With a legacy block set, added animations
    // are not written.
    if (!legacy_.empty()) {
        where.animationBlock = out.size();
        out.insert(out.end(), legacy_.begin(), legacy_.end());
    } else if (!animations_.empty()) {
        where.animationBlock = out.size();
        writeAnimationChunk(out);
    }
    if (!scenes_.empty()) {
        where.sceneChunk = out.size();
        writeSceneChunk(out);
    }
    where.end = out.size();
    // The header sits at offset 0, so a 0 in animationBlock or sceneChunk can only mean the part
    // is absent.
    if (layout) *layout = std::move(where);
    return out;
}

// Returns false if the open, the write or the close fails. A file that fails part way through may
// be left partly written.
bool SpriteWriter::writeFile(const std::string& path) const {
    const std::vector<uint8_t> bytes = write();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

}  // namespace zembla
