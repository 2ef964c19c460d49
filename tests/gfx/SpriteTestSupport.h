// Helpers shared by the sprite tests: a sprite that records its error reports
// and small pixel patterns.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "gfx/xSprite.h"

namespace zembla::test {

class RecordingSprite : public xSprite {
  public:
    std::vector<std::string> errors;

  protected:
    void reportError(const char* format, ...) override {
        char text[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof(text), format, args);
        va_end(args);
        errors.emplace_back(text);
    }
};

// A width x height frame: an opaque diagonal band of distinct colours on the key.
inline std::vector<uint16_t> bandPixels(int width, int height, uint16_t key) {
    std::vector<uint16_t> pixels(size_t(width) * size_t(height), key);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x + y) % 7 < 4)
                pixels[size_t(y) * size_t(width) + size_t(x)] = uint16_t((x * 37 + y * 11) & 0x7BDE);
    return pixels;
}

// A smooth RGB picture with some detail, for JPEG frames.
inline std::vector<uint8_t> gradientRgb(int width, int height) {
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
            p[0] = uint8_t(x * 255 / (width > 1 ? width - 1 : 1));
            p[1] = uint8_t(y * 255 / (height > 1 ? height - 1 : 1));
            p[2] = uint8_t(128 + ((x / 8 + y / 8) % 2) * 64);
        }
    return rgb;
}

}  // namespace zembla::test
