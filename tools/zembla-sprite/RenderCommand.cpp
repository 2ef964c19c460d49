// render FILE (--frame N [--flags F] [--level L] | --anim N --time T | --scene N --time T)
//        [--size WxH] [--at X,Y] -o OUT.png
// Draws a frame, an animation or a scene onto a page over a checkerboard and
// writes the page as a PNG, for looking at the result.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "ReportingSprite.h"
#include "SpriteCommand.h"
#include "gfx/CPage.h"
#include "gfx/PagePng.h"
#include "gfx/PixelFormat.h"

namespace zembla::tool {

namespace {

// Each optional field records whether its option was given at all. flags and level have defaults
// of 0 and 31. size comes from WxH and at from X,Y.
struct RenderOptions {
    std::string file, out;
    std::optional<long> frame, anim, scene, time;
    long flags = 0, level = 31;
    std::optional<std::pair<long, long>> size, at;
};

bool parseNumber(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // Base 0 means "0x1F" gives 31 and a leading 0 is read as octal, so "010" gives 8. Any text
    // left after the number rejects the whole value.
    out = std::strtol(text.c_str(), &end, 0);  // decimal, or 0x... for flags
    return *end == '\0';
}

// The text is split at the first separator and both halves must parse. For example, "320x200" with
// 'x' gives 320 and 200, and "-4,12" with ',' gives -4 and 12. A missing separator fails.
bool parsePair(const std::string& text, char separator, std::pair<long, long>& out) {
    const size_t cut = text.find(separator);
    return cut != std::string::npos && parseNumber(text.substr(0, cut), out.first) &&
           parseNumber(text.substr(cut + 1), out.second);
}

// Every option takes one value, so a name in last place fails. A later repeat overwrites an
// earlier one. A --size value that is not WxH falls through to parseNumber. "320x200" never
// reaches that point, but "320" does, passes as a number, and then fails at the final else, like
// any unknown name.
bool parseOptions(const Args& args, RenderOptions& o) {
    if (args.empty()) return false;
    o.file = args[0];
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (i + 1 >= args.size()) return false;
        const std::string& value = args[++i];
        long n = 0;
        std::pair<long, long> pair;
        if (name == "-o")
            o.out = value;
        else if (name == "--size" && parsePair(value, 'x', pair))
            o.size = pair;
        else if (name == "--at" && parsePair(value, ',', pair))
            o.at = pair;
        else if (!parseNumber(value, n))
            return false;
        else if (name == "--frame")
            o.frame = n;
        else if (name == "--anim")
            o.anim = n;
        else if (name == "--scene")
            o.scene = n;
        else if (name == "--time")
            o.time = n;
        else if (name == "--flags")
            o.flags = n;
        else if (name == "--level")
            o.level = n;
        else
            return false;
    }
    // Exactly one of --frame, --anim or --scene must be given, -o is required, and animations and
    // scenes also need --time.
    const int kinds = int(o.frame.has_value()) + int(o.anim.has_value()) + int(o.scene.has_value());
    if (kinds != 1 || o.out.empty()) return false;
    if ((o.anim || o.scene) && !o.time) return false;
    return true;
}

// The tiles are 8 by 8, and the colour follows bit 3 of x^y. Tile (0,0) is dark, (8,0) is light
// and (8,8) is dark again. Both colours are 5-5-5 greys, with every channel at 20 or 14 out of 31.
void fillCheckerboard(CPage& page) {
    constexpr uint16_t kLight = (20 << 10) | (20 << 5) | 20, kDark = (14 << 10) | (14 << 5) | 14;
    for (int y = 0; y < page.height(); y += 8)
        for (int x = 0; x < page.width(); x += 8)
            page.fillRect(x, y, x + 7, y + 7, ((x ^ y) & 8) ? kLight : kDark);
}

}  // namespace

// Usage errors and an out-of-range page size exit with 2. Load, lookup, draw and write failures
// exit with 1.
int runRender(const Args& args) {
    RenderOptions o;
    if (!parseOptions(args, o)) {
        std::fprintf(
            stderr,
            "usage: zembla-sprite render FILE (--frame N [--flags F] [--level L] | --anim N --time T |"
            " --scene N --time T) [--size WxH] [--at X,Y] -o OUT.png\n");
        return 2;
    }
    ReportingSprite sprite;
    if (!sprite.load(o.file, 555)) return 1;

    std::pair<long, long> size{640, 480};
    if (o.frame) {
        const SpriteFrame* f = sprite.frame(int(*o.frame));
        if (!f) {
            std::fprintf(stderr, "zembla-sprite: no frame %ld in %s\n", *o.frame, o.file.c_str());
            return 1;
        }
        // A frame sizes the page to itself, with at least 1 pixel on each side, so a zero-sized
        // frame gives a 1x1 page. Animations and scenes keep 640x480, and --size overrides either.
        size = {std::max<long>(f->width, 1), std::max<long>(f->height, 1)};
    }
    if (o.size) size = *o.size;
    if (size.first <= 0 || size.second <= 0 || size.first > 8192 || size.second > 8192) {
        std::fprintf(stderr, "zembla-sprite: page size out of range\n");
        return 2;
    }
    // By default a frame goes at 0,0, while animations and scenes go at the page centre, for
    // example 320,240 on 640x480.
    const std::pair<long, long> at = o.at.value_or(
        o.frame ? std::pair<long, long>{0, 0} : std::pair<long, long>{size.first / 2, size.second / 2});
    CPage page;
    if (!page.create(int(size.first), int(size.second), 16)) return 1;
    fillCheckerboard(page);

    bool drawn = false;
    const int x = int(at.first), y = int(at.second);
    // parseOptions allows only one kind, so exactly one of these three calls runs. drawn stays
    // false only when that call returns false.
    if (o.frame) drawn = page.drawFrame(x, y, &sprite, int(*o.frame), int(o.flags), int(o.level), 0);
    if (o.anim) drawn = page.drawAnimation(x, y, &sprite, int(*o.anim), uint32_t(*o.time), true, 0, 31, 0);
    if (o.scene) drawn = page.drawScene(x, y, &sprite, int(*o.scene), uint32_t(*o.time), true, 0, 31, 0);
    if (!drawn) {
        std::fprintf(stderr, "zembla-sprite: nothing to draw (no such frame, animation or scene)\n");
        return 1;
    }
    if (!writePagePng(page, o.out)) {
        std::fprintf(stderr, "zembla-sprite: cannot write %s\n", o.out.c_str());
        return 1;
    }
    return 0;
}

}  // namespace zembla::tool
