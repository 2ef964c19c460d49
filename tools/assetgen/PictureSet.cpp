/*
 * Builds spot-the-difference picture pairs and packs them into a sprite. makePicture draws one
 * themed ground on two canvases, lays out ten block-aligned slots on a jittered grid, and puts an
 * object in each. For each slot it draws the original on the base canvas and the original or an
 * altered version on the second, both clipped to the slot. It records the slot's hit rectangle and
 * a word naming the change, then copies every pixel outside the slots from base to altered.
 * encodePictureSprite JPEG-encodes both images at 4:4:4 as two frames, the first carrying the hit
 * rectangles. All randomness comes from one Rng keyed by the seed and file name, so the order of
 * its calls fixes the output.
 */
#include "PictureSet.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Canvas.h"
#include "Rng.h"
#include "spritewriter/SpriteWriter.h"

namespace zembla::assets {

namespace {

using namespace palette;

// drawObject has a case for every enumerator; Cloud appears in no theme's list and is only drawn
// as sky scenery by drawGround.
enum class Thing { Tree, House, Flower, Balloon, Fish, Boat, Star, Mug, Lamp, Book, Cat, Car, Cloud, Shell };

// Shapes are laid out in a 64-unit local frame centred on x, y and scaled so 64 units span size
// pixels; rotation is in radians, and a negative scaleX mirrors horizontally.
struct Object {
    Thing thing;
    double x, y, size;  // centre and size in pixels
    Rgb colour;
    int variant = 0;
    double rotation = 0;
    double scaleX = 1;
};

// Sky runs from top to bottom above the horizon and ground fills below it; each slot picks
// uniformly from things, so a repeated entry (Fish in "sea") doubles its odds.
struct Theme {
    const char* name;
    Rgb top, bottom, ground;
    double horizon;  // fraction of the height
    std::vector<Thing> things;
};

// Four themes; makePicture indexes this table modulo 4.
const Theme kThemes[] = {
    {"park",
     Rgb::hex(0x9FD8F5),
     Rgb::hex(0xE4F5FB),
     Rgb::hex(0x8CCB73),
     0.55,
     {Thing::Tree, Thing::House, Thing::Flower, Thing::Balloon, Thing::Cat, Thing::Car}},
    {"sea",
     Rgb::hex(0x7FC8E8),
     Rgb::hex(0x2E7FB0),
     Rgb::hex(0xE9D7A8),
     0.82,
     {Thing::Fish, Thing::Boat, Thing::Shell, Thing::Star, Thing::Fish, Thing::Balloon}},
    {"room",
     Rgb::hex(0xF7E6C4),
     Rgb::hex(0xF2D9A6),
     Rgb::hex(0xB8835A),
     0.7,
     {Thing::Mug, Thing::Lamp, Thing::Book, Thing::Cat, Thing::Flower, Thing::Star}},
    {"night",
     Rgb::hex(0x1B2A4A),
     Rgb::hex(0x3D4F7A),
     Rgb::hex(0x2F3B2F),
     0.72,
     {Thing::House, Thing::Star, Thing::Car, Thing::Tree, Thing::Balloon, Thing::Cat}},
};

// Eight colours; every index into this table is taken modulo 8, so the count must stay eight.
const Rgb kBright[] = {kCoral, kMustard, kMint, kSky, kPlum, Rgb::hex(0xFF8FB1), Rgb::hex(0x7BD389), kTeal};

// Saves the cairo state and restores it at the end, so a clip set by the caller survives and
// transforms never leak between objects.
void drawObject(Canvas& cv, const Object& o) {
    cairo_t* cr = cv.cr();
    cairo_save(cr);
    cairo_translate(cr, o.x, o.y);
    cairo_rotate(cr, o.rotation);
    // Example: size 50 gives a factor of 50/64 ≈ 0.78, so the tree crown of radius 22 becomes
    // about 17 px.
    cairo_scale(cr, o.scaleX * o.size / 64.0, o.size / 64.0);
    const Rgb c = o.colour, dark = o.colour.darker(0.35);
    switch (o.thing) {
        case Thing::Tree:
            cv.fillRoundRect(-5, 4, 10, 28, 3, Rgb::hex(0x8A5A2B));
            cv.circle(0, -8, 22, c);
            cv.circle(-12, 2, 14, c.darker(0.1));
            cv.circle(12, 0, 14, c.lighter(0.1));
            // Odd variants add three coral fruit to the crown.
            if (o.variant % 2)
                for (int i = 0; i < 3; ++i) cv.circle(-8 + 8 * i, -6 + (i % 2) * 8, 3.5, kCoral);
            break;
        case Thing::House: {
            cv.fillRoundRect(-24, -6, 48, 36, 2, c);
            cairo_move_to(cr, -30, -4);
            cairo_line_to(cr, 0, -30);
            cairo_line_to(cr, 30, -4);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, dark.r, dark.g, dark.b);
            cairo_fill(cr);
            cv.fillRoundRect(-6, 10, 12, 20, 2, Rgb::hex(0x8A5A2B));
            // Even variants light both windows, odd ones only the right, which is what a "detail"
            // change can flip.
            if (o.variant % 2 == 0) cv.fillRoundRect(-20, 2, 10, 10, 1, kMustard.lighter(0.3));
            cv.fillRoundRect(10, 2, 10, 10, 1, kMustard.lighter(0.3));
            break;
        }
        case Thing::Flower: {
            // Five to seven petals, set by variant.
            int petals = 5 + o.variant % 3;
            cv.line(0, 4, 0, 30, Rgb::hex(0x4C9A4C), 4);
            for (int i = 0; i < petals; ++i) {
                double a = i * 2 * M_PI / petals;
                cv.circle(11 * std::cos(a), -6 + 11 * std::sin(a), 8, c);
            }
            cv.circle(0, -6, 6, kMustard);
            break;
        }
        case Thing::Balloon:
            cv.line(0, 14, 2, 30, kInk, 1.5);
            cv.circle(0, -6, 20, c);
            cv.circle(-6, -13, 5, kWhite, 0.5);
            break;
        case Thing::Fish:
            cairo_move_to(cr, 14, 0);
            cairo_line_to(cr, 28, -12);
            cairo_line_to(cr, 28, 12);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, dark.r, dark.g, dark.b);
            cairo_fill(cr);
            cairo_save(cr);
            // Squashing y by 0.6 turns the body circle into an ellipse; the restore comes before
            // the eye so the eye stays round.
            cairo_scale(cr, 1.0, 0.6);
            cv.circle(-4, 0, 22, c);
            cairo_restore(cr);
            cv.circle(-14, -3, 3.5, kInk);
            if (o.variant % 2) cv.line(0, -10, 0, 10, kWhite, 3);
            break;
        case Thing::Boat:
            cairo_move_to(cr, -28, 8);
            cairo_line_to(cr, 28, 8);
            cairo_line_to(cr, 18, 24);
            cairo_line_to(cr, -18, 24);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, dark.r, dark.g, dark.b);
            cairo_fill(cr);
            cv.line(0, 8, 0, -26, kInk, 2.5);
            cairo_move_to(cr, 2, -26);
            cairo_line_to(cr, 24, 4);
            cairo_line_to(cr, 2, 4);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, c.r, c.g, c.b);
            cairo_fill(cr);
            break;
        case Thing::Star:
            // Five or six points, by variant parity.
            cv.star(0, 0, 26, 11, 5 + o.variant % 2, c);
            break;
        case Thing::Mug:
            // The handle ring is drawn first so the body covers its inner half.
            cv.ring(18, 2, 9, dark, 5);
            cv.fillRoundRect(-18, -16, 34, 38, 5, c);
            if (o.variant % 2 == 0) cv.circle(-1, 2, 6, kWhite, 0.8);
            break;
        case Thing::Lamp:
            cv.fillRoundRect(-2, -4, 4, 30, 1, kInk);
            cv.fillRoundRect(-14, 24, 28, 6, 2, kInk);
            cairo_move_to(cr, -18, -4);
            cairo_line_to(cr, 18, -4);
            cairo_line_to(cr, 10, -28);
            cairo_line_to(cr, -10, -28);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, c.r, c.g, c.b);
            cairo_fill(cr);
            break;
        case Thing::Book:
            // Three books, or four for odd variants, each coloured from kBright shifted by
            // variant.
            for (int i = 0; i < 3 + o.variant % 2; ++i)
                cv.fillRoundRect(-24 + 12 * i, -22 + (i % 2) * 4, 10, 48 - (i % 2) * 4, 1.5,
                                 kBright[(o.variant + i) % 8]);
            cv.fillRoundRect(-26, 26, 52, 4, 1, Rgb::hex(0x8A5A2B));
            break;
        case Thing::Cat:
            cairo_move_to(cr, -18, -10);
            cairo_line_to(cr, -14, -28);
            cairo_line_to(cr, -4, -16);
            cairo_close_path(cr);
            cairo_move_to(cr, 18, -10);
            cairo_line_to(cr, 14, -28);
            cairo_line_to(cr, 4, -16);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, c.r, c.g, c.b);
            cairo_fill(cr);
            cv.circle(0, 0, 20, c);
            cv.circle(-7, -3, 3, kInk);
            cv.circle(7, -3, 3, kInk);
            cv.circle(0, 5, 2.5, kCoral);
            if (o.variant % 2) cv.line(-22, 6, -8, 6, kInk, 1.2);
            break;
        case Thing::Car:
            cv.fillRoundRect(-28, -4, 56, 20, 6, c);
            cv.fillRoundRect(-16, -18, 30, 16, 6, c.lighter(0.1));
            cv.fillRoundRect(-12, -15, 10, 10, 2, kSky.lighter(0.5));
            cv.fillRoundRect(2, -15, 10, 10, 2, kSky.lighter(0.5));
            cv.circle(-16, 18, 7, kInk);
            cv.circle(16, 18, 7, kInk);
            break;
        case Thing::Cloud:
            cv.circle(-14, 4, 12, c);
            cv.circle(0, -4, 16, c);
            cv.circle(16, 4, 12, c);
            break;
        case Thing::Shell:
            // Five ribs fan from π to 2π in steps of π/4, that is, across the upper half; the
            // 0.85-alpha fill drawn over them lets them show through.
            for (int i = 0; i < 5; ++i) {
                double a = M_PI + i * M_PI / 4;
                cv.line(0, 14, 24 * std::cos(a), 14 + 24 * std::sin(a), dark, 3);
            }
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 14, 24, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.85);
            cairo_fill(cr);
            break;
    }
    cairo_restore(cr);
}

// Consumes rng in a fixed order and count. makePicture runs it once per canvas with two Rngs of
// the same seed, so both canvases get identical scenery.
void drawGround(Canvas& cv, const Theme& t, int w, int h, Rng& rng) {
    cv.verticalGradient(0, 0, w, h * t.horizon, 0, t.top, t.bottom);
    // One extra pixel of height covers any gap left at the bottom edge by a fractional horizon.
    cv.fillRoundRect(0, h * t.horizon, w, h * (1 - t.horizon) + 1, 0, t.ground);
    // Scenery behind the features: hills, clouds, tufts.
    for (int i = 0; i < 4; ++i) {
        double x = rng.between(0, w), r = rng.between(h * 0.15, h * 0.3);
        // Centres lie below the horizon, so only the tops show, as hills.
        cv.circle(x, h * t.horizon + r * 0.6, r, t.ground.darker(0.08));
    }
    for (int i = 0; i < 3; ++i)
        drawObject(cv, {Thing::Cloud, rng.between(30, w - 30), rng.between(15, h * t.horizon * 0.5),
                        rng.between(40, 70), kWhite.mix(t.top, 0.2)});
    for (int i = 0; i < 30; ++i) {
        double x = rng.between(0, w), y = rng.between(h * t.horizon, h);
        cv.circle(x, y, rng.between(1.5, 3.5), t.ground.lighter(0.15), 0.8);
    }
    // Night is picked out by name and gets forty small white stars in its sky.
    if (std::string(t.name) == "night")
        for (int i = 0; i < 40; ++i)
            cv.circle(rng.between(0, w), rng.between(0, h * t.horizon), 1.2, kWhite, 0.8);
}

// Coordinates are multiples of 8 in picture pixels.
struct Slot {
    int bx1, by1, bx2, by2;  // block-aligned area that may change: [bx1, bx2) x [by1, by2)
};

// Ten slots on a jittered grid, each a whole number of 8x8 blocks, apart from
// each other and from the picture's edges.
std::vector<Slot> slots(int w, int h, int cols, int rows, Rng& rng) {
    // Cells are w/cols by h/rows; each holds one slot, giving cols × rows slots.
    std::vector<Slot> out;
    const int cw = w / cols, ch = h / rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // 64 to 96 in steps of 8, capped at the cell size minus 24 and rounded down to a block
            // multiple.
            int sw = std::min(cw - 24, 64 + 8 * rng.below(5)) / 8 * 8;
            int sh = std::min(ch - 24, 64 + 8 * rng.below(5)) / 8 * 8;
            int x0 = c * cw + 8, y0 = r * ch + 8;
            // Starts 8 px inside the cell, adds jitter, and rounds up to a block. Example: c = 1,
            // cw = 150, sw = 96 gives x0 = 158 and jitter below 38; a draw of 10 gives (168+7)/8*8
            // = 168. The max keeps the argument to below at least 1.
            int x = (x0 + rng.below(std::max(1, cw - sw - 16)) + 7) / 8 * 8;
            int y = (y0 + rng.below(std::max(1, ch - sh - 16)) + 7) / 8 * 8;
            // Pulls the slot back so its far edge stays at least 8 px inside the cell, then
            // realigns to a block.
            x = std::min(x, (c + 1) * cw - sw - 8) / 8 * 8;
            y = std::min(y, (r + 1) * ch - sh - 8) / 8 * 8;
            out.push_back({x, y, x + sw, y + sh});
        }
    return out;
}

// Returns the changed object and sets what to the label stored for the slot. Only kind 3 draws
// from rng, twice. For "removed" and "added" the object is returned unchanged; callers act on the
// label instead.
Object alter(const Object& o, int kind, int colourIndex, double room, Rng& rng, std::string& what) {
    Object changed = o;
    switch (kind) {
        case 0:
            // Three places along kBright from the original, so the new colour always differs from
            // it.
            changed.colour = kBright[(colourIndex + 3) % 8];
            what = "colour";
            break;
        case 1:
            what = "removed";
            break;
        case 2:
            what = "added";
            break;
        case 3: {
            // With size = 0.78 × room, slack is 0.11 × room. Example: room 52 gives slack 5.72, so
            // each axis moves ±5.15 px.
            double slack = (room - o.size) / 2;
            changed.x += slack * (rng.below(2) ? 1 : -1) * 0.9;
            changed.y += slack * (rng.below(2) ? 1 : -1) * 0.9;
            what = "moved";
            break;
        }
        case 4:
            // Shrinks to 62% and tilts by 0.5 rad.
            changed.size *= 0.62;
            changed.rotation = 0.5;
            what = "reshaped";
            break;
        default:
            // Bumps the variant, which flips every parity-driven detail, and mirrors the object.
            changed.variant = o.variant + 1;
            changed.scaleX = -1;
            what = "detail";
            break;
    }
    return changed;
}

// Pixels of the slot that the alteration changes, drawn on their own.
int changedPixels(const Object& o, const Object& changed, const std::string& what, const Slot& s) {
    Canvas a(s.bx2 - s.bx1, s.by2 - s.by1), b(s.bx2 - s.bx1, s.by2 - s.by1);
    Object oa = o, ob = changed;
    oa.x -= s.bx1, oa.y -= s.by1, ob.x -= s.bx1, ob.y -= s.by1;
    if (what != "added") drawObject(a, oa);
    if (what != "removed") drawObject(b, what == "added" ? oa : ob);
    std::vector<uint8_t> pa = a.toRgb(kWhite), pb = b.toRgb(kWhite);
    int count = 0;
    for (size_t i = 0; i < pa.size(); i += 3)
        count +=
            std::abs(pa[i] - pb[i]) + std::abs(pa[i + 1] - pb[i + 1]) + std::abs(pa[i + 2] - pb[i + 2]) > 48;
    return count;
}

// Encodes tightly packed RGB (width × height × 3 bytes) into an in-memory JPEG. jpeg_mem_dest
// allocates the buffer, which is copied into the vector and then freed.
std::vector<uint8_t> encodeJpeg444(int width, int height, const std::vector<uint8_t>& rgb, int quality) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // jpeg_set_defaults subsamples chroma; setting every component's factors to 1 keeps full
    // colour resolution, so small coloured differences survive.
    for (int i = 0; i < cinfo.num_components; ++i)
        cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + size_t(cinfo.next_scanline) * size_t(width) * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

}  // namespace

// Example: 'h' and 42 give "h0000042.spr". The name also keys the picture's Rng.
std::string pictureFileName(char orientation, int number) {
    char name[32];
    std::snprintf(name, sizeof name, "%c%07d.spr", orientation, number);
    return name;
}

// Only 'h' selects the horizontal size and a 5×2 slot grid; any other character gets the vertical
// size and 2×5.
Picture makePicture(char orientation, int number, uint64_t seed) {
    Rng rng(seed, pictureFileName(orientation, number));
    Picture p;
    p.orientation = orientation;
    p.number = number;
    const bool stacked = orientation == 'h';
    p.width = stacked ? kHorizontalWidth : kVerticalWidth;
    p.height = stacked ? kHorizontalHeight : kVerticalHeight;
    // Vertical pictures shift the theme by two: number 1 is "sea" when horizontal and "night" when
    // vertical.
    const Theme& theme = kThemes[size_t((number + (stacked ? 0 : 2)) % 4)];

    Canvas base(p.width, p.height), altered(p.width, p.height);
    // The ground gets its own seed drawn once from rng, so the number of draws drawGround makes
    // never shifts the slot layout or objects.
    uint64_t groundSeed = rng.next();
    Rng g1(groundSeed), g2(groundSeed);
    drawGround(base, theme, p.width, p.height, g1);
    drawGround(altered, theme, p.width, p.height, g2);

    std::vector<Slot> slotList =
        stacked ? slots(p.width, p.height, 5, 2, rng) : slots(p.width, p.height, 2, 5, rng);
    for (const Slot& s : slotList) {
        const double sw = s.bx2 - s.bx1, sh = s.by2 - s.by1;
        // Example: a 64×80 slot gives room 52 and an object size of 40.56.
        const double room = std::min(sw, sh) - 12;  // margin inside the slot
        const int colourIndex = rng.below(8);
        Object o{theme.things[size_t(rng.below(int(theme.things.size())))],
                 s.bx1 + sw / 2,
                 s.by1 + sh / 2,
                 room * 0.78,
                 kBright[colourIndex],
                 rng.below(4)};
        Object changed = o;
        std::string what;
        // An alteration a player can see: when one leaves too few pixels
        // changed (a mirrored round balloon), the next kind is tried.
        for (int kind = rng.below(6), tries = 0; tries < 6; kind = (kind + 1) % 6, ++tries) {
            changed = alter(o, kind, colourIndex, room, rng, what);
            if (changedPixels(o, changed, what, s) >= 300) break;
        }
        // Clipping both canvases 2 px inside the slot keeps every drawing, including moved or
        // mirrored objects, within the area that later survives the copy-back.
        cairo_t* crs[2] = {base.cr(), altered.cr()};
        for (cairo_t* cr : crs) {
            cairo_save(cr);
            cairo_rectangle(cr, s.bx1 + 2, s.by1 + 2, sw - 4, sh - 4);
            cairo_clip(cr);
        }
        if (what != "added") drawObject(base, o);
        if (what != "removed") drawObject(altered, what == "added" ? o : changed);
        for (cairo_t* cr : crs) cairo_restore(cr);
        // The hit rectangle starts one pixel above and left of the slot and ends at its exclusive
        // edges.
        p.hits.push_back({s.bx1 - 1, s.by1 - 1, s.bx2, s.by2});
        p.changes.push_back(what);
    }
    // Both canvases are flattened onto white, matching changedPixels.
    p.base = base.toRgb(kWhite);
    p.altered = altered.toRgb(kWhite);
    // Outside the changed areas the two images are one.
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            bool inside = false;
            // Tests each pixel against all slots; any pixel outside every slot is copied from
            // base.
            for (const Slot& s : slotList) inside |= x >= s.bx1 && x < s.bx2 && y >= s.by1 && y < s.by2;
            if (!inside)
                std::memcpy(&p.altered[(size_t(y) * size_t(p.width) + size_t(x)) * 3],
                            &p.base[(size_t(y) * size_t(p.width) + size_t(x)) * 3], 3);
        }
    return p;
}

// Writes two frames, base first, then altered. Both are plain-format frames with compression 1 and
// a JPEG body at quality 90.
std::vector<uint8_t> encodePictureSprite(const Picture& p) {
    SpriteWriter w;
    for (int image = 0; image < 2; ++image) {
        std::vector<uint8_t> stream = encodeJpeg444(p.width, p.height, image == 0 ? p.base : p.altered, 90);
        spr::FrameRecord r{};
        r.width = int16_t(p.width);
        r.height = int16_t(p.height);
        // dataSize counts only the JPEG stream; on the first frame the rectangle bytes come before
        // it and are not included.
        r.dataSize = uint32_t(stream.size());
        r.frameFormat = spr::kFrameFormatPlain;
        r.compression = 1;
        std::vector<uint8_t> bytes;
        if (image == 0) {
            r.rectCountA = int16_t(p.hits.size());
            for (size_t k = 0; k < p.hits.size(); ++k) {
                // Each rectangle carries its slot index k, its corners and a trailing zero.
                spr::FrameRect rect{int16_t(k),
                                    int16_t(p.hits[k].x1),
                                    int16_t(p.hits[k].y1),
                                    int16_t(p.hits[k].x2),
                                    int16_t(p.hits[k].y2),
                                    0};
                // The struct's in-memory bytes, in host byte order and including any padding, go
                // straight into the frame.
                uint8_t raw[sizeof rect];
                std::memcpy(raw, &rect, sizeof rect);
                bytes.insert(bytes.end(), raw, raw + sizeof rect);
            }
        }
        bytes.insert(bytes.end(), stream.begin(), stream.end());
        w.addRawFrame(r, bytes);
    }
    return w.write();
}

}  // namespace zembla::assets
