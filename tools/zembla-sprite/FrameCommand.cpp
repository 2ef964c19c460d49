// frame FILE INDEX OUT.ppm: one decoded frame as a binary PPM. Transparent
// pixels show in the colour of the colour key.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ReportingSprite.h"
#include "SpriteCommand.h"
#include "gfx/FrameCoding.h"
#include "gfx/PixelFormat.h"

namespace zembla::tool {

namespace {

// A decimal frame index and nothing else.
bool parseIndex(const std::string& text, int& out) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::atoi(text.c_str());
    return true;
}

// 5-5-5 widens each 5-bit channel; a 4444 file (stored as is) each 4-bit one.
void toRgb(uint16_t p, bool is4444, uint8_t* rgb) {
    if (is4444) {
        for (int c = 0; c < 3; ++c) {
            const unsigned v = (p >> (8 - 4 * c)) & 15;
            rgb[c] = uint8_t((v << 4) | v);
        }
        return;
    }
    rgb[0] = widen5((p >> 10) & 31);
    rgb[1] = widen5((p >> 5) & 31);
    rgb[2] = widen5(p & 31);
}

}  // namespace

int runFrame(const Args& args) {
    ReportingSprite sprite;
    if (!sprite.load(args[0], 555)) return 1;
    int index = -1;
    if (!parseIndex(args[1], index) || !sprite.frame(index)) {
        std::fprintf(stderr, "zembla-sprite: no frame %s in %s (%d frames)\n", args[1].c_str(),
                     args[0].c_str(), sprite.frameCount());
        return 1;
    }
    const SpriteFrame& frame = *sprite.frame(index);
    std::vector<uint16_t> pixels;
    expandFrame(frame, pixels);
    const bool is4444 = sprite.header().pixelFormat == kFormat4444;
    std::vector<uint8_t> rgb(pixels.size() * 3);
    for (size_t i = 0; i < pixels.size(); ++i) toRgb(pixels[i], is4444, &rgb[i * 3]);

    std::FILE* out = std::fopen(args[2].c_str(), "wb");
    if (!out) {
        std::fprintf(stderr, "zembla-sprite: cannot write %s\n", args[2].c_str());
        return 1;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", frame.width, frame.height);
    const bool written = std::fwrite(rgb.data(), 1, rgb.size(), out) == rgb.size();
    if (std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "zembla-sprite: cannot write %s\n", args[2].c_str());
        return 1;
    }
    return 0;
}

}  // namespace zembla::tool
