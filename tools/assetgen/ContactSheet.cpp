/*
 * Renders PNG contact sheets and screen previews from an already generated asset folder.
 * writeContactSheets makes one sheet per sprite in the manifest, showing frames, animations and
 * scenes in 120-pixel cells. It then makes a sheet of every manifest bitmap plus two full-size
 * screens, a sheet of pictures from pic/, and composed previews of the screens. All drawing goes
 * into 5-5-5 CPage pages; saveSheet turns each page into a cairo surface, adds captions and a
 * title, and writes the PNG. The steps run in order and stop at the first failure with a message.
 */
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "BmpFile.h"
#include "Canvas.h"
#include "Manifest.h"
#include "gfx/BlitFlags.h"
#include "gfx/CPage.h"
#include "gfx/xSprite.h"

namespace zembla::assets {

namespace fs = std::filesystem;

namespace {

// A 1200-pixel-wide sheet fits 10 cells of 120 per row. The bottom 14 rows of each cell hold its
// caption, and 24 rows above the cells hold the title.
constexpr int kSheetWidth = 1200;
constexpr int kCell = 120, kLabel = 14;

// A 5-5-5 page as a cairo surface, so labels can be drawn over it.
cairo_surface_t* toSurface(const CPage& page) {
    // The caller owns the returned surface. RGB24 ignores the top byte of each 32-bit pixel.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, page.width(), page.height());
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            uint16_t v = page.pixels()[size_t(y) * size_t(page.pitchPixels()) + size_t(x)];
            uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
            // Widens each five-bit channel to eight bits by repeating its top bits: 31 becomes
            // 255, and 16 becomes 128 | 4 = 132.
            uint32_t px = ((r << 3 | r >> 2) << 16) | ((g << 3 | g >> 2) << 8) | (b << 3 | b >> 2);
            std::memcpy(data + size_t(y) * size_t(stride) + size_t(x) * 4, &px, 4);
        }
    // Tells cairo the memory was written directly, before any text is drawn over it.
    cairo_surface_mark_dirty(s);
    return s;
}

// An 8 by 8 checkerboard of two alternating colours, so keyed and transparent areas stand out from
// drawn pixels.
void checker(CPage& page) {
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            page.pixels()[size_t(y) * size_t(page.pitchPixels()) + size_t(x)] =
                ((x / 8 + y / 8) % 2) ? 0x6318 : 0x5294;
}

struct Cell {
    int x, y;
    std::string caption;
};

void caption(cairo_t* cr, const Cell& c) {
    // A dark strip over the cell's bottom 14 rows, two pixels narrower than the cell, with white
    // text on a baseline 3 pixels above the cell's bottom.
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_rectangle(cr, c.x, c.y + kCell - kLabel, kCell - 2, kLabel);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    cairo_move_to(cr, c.x + 3, c.y + kCell - 3);
    cairo_show_text(cr, c.caption.c_str());
}

// Draws the captions and the title over a copy of the page. The result reflects only whether the
// PNG could be written.
bool saveSheet(const CPage& page, const std::vector<Cell>& cells, const std::string& title,
               const std::string& path) {
    cairo_surface_t* s = toSurface(page);
    cairo_t* cr = cairo_create(s);
    for (const Cell& c : cells) caption(cr, c);
    cairo_set_source_rgb(cr, 1, 1, 0.6);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    cairo_move_to(cr, 6, 16);
    cairo_show_text(cr, title.c_str());
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

// Draws `w` x `h` content scaled into a cell, keeping the aspect.
void fit(int w, int h, int& outW, int& outH) {
    // The room is 120 - 14 - 4 = 102 pixels. A 300 by 150 frame scales by 0.34 to 102 by 51; k is
    // capped at 1, so smaller frames keep their size. Each side stays at least 1.
    const int room = kCell - kLabel - 4;
    double k = std::min(1.0, std::min(double(room) / w, double(room) / h));
    outW = std::max(1, int(w * k));
    outH = std::max(1, int(h * k));
}

bool spriteSheet(const std::string& file, const std::string& out, std::string& error) {
    xSprite sprite;
    if (!sprite.load(file, 555)) {
        error = "cannot load " + file;
        return false;
    }
    const int perRow = kSheetWidth / kCell;
    // A single counter n places frames, then animations, then scenes. With 10 per row, item 13
    // sits at column 3 of row 1, at y = 24 + 120.
    const int items = sprite.frameCount() + sprite.animationCount() + sprite.sceneCount();
    const int rows = (items + perRow - 1) / perRow;
    CPage page;
    page.create(kSheetWidth, 24 + rows * kCell);
    checker(page);
    std::vector<Cell> cells;
    int n = 0;
    auto next = [&](const std::string& text) {
        Cell c{(n % perRow) * kCell, 24 + (n / perRow) * kCell, text};
        ++n;
        cells.push_back(c);
        return c;
    };
    for (int i = 0; i < sprite.frameCount(); ++i) {
        const SpriteFrame* f = sprite.frame(i);
        Cell c =
            next("f" + std::to_string(i) + " " + std::to_string(f->width) + "x" + std::to_string(f->height));
        int w, h;
        fit(f->width, f->height, w, h);
        // Frames that have an opacity plane are drawn blended through it. Clipping keeps every
        // frame inside its own cell.
        int flags = kBlitClip | (f->hasPlane() ? kBlitOpacity : 0);
        page.setClip(c.x, c.y, c.x + kCell - 3, c.y + kCell - 1);
        page.enableClip(true);
        // Uses the plain draw when fit left the size unchanged, and the sized draw only when the
        // frame had to shrink.
        if (w == f->width && h == f->height)
            page.drawFrame(c.x + 2, c.y + 2, &sprite, i, flags);
        else
            page.drawFrameSized(c.x + 2, c.y + 2, &sprite, i, w, h, flags, 31, 0);
        page.enableClip(false);
    }
    for (int a = 0; a < sprite.animationCount(); ++a) {
        Cell c = next("anim " + std::to_string(a) + " " + std::to_string(sprite.animation(a)->length) + "ms");
        // Animation and scene clips stop above the caption strip; a frame's clip reaches the cell
        // bottom, and the caption is painted over it later by saveSheet.
        page.setClip(c.x, c.y, c.x + kCell - 3, c.y + kCell - kLabel - 1);
        page.enableClip(true);
        uint32_t t = sprite.animation(a)->length / 2;  // mid-way shows more than the first frame
        page.drawAnimation(c.x + 4, c.y + 4, &sprite, a, t, false, kBlitClip, 31, 0);
        page.enableClip(false);
    }
    for (int s = 0; s < sprite.sceneCount(); ++s) {
        Cell c = next("scene " + std::to_string(s));
        page.setClip(c.x, c.y, c.x + kCell - 3, c.y + kCell - kLabel - 1);
        page.enableClip(true);
        page.drawScene(c.x + 4, c.y + 30, &sprite, s, 900, false, kBlitClip, 31, 0);
        page.enableClip(false);
    }
    if (!saveSheet(page, cells, fs::path(file).filename().string(), out)) {
        error = "cannot write " + out;
        return false;
    }
    return true;
}

// Reads the whole file. Returns false only when the file cannot be opened.
bool readBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

// The cells follow manifest order. A bitmap that cannot be read or decoded fails the whole step,
// while the two full-size screens below are skipped if missing.
bool bitmapSheets(const std::string& in, const std::string& out, std::string& error) {
    const std::vector<BitmapSpec>& table = bitmapManifest();
    const int perRow = kSheetWidth / kCell;
    const int rows = (int(table.size()) + perRow - 1) / perRow;
    CPage page;
    page.create(kSheetWidth, 24 + rows * kCell);
    checker(page);
    std::vector<Cell> cells;
    for (size_t i = 0; i < table.size(); ++i) {
        Cell c{int(i % perRow) * kCell, 24 + int(i / perRow) * kCell,
               fs::path(table[i].path).filename().string()};
        cells.push_back(c);
        std::vector<uint8_t> bytes;
        BmpImage img;
        if (!readBytes(in + "/" + table[i].path, bytes) || !decodeBmp(bytes, img)) {
            error = "cannot read " + table[i].path;
            return false;
        }
        int w, h;
        fit(img.width, img.height, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Nearest-pixel sampling: a 300-wide bitmap fitted to 102 columns reads source
                // column 51*300/102 = 150 for x 51.
                const uint8_t* p =
                    &img.rgb[(size_t(y * img.height / h) * size_t(img.width) + size_t(x * img.width / w)) *
                             3];
                if (p[0] == 255 && p[1] == 0 && p[2] == 255) continue;  // the key shows the checker
                page.pixels()[size_t(c.y + 2 + y) * size_t(page.pitchPixels()) + size_t(c.x + 2 + x)] =
                    to555(p[0], p[1], p[2]);
            }
    }
    if (!saveSheet(page, cells, "bitmaps", out + "/bitmaps.png")) {
        error = "cannot write bitmaps sheet";
        return false;
    }
    // The two screens at full size.
    for (const char* name : {"image/lobbyback.bmp", "image/TitleBack.bmp"}) {
        std::vector<uint8_t> bytes;
        BmpImage img;
        if (!readBytes(in + "/" + name, bytes) || !decodeBmp(bytes, img)) continue;
        CPage full;
        full.create(img.width, img.height);
        for (size_t i = 0; i < size_t(img.width) * size_t(img.height); ++i)
            full.pixels()[(i / size_t(img.width)) * size_t(full.pitchPixels()) + i % size_t(img.width)] =
                to555(img.rgb[3 * i], img.rgb[3 * i + 1], img.rgb[3 * i + 2]);
        // The full-size screens get no captions or title, and a failed write here is not reported.
        saveSheet(full, {}, "", out + "/" + fs::path(name).stem().string() + ".png");
    }
    return true;
}

// Shows at most 8 picture sprites, each in a 300-row band. Frame 0 is on the left at x 4 and frame
// 1 on the right at x 600, both scaled by one factor to fit 580 by 290. The rectangles in frame
// 0's rectsA are outlined at the same scaled spots on both halves.
bool pictureSheet(const std::string& in, const std::string& out, std::string& error) {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(in + "/pic"))
        if (e.path().extension() == ".spr") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    // With no .spr files there is no sheet, and the step still succeeds.
    if (files.empty()) return true;
    const int show = std::min<int>(int(files.size()), 8);
    CPage page;
    page.create(kSheetWidth, 24 + show * 300);
    checker(page);
    int y = 24;
    for (int i = 0; i < show; ++i) {
        // Pick h and v files alike: every fifth.
        const std::string& file = files[size_t(i * int(files.size()) / show)];
        xSprite s;
        // Each picture must load and have at least the two frames drawn side by side.
        if (!s.load(file, 555) || s.frameCount() < 2) {
            error = "cannot load " + file;
            return false;
        }
        const SpriteFrame* f = s.frame(0);
        int w = f->width, h = f->height;
        double k = std::min(1.0, std::min(580.0 / w, 290.0 / h));
        int dw = int(w * k), dh = int(h * k);
        page.drawFrameSized(4, y, &s, 0, dw, dh, 0, 31, 0);
        page.drawFrameSized(600, y, &s, 1, dw, dh, 0, 31, 0);
        for (const spr::FrameRect& r : f->rectsA)
            for (int side = 0; side < 2; ++side) {
                int ox = side ? 600 : 4;
                // Rectangle corners are scaled by the same k as the frames, then offset to the
                // half being drawn.
                int x1 = ox + int(r.left * k), y1 = y + int(r.top * k), x2 = ox + int(r.right * k),
                    y2 = y + int(r.bottom * k);
                page.hline(x1, y1, x2 - x1, 0x7C00);
                page.hline(x1, y2, x2 - x1, 0x7C00);
                page.vline(x1, y1, y2 - y1, 0x7C00);
                page.vline(x2, y1, y2 - y1, 0x7C00);
            }
        y += 300;
    }
    if (!saveSheet(page, {}, "pictures: image 0 (left) and image 1 (right), hit rectangles in red",
                   out + "/pictures.png")) {
        error = "cannot write pictures sheet";
        return false;
    }
    return true;
}

struct Sprites {
    std::map<std::string, std::unique_ptr<xSprite>> byName;
    // Looking up byName[name] creates an empty slot the first time, and the sprite under data/ is
    // loaded only then, so each file loads at most once per preview run.
    const xSprite* get(const std::string& in, const std::string& name) {
        std::unique_ptr<xSprite>& s = byName[name];
        if (!s) {
            s = std::make_unique<xSprite>();
            s->load(in + "/data/" + name, 555);
        }
        return s.get();
    }
};

// The bitmap's height is split into `images` equal stacked bands, and `image` picks one: an 80-row
// strip with 4 bands gives 20 rows, and image 0 uses rows 0-19. Magenta pixels and pixels off the
// page are skipped, and an unreadable file draws nothing.
void blitBmp(CPage& page, const std::string& in, const std::string& path, int x, int y, int image = 0,
             int images = 1) {
    std::vector<uint8_t> bytes;
    BmpImage img;
    if (!readBytes(in + "/" + path, bytes) || !decodeBmp(bytes, img)) return;
    int h = img.height / images;
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < img.width; ++xx) {
            const uint8_t* p = &img.rgb[(size_t(yy + image * h) * size_t(img.width) + size_t(xx)) * 3];
            if (p[0] == 255 && p[1] == 0 && p[2] == 255) continue;
            int px = x + xx, py = y + yy;
            if (px < 0 || py < 0 || px >= page.width() || py >= page.height()) continue;
            page.pixels()[size_t(py) * size_t(page.pitchPixels()) + size_t(px)] = to555(p[0], p[1], p[2]);
        }
}

// The room screen in its waiting state and the lobby, put together from the
// generated files at the positions the screens use.
bool screenPreviews(const std::string& in, const std::string& out) {
    // Each preview is a 1024 by 768 page built from the generated sprites and bitmaps at fixed
    // positions, and each is saved to its own PNG.
    Sprites sp;
    CPage room;
    room.create(1024, 768);
    room.drawFrame(0, 0, sp.get(in, "GameBack.spr"), 0);
    const int top[][2] = {{996, 1}, {859, 5}, {971, 7}, {901, 3}, {817, 6}, {946, 0}};
    for (auto& b : top) room.drawFrame(b[0], 0, sp.get(in, "TopButton.spr"), b[1] * 4);
    room.drawFrame(802, 607, sp.get(in, "MagicEye.spr"), 0);
    room.drawFrame(915, 651, sp.get(in, "StageBtn.spr"), 0);
    room.drawFrame(963, 651, sp.get(in, "StageBtn.spr"), 4);
    room.drawFrame(351, 646, sp.get(in, "Timer.spr"), 20);
    room.drawFrame(481, 622, sp.get(in, "MagicEye.spr"), 14);
    room.drawFrame(495, 659, sp.get(in, "ScoreGage.spr"), 0);
    for (int i = 0; i < 6; ++i)
        room.drawFrame(495, 664 + 16 * i, sp.get(in, "ScoreGage.spr"), i == 0 ? 4 : 3);
    room.drawFrame(928, 722, sp.get(in, "Counter.spr"), 21 + 2);
    room.drawFrame(972, 722, sp.get(in, "Counter.spr"), 31 + 8);
    for (int i = 0; i < 3; ++i) room.drawFrame(134 + 39 * i, 621, sp.get(in, "Item.spr"), i);
    room.drawFrame(127, 614, sp.get(in, "Item.spr"), 23);
    room.drawFrame(248, 219, sp.get(in, "Setting.spr"), 20);
    room.drawFrame(312, 289, sp.get(in, "Setting.spr"), 21, kBlitOpacity);
    room.drawFrame(382, 333, sp.get(in, "Setting.spr"), 21, kBlitOpacity);
    room.drawFrame(370, 377, sp.get(in, "Setting.spr"), 21, kBlitOpacity);
    room.drawFrame(382, 421, sp.get(in, "Setting.spr"), 21, kBlitOpacity);
    room.drawFrame(312, 465, sp.get(in, "Setting.spr"), 21, kBlitOpacity);
    room.drawFrame(586, 265, sp.get(in, "Setting.spr"), 12);
    for (int t = 0; t < 3; ++t) room.drawFrame(590 + 46 * t, 322, sp.get(in, "Setting.spr"), 4 * t);
    room.drawFrame(585, 389, sp.get(in, "Setting.spr"), 16);
    room.drawAnimation(140, 38, sp.get(in, "Opening.spr"), 1, 0, false, 0, 31, 0);
    room.drawFrame(308, 741, sp.get(in, "ChatBox.spr"), 12);
    room.drawFrame(600, 80, sp.get(in, "Cursor.spr"), 0);
    bool ok = saveSheet(room, {}, "", out + "/preview-room.png");

    CPage play;
    play.create(1024, 768);
    play.drawFrame(0, 0, sp.get(in, "GameBack.spr"), 0);
    play.drawFrame(132, 312, sp.get(in, "GameBack.spr"), 1);
    xSprite pic;
    // The picture overlay is drawn only if this one picture loads with exactly two frames. The
    // cursor frames are placed relative to the centre of frame 0's first rectangle.
    if (pic.load(in + "/pic/h0000001.spr", 555) && pic.frameCount() == 2) {
        play.drawFrame(141, 39, &pic, 1);
        play.drawFrame(141, 39 + 284, &pic, 0);
        const spr::FrameRect& r = pic.frame(0)->rectsA[0];
        int cx = (r.left + r.right) / 2 - 30, cy = (r.top + r.bottom) / 2 - 42;
        play.drawFrame(141 + cx, 39 + cy, sp.get(in, "Cursor.spr"), 187, kBlitOpacity);
        play.drawFrame(141 + cx, 39 + cy, sp.get(in, "Cursor.spr"), 188);
    }
    play.drawFrame(132, 30, sp.get(in, "GameBack.spr"), 3);
    play.drawFrame(351, 646, sp.get(in, "Timer.spr"), 40);
    play.drawAnimation(276, 164, sp.get(in, "clear.spr"), 0, 700, false, 0, 31, 0);
    // Saving before testing ok makes every preview get written even after an earlier one failed.
    ok = saveSheet(play, {}, "", out + "/preview-play.png") && ok;

    CPage result;
    result.create(1024, 768);
    result.drawFrame(0, 0, sp.get(in, "GameBack.spr"), 0);
    result.drawFrame(200, 190, sp.get(in, "Result.spr"), 0);
    result.drawFrame(237, 289, sp.get(in, "Result.spr"), 1, kBlitOpacity);
    for (int r = 0; r < 4; ++r) {
        result.drawFrame(237, 289 + 25 * r, sp.get(in, "Result.spr"), 11 + r);
        result.drawFrame(621, 285 + 25 * r, sp.get(in, "Result.spr"), 40);
        result.drawFrame(624, 288 + 25 * r, sp.get(in, "Result.spr"), 41);
    }
    for (int i = 0; i < 4; ++i)
        result.drawFrame(413 + (i > 1 ? 68 : 0) + (i % 2) * (i > 1 ? 24 : 29), 503, sp.get(in, "Result.spr"),
                         22 + i);
    result.drawScene(421, 34, sp.get(in, "StraightWin.spr"), 0, 700, false, 0, 31, 0);
    result.drawAnimation(382, 63, sp.get(in, "win.spr"), 0, 900, true, 0, 31, 0);
    ok = saveSheet(result, {}, "", out + "/preview-result.png") && ok;

    CPage intro;
    intro.create(1024, 768);
    const xSprite* introSprite = sp.get(in, "Intro.spr");
    // The intro animation is drawn three-quarters of the way through its length, and only when the
    // sprite has an animation.
    if (introSprite->animationCount() > 0)
        intro.drawAnimation(0, 0, introSprite, 0, introSprite->animation(0)->length * 3 / 4, false, 0, 31, 0);
    intro.drawFrame(5, 5, introSprite, 140);
    ok = saveSheet(intro, {}, "", out + "/preview-intro.png") && ok;

    CPage lobby;
    lobby.create(1024, 768);
    blitBmp(lobby, in, "image/lobbyback.bmp", 0, 0);
    // The room list and the user list are drawn on their own pages in local coordinates, then
    // copied onto the lobby page at their panel positions.
    CPage list;
    list.create(694, 481);
    list.drawFrame(0, 0, sp.get(in, "LobyListBack.spr"), 0);
    const int heads[] = {0, 71, 110, 149, 188, 463, 575, 614};
    for (int i = 0; i < 8; ++i) list.drawFrame(heads[i], 0, sp.get(in, "LobyListBackBtn.spr"), 3 * (3 + i));
    list.drawFrame(667, 34, sp.get(in, "LobyListBackBtn.spr"), 0);
    list.drawFrame(667, 424, sp.get(in, "LobyListBackBtn.spr"), 3);
    list.drawFrame(667, 55, sp.get(in, "LobyListBackBtn.spr"), 6);
    list.drawFrame(314, 447, sp.get(in, "LobyListBackBtn.spr"), 36);
    list.drawFrame(488, 447, sp.get(in, "LobyListBackBtn.spr"), 39);
    list.drawFrame(13, 74, sp.get(in, "LobyListBack.spr"), 1, kBlitOpacity);
    for (int r = 0; r < 5; ++r)
        list.drawFrame(22, 47 + 34 * r, sp.get(in, "LobyRoomImg.spr"), r == 2 ? 3 : r == 4 ? 4 : 0);
    lobby.blitPage(20, 117, list);
    CPage users;
    users.create(284, 416);
    users.drawFrame(0, 0, sp.get(in, "UserListBack.spr"), 0);
    users.drawFrame(10, 9, sp.get(in, "UserListBtn.spr"), 9);
    users.drawFrame(148, 9, sp.get(in, "UserListBtn.spr"), 12);
    users.drawFrame(198, 9, sp.get(in, "UserListBtn.spr"), 15);
    users.drawFrame(257, 5, sp.get(in, "UserListBtn.spr"), 0);
    users.drawFrame(257, 328, sp.get(in, "UserListBtn.spr"), 3);
    users.drawFrame(257, 24, sp.get(in, "UserListBtn.spr"), 6);
    users.drawFrame(11, 79, sp.get(in, "UserListBack.spr"), 3, kBlitOpacity);
    lobby.blitPage(720, 145, users);
    struct B {
        const char* path;
        int x, y;
    };
    const B buttons[] = {{"image/LBtn_channel.BMP", 20, 63},       {"image/LBtn_Item.BMP", 139, 64},
                         {"image/Loby_AllBtn.bmp", 720, 117},      {"image/Loby_WaitingBtn.bmp", 815, 117},
                         {"image/Loby_RoomInfoBtn.bmp", 910, 117}, {"image/LBtn_createroom.BMP", 551, 694},
                         {"image/btn_Qstart.bmp", 551, 621},       {"image/LBtn_baduser.bmp", 491, 733},
                         {"image/LBtn_findid.bmp", 863, 565},      {"image/LBtn_detail.bmp", 977, 731},
                         {"image/tbtn_option.bmp", 860, 8},        {"image/btn_minimize.BMP", 905, 5},
                         {"image/btn_fullscreen.bmp", 927, 5},     {"image/btn_exit.bmp", 949, 5}};
    // Each of these button bitmaps is treated as four stacked states, and only the first state is
    // shown.
    for (const B& b : buttons) blitBmp(lobby, in, b.path, b.x, b.y, 0, 4);
    blitBmp(lobby, in, "image/MagicEyeBanner.bmp", 481, 47);
    blitBmp(lobby, in, "image/LobyCheck.bmp", 902, 566);
    blitBmp(lobby, in, "image/unchecked.bmp", 902, 580);
    blitBmp(lobby, in, "image/Loby_leaders.bmp", 841, 604);
    return saveSheet(lobby, {}, "", out + "/preview-lobby.png") && ok;
}

}  // namespace

bool writeContactSheets(const std::string& in, const std::string& out, std::string& error) {
    std::error_code ec;
    // Directory errors are held in ec; if the folder cannot be made, the first PNG write fails and
    // reports it.
    fs::create_directories(out, ec);
    std::vector<std::string> files;
    for (const SpriteSpec& s : spriteManifest()) files.push_back(s.file);
    for (const std::string& f : files) {
        // Each sheet is named after its sprite's stem: data/Item.spr becomes out/Item.png.
        std::string sheet = out + "/" + fs::path(f).stem().string() + ".png";
        if (!spriteSheet(in + "/data/" + f, sheet, error)) return false;
    }
    if (!bitmapSheets(in, out, error) || !pictureSheet(in, out, error)) return false;
    // Screen previews report only one general message, because saveSheet gives no detail.
    if (!screenPreviews(in, out)) {
        error = "cannot write the screen previews";
        return false;
    }
    return true;
}

}  // namespace zembla::assets
