// Palette: the few colours every generated picture is drawn from. A warm
// "detective's desk" look: cream paper, deep teal, coral and mustard accents.
// docs/assets.md lists the same table.
#pragma once

#include <cstdint>

namespace zembla::assets {

struct Rgb {
    double r, g, b;
    static constexpr Rgb hex(uint32_t v) {
        return {double((v >> 16) & 0xFF) / 255.0, double((v >> 8) & 0xFF) / 255.0, double(v & 0xFF) / 255.0};
    }
    constexpr Rgb mix(Rgb o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
    }
    constexpr Rgb lighter(double t) const { return mix({1, 1, 1}, t); }
    constexpr Rgb darker(double t) const { return mix({0, 0, 0}, t); }
};

namespace palette {
inline constexpr Rgb kTeal = Rgb::hex(0x1F6F78);      // frames, headers, primary buttons
inline constexpr Rgb kTealDark = Rgb::hex(0x12434A);  // outlines, text on light ground
inline constexpr Rgb kCream = Rgb::hex(0xFFF6E0);     // panels, paper
inline constexpr Rgb kSand = Rgb::hex(0xF2DFB8);      // panel borders, list rows
inline constexpr Rgb kCoral = Rgb::hex(0xF26B5B);     // alerts, "lose", exit
inline constexpr Rgb kMustard = Rgb::hex(0xF7B733);   // highlights, stars, "win"
inline constexpr Rgb kMint = Rgb::hex(0x6CC5A0);      // success, "clear", open channels
inline constexpr Rgb kSky = Rgb::hex(0x5DA9E9);       // information, team 2
inline constexpr Rgb kPlum = Rgb::hex(0x8E5BA8);      // magic eye, team 3
inline constexpr Rgb kInk = Rgb::hex(0x2E2A27);       // body text
inline constexpr Rgb kWhite = Rgb::hex(0xFFFFFF);
inline constexpr Rgb kGrey = Rgb::hex(0xA7A29A);  // disabled
}  // namespace palette

}  // namespace zembla::assets
