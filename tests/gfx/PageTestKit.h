// Helpers shared by the page and blitter tests: pages with a known
// background, frames built in memory and pixel snapshots.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/BlendTables.h"
#include "gfx/CPage.h"
#include "gfx/FrameCoding.h"
#include "gfx/PixelBlend.h"

namespace zembla::test {

constexpr uint16_t rgb(unsigned r, unsigned g, unsigned b) {
    return px::pack(uint16_t(r), uint16_t(g), uint16_t(b));
}

// A background where every pixel differs from its neighbours in every channel.
constexpr uint16_t backgroundAt(int x, int y) {
    return rgb(unsigned(x * 3 + y + 5) % 32, unsigned(x + y * 5 + 9) % 32, unsigned(x * 7 + y * 3 + 1) % 32);
}

inline void paintBackground(CPage& page) {
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) page.pixels()[y * page.pitchPixels() + x] = backgroundAt(x, y);
}

// A 16-bit page of the given size painted with the background.
inline void makePage(CPage& page, int width, int height) {
    page.create(width, height, 16);
    paintBackground(page);
}

inline std::vector<uint16_t> snapshot(const CPage& page) {
    std::vector<uint16_t> out;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) out.push_back(page.pixel(x, y));
    return out;
}

inline SpriteFrame makeFrame(int width, int height, uint16_t key, const std::vector<uint16_t>& pixels,
                             bool runCoded = false, const std::vector<uint8_t>* plane = nullptr) {
    SpriteFrame f = makePlainFrame(width, height, key, pixels, plane);
    if (runCoded) runCodeFrame(f);
    return f;
}

// The reference blends, written from the table definitions.
inline uint16_t mixByFormula(uint16_t d, uint16_t s, int level) {
    const auto ch = [&](unsigned dc, unsigned sc) {
        return dc * unsigned(31 - level) / 32 + sc * unsigned(level) / 32;
    };
    return rgb(ch(px::red(d), px::red(s)), ch(px::green(d), px::green(s)), ch(px::blue(d), px::blue(s)));
}

inline uint16_t opacityByFormula(uint16_t d, uint16_t s, int u) {
    return u == 0 ? d : u == 31 ? s : mixByFormula(d, s, u);
}

inline uint16_t lightenByTable(uint16_t d, uint16_t s, int level) {
    const BlendTables& t = blendTables();
    const auto ch = [&](unsigned dc, unsigned sc) { return unsigned(t.lighten[dc][t.scale[sc][level]]); };
    return rgb(ch(px::red(d), px::red(s)), ch(px::green(d), px::green(s)), ch(px::blue(d), px::blue(s)));
}

inline uint16_t darkenByTable(uint16_t d, uint16_t s, int level) {
    const BlendTables& t = blendTables();
    const auto ch = [&](unsigned dc, unsigned sc) { return unsigned(t.darken[dc][t.fade[sc][level]]); };
    return rgb(ch(px::red(d), px::red(s)), ch(px::green(d), px::green(s)), ch(px::blue(d), px::blue(s)));
}

inline uint16_t greyByFormula(uint16_t s) {
    const unsigned v = (px::red(s) + px::green(s) + px::blue(s)) / 3;
    return rgb(v, v, v);
}

}  // namespace zembla::test
