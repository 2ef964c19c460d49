// Writes the sprite loader's seed corpus: small files of every frame kind and
// chunk, each prefixed with the format byte the fuzz target reads first.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "spritewriter/SpriteWriter.h"

namespace {

using namespace zembla;

// Indices that are multiples of 3 keep the colour key; the others get i * 0x0421 cut to 16 bits,
// e.g. index 1 → 0x0421, 2 → 0x0842, 3 → key. Every frame therefore mixes keyed and opaque pixels.
std::vector<uint16_t> pattern(int w, int h, uint16_t key) {
    std::vector<uint16_t> p(size_t(w) * size_t(h), key);
    for (size_t i = 0; i < p.size(); ++i)
        if (i % 3) p[i] = uint16_t(i * 0x0421);
    return p;
}

// Three bytes per pixel, each i * 7 mod 256, e.g. byte 37 → 259 → 3.
std::vector<uint8_t> rgb(int w, int h) {
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 3);
    for (size_t i = 0; i < out.size(); ++i) out[i] = uint8_t(i * 7);
    return out;
}

// Prefixes the writer's bytes with the format byte and returns false if opening, writing or
// closing fails.
bool save(const std::filesystem::path& dir, const std::string& name, uint8_t formatByte,
          const SpriteWriter& w) {
    std::vector<uint8_t> bytes = w.write();
    bytes.insert(bytes.begin(), formatByte);
    std::FILE* f = std::fopen((dir / name).string().c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even after a short write, and both results must succeed.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sprite_seeds DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    const uint16_t key = 0x7C1F;
    // One byte per pixel of the 6x4 frames, all 20.
    const std::vector<uint8_t> plane(6 * 4, 20);
    bool ok = true;

    // Covers plain, run-coded, plane with one rectangle record, and run-coded with plane.
    SpriteWriter frames;
    frames.addFrame(6, 4, pattern(6, 4, key), {.colourKey = key});
    frames.addFrame(6, 4, pattern(6, 4, key), {.colourKey = key, .runCoded = true});
    frames.addFrame(6, 4, pattern(6, 4, key),
                    {.colourKey = key, .plane = plane, .rectsA = {{1, 0, 0, 5, 3, 0}}});
    frames.addFrame(6, 4, pattern(6, 4, key), {.colourKey = key, .runCoded = true, .plane = plane});
    // The same frames are saved twice: the fuzz target reads an even first byte as 5-5-5 and an
    // odd one as 16.
    ok &= save(dir, "frames-555", 0, frames);
    ok &= save(dir, "frames-16", 1, frames);

    SpriteWriter rgb565;
    rgb565.setPixelFormat(565).addFrame(6, 4, pattern(6, 4, 0xF81F), {.colourKey = 0xF81F, .runCoded = true});
    ok &= save(dir, "frames-565", 0, rgb565);

    SpriteWriter jpeg;
    jpeg.addJpegFrame(16, 8, rgb(16, 8), {.runCoded = true, .jpegQuality = 50, .jpegDither = true});
    jpeg.addJpegFrame(8, 8, rgb(8, 8), {.jpegQuality = 30, .jpegPadding = 4});
    ok &= save(dir, "jpeg", 0, jpeg);

    SpriteWriter chunks;
    chunks.addFrame(2, 2, {1, 2, 3, 4});
    spr::AniKey tweened = makeKey(0, 3, 4);
    tweened.tween = 1;
    chunks.addAnimation("a", {{50, {makeKey(0), tweened}}, {70, {makeKey(0)}}});
    spr::PlacementKey pk{};
    pk.time = 5;
    spr::ClipKey ck{};
    ck.time = 6;
    chunks.addScene("s", {SceneItemSpec::empty(1), SceneItemSpec::placementOf(2, 0, 1, 1, 2, {pk}),
                          SceneItemSpec::soundOf(3, "a.wav"), SceneItemSpec::clipOf(4, 10, 0, 0, 5, 5, {ck}),
                          SceneItemSpec::textOf(5, "t")});
    ok &= save(dir, "chunks-101", 0, chunks);
    // Changed after the first save, so chunks-100 differs from chunks-101 only in the scene chunk
    // version.
    chunks.setSceneChunkVersion(100);
    ok &= save(dir, "chunks-100", 0, chunks);

    SpriteWriter legacy;
    legacy.setVersion(30).setLegacyBlock(makeLegacyBlock(1, 2, 1, 2, 2)).addFrame(1, 1, {9});
    ok &= save(dir, "legacy-30", 0, legacy);

    // A writer with nothing added yields a file of the header alone.
    ok &= save(dir, "header-only", 0, SpriteWriter());
    // Exit code 1 if any seed failed to save, 2 for a bad command line.
    return ok ? 0 : 1;
}
