// make-demo OUT.spr: a small sprite file with one frame of every kind, an
// animation over them and a scene, as a starting point for people who make
// sprite files and a sample for the viewer.
#include <cstdio>

#include "SpriteCommand.h"
#include "gfx/PixelFormat.h"
#include "spritewriter/SpriteWriter.h"

namespace zembla::tool {

namespace {

constexpr uint16_t kMagenta = 0x7C1F;

// A filled circle of `colour` on the key.
std::vector<uint16_t> disc(int size, uint16_t colour) {
    std::vector<uint16_t> pixels(size_t(size) * size, kMagenta);
    const int r = size / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if ((x - r) * (x - r) + (y - r) * (y - r) < r * r) pixels[size_t(y) * size + size_t(x)] = colour;
    return pixels;
}

// Opacity fading from the centre outwards.
std::vector<uint8_t> fade(int size) {
    std::vector<uint8_t> plane(size_t(size) * size);
    const int r = size / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int d = (x - r) * (x - r) + (y - r) * (y - r);
            plane[size_t(y) * size + size_t(x)] = uint8_t(d >= r * r ? 0 : 31 - 31 * d / (r * r));
        }
    return plane;
}

std::vector<uint8_t> sky(int width, int height) {
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgb[(size_t(y) * width + size_t(x)) * 3];
            p[0] = uint8_t(60 + 100 * y / height);
            p[1] = uint8_t(120 + 80 * y / height);
            p[2] = uint8_t(230 - 40 * x / width);
        }
    return rgb;
}

}  // namespace

int runMakeDemo(const Args& args) {
    const int s = 32;
    SpriteWriter writer;
    writer.addFrame(s, s, disc(s, rgbTo555(240, 200, 40)),
                    {.colourKey = kMagenta, .anchorX = s / 2, .anchorY = s / 2});
    writer.addFrame(s, s, disc(s, rgbTo555(40, 200, 90)),
                    {.colourKey = kMagenta, .runCoded = true, .anchorX = s / 2, .anchorY = s / 2});
    writer.addFrame(
        s, s, disc(s, rgbTo555(255, 255, 255)),
        {.colourKey = kMagenta, .runCoded = true, .plane = fade(s), .anchorX = s / 2, .anchorY = s / 2});
    writer.addJpegFrame(160, 120, sky(160, 120), {.jpegDither = true});
    std::vector<StepSpec> steps;
    for (int i = 0; i < 8; ++i) {
        spr::AniKey key = makeKey(i % 3, 8 * i, 0);
        key.tween = 1;
        steps.push_back({120, {key}});
    }
    const int bounce = writer.addAnimation("bounce", steps);
    writer.addScene("demo",
                    {SceneItemSpec::placementOf(0, bounce, 20, 40, 2),
                     SceneItemSpec::placementOf(500, bounce, 20, 80, 1), SceneItemSpec::textOf(0, "demo")});
    if (!writer.writeFile(args[0])) {
        std::fprintf(stderr, "zembla-sprite: cannot write %s\n", args[0].c_str());
        return 1;
    }
    return 0;
}

}  // namespace zembla::tool
