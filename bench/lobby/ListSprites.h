// The lobby lists' sprites for the benchmarks: plain frames of the sizes the
// lists draw, so a repaint costs what the generated art would.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "app/SharedSprites.h"
#include "gfx/xSprite.h"
#include "spritewriter/SpriteWriter.h"

namespace zembla::bench {

inline void solid(SpriteWriter& w, int width, int height, uint16_t colour) {
    w.addFrame(width, height, std::vector<uint16_t>(size_t(width) * height, colour));
}
inline void buttons(SpriteWriter& w, std::initializer_list<std::pair<int, int>> sizes) {
    for (auto [bw, bh] : sizes)
        for (int i = 0; i < 3; ++i) solid(w, bw, bh, uint16_t(0x4210 + i));
}
inline void load(SharedSprites& s, const char* name, SpriteWriter& w) {
    const std::vector<uint8_t> bytes = w.write();
    s.get(name)->loadMemory(bytes.data(), bytes.size());
}

// Plain one-colour frames of the real sizes for every sprite the lobby's
// lists draw, loaded into the shared sprites.
inline void makeListSprites(SharedSprites& sprites) {
    SpriteWriter a, b, c, d, e, f, g, h;
    solid(a, 694, 481, 0x3DEF), solid(a, 645, 34, 0x7E00), solid(a, 645, 34, 0x03FF);
    load(sprites, "LobyListBack.spr", a);
    buttons(b, {{21, 20},
                {21, 20},
                {21, 36},
                {71, 34},
                {39, 34},
                {39, 34},
                {39, 34},
                {275, 34},
                {112, 34},
                {39, 34},
                {41, 34},
                {60, 28},
                {170, 28},
                {170, 28}});
    load(sprites, "LobyListBackBtn.spr", b);
    for (int i = 0; i < 8; ++i) solid(c, 26, 26, uint16_t(0x0400 * (i + 1)));
    load(sprites, "LobyRoomImg.spr", c);
    load(sprites, "LobyRoomInfo.spr", c);
    solid(d, 284, 416, 0x3DEF), solid(d, 237, 34, 0), solid(d, 237, 34, 0x7E00), solid(d, 237, 34, 0x03FF);
    load(sprites, "UserListBack.spr", d);
    buttons(e, {{21, 20}, {21, 20}, {21, 36}, {138, 28}, {50, 28}, {56, 28}});
    load(sprites, "UserListBtn.spr", e);
    solid(f, 284, 416, 0x3DEF), solid(f, 258, 34, 0), solid(f, 258, 34, 0x7E00), solid(f, 258, 34, 0x03FF);
    load(sprites, "LobyRoomBack.spr", f);
    buttons(g, {{60, 26}});
    load(sprites, "LobyRoomInfoBtn.spr", g);
    solid(h, 136, 34, 0x7FE0);
    load(sprites, "NickNameRollOver.spr", h);
}

}  // namespace zembla::bench
