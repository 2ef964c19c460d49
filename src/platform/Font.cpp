/*
 * Opens a NanumGothic font file through FreeType at one pixel height, and decodes and draws UTF-8
 * text with it into 5-5-5 pixel pages. open maps a face name to a file, findFile searches the
 * directories, and openFile loads it and sizes the glyph cache to the face's glyph count. glyph
 * rasterises on first use into one shared coverage buffer; draw and measure walk the text with
 * nextCodePoint, and draw blends each glyph's coverage into the page inside the clip rectangle.
 */
#include "platform/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "gfx/CPage.h"
#include "platform/PathTranslator.h"

namespace zembla {

namespace {

FT_Library library() {
    // Initialised once; a failed initialisation leaves null, which openFile rejects.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

bool isFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

const char* fileFor(std::string_view faceName, bool bold) {
    // Only these four names pick the coding font; every other name, including an empty one, gets
    // NanumGothic.
    const bool coding =
        faceName == "굴림체" || faceName == "돋움체" || faceName == "궁서체" || faceName == "바탕체";
    if (coding) return bold ? "NanumGothicCodingBold.ttf" : "NanumGothicCoding.ttf";
    return bold ? "NanumGothicBold.ttf" : "NanumGothic.ttf";
}

}  // namespace

char32_t nextCodePoint(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    // extra is the number of continuation bytes; lead bytes below C2 are continuation bytes or
    // overlong two-byte starts and give -1.
    int extra = b0 >= 0xF0 && b0 <= 0xF4 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC2 && b0 < 0xE0 ? 1 : -1;
    // The last continuation byte sits at pos + extra, which must be inside the text.
    if (extra < 0 || pos + extra >= text.size()) {
        ++pos;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits: for C3 A9 extra is 1, the mask 0x1F leaves 3,
    // and (3 << 6) | 0x29 gives U+00E9.
    char32_t c = b0 & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += extra + 1;
    return c;
}

struct Font::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

Font::~Font() = default;

std::string Font::findFile(std::string_view faceName, bool bold) {
    const std::string file = fileFor(faceName, bold);
    std::vector<std::string> dirs;
    // An empty variable is skipped, just like an unset one.
    if (const char* env = std::getenv("ZEMBLA_FONT_DIR"); env && *env) dirs.push_back(env);
    dirs.push_back(PathTranslator::instance().translate(".\\Font"));
    dirs.push_back("/usr/share/fonts/truetype/nanum");
    for (const std::string& d : dirs) {
        const std::string path = d + "/" + file;
        if (isFile(path)) return path;
    }
    return {};
}

std::unique_ptr<Font> Font::open(std::string_view faceName, int pixelHeight, bool bold) {
    std::string path = findFile(faceName, bold);
    // A bold request with no bold file falls back to the regular file.
    if (path.empty() && bold) path = findFile(faceName, false);
    return path.empty() ? nullptr : openFile(path, pixelHeight);
}

std::unique_ptr<Font> Font::openFile(const std::string& path, int pixelHeight) {
    // Heights outside 1..512 are refused.
    if (!library() || pixelHeight <= 0 || pixelHeight > 512) return nullptr;
    std::unique_ptr<Font> f(new Font);
    f->face_ = std::make_unique<Face>();
    if (FT_New_Face(library(), path.c_str(), 0, &f->face_->face) != 0) return nullptr;
    FT_Face face = f->face_->face;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight)) != 0) return nullptr;
    f->pixelHeight_ = pixelHeight;
    // FreeType metrics are 26.6 fixed point; adding 63 before the shift rounds up, so an ascender
    // of 742 gives 805 >> 6 = 12.
    f->ascent_ = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    f->lineHeight_ = static_cast<int>((face->size->metrics.height + 63) >> 6);
    // At least one entry, so glyphs_[0] always exists.
    f->glyphs_.resize(face->num_glyphs > 0 ? static_cast<size_t>(face->num_glyphs) : 1);
    return f;
}

const Font::Glyph& Font::glyph(char32_t c) {
    FT_Face face = face_->face;
    const FT_UInt index = FT_Get_Char_Index(face, c);
    if (index >= glyphs_.size()) return glyphs_[0];  // never: the index comes from this face
    Glyph& g = glyphs_[index];
    if (g.loaded) return g;
    // Marked before loading, so a glyph that fails to load is never retried and stays empty with
    // zero advance.
    g.loaded = true;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return g;
    const FT_Bitmap& bm = face->glyph->bitmap;
    g.left = static_cast<int16_t>(face->glyph->bitmap_left);
    g.top = static_cast<int16_t>(face->glyph->bitmap_top);
    // Adding 32 rounds the advance to the nearest pixel: 768 gives 800 >> 6 = 12.
    g.advance = static_cast<int16_t>((face->glyph->advance.x + 32) >> 6);
    // Only 8-bit gray bitmaps are kept; any other mode leaves the glyph with width 0, so draw
    // skips it.
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.width > 0 && bm.rows > 0) {
        g.width = static_cast<uint16_t>(bm.width);
        g.height = static_cast<uint16_t>(bm.rows);
        g.offset = static_cast<uint32_t>(coverage_.size());
        for (unsigned y = 0; y < bm.rows; ++y) {
            // Rows are copied without the pitch, so each glyph is stored as width bytes per row.
            const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
            coverage_.insert(coverage_.end(), row, row + bm.width);
        }
    }
    ++rasterised_;
    return g;
}

int Font::measure(std::string_view utf8) {
    int width = 0;
    for (size_t pos = 0; pos < utf8.size();) width += glyph(nextCodePoint(utf8, pos)).advance;
    return width;
}

void Font::blend(CPage& page, const Glyph& g, int penX, int baseline, uint16_t colour, int cl, int ct, int cr,
                 int cb) {
    const int x0 = penX + g.left, y0 = baseline - g.top;
    // The glyph is clipped to the half-open box from (cl, ct) to (cr, cb).
    const int left = std::max(x0, cl), right = std::min(x0 + g.width, cr);
    const int top = std::max(y0, ct), bottom = std::min(y0 + g.height, cb);
    // Splits the 5-5-5 colour into its three 5-bit channels.
    const int sr = (colour >> 10) & 31, sg = (colour >> 5) & 31, sb = colour & 31;
    for (int y = top; y < bottom; ++y) {
        const uint8_t* cov = coverage_.data() + g.offset + static_cast<size_t>(y - y0) * g.width;
        uint16_t* dst = page.pixels() + static_cast<size_t>(y) * page.pitchPixels();
        for (int x = left; x < right; ++x) {
            const int a = cov[x - x0];
            if (a == 0) continue;
            if (a == 255) {
                dst[x] = colour;
                continue;
            }
            const int d = dst[x];
            const int dr = (d >> 10) & 31, dg = (d >> 5) & 31, db = d & 31;
            // Moves the page channel toward the text channel in proportion to coverage, rounded:
            // dr 0, sr 31, a 128 gives 4095 / 255 = 16.
            const int r = dr + ((sr - dr) * a + 127) / 255;
            const int gg = dg + ((sg - dg) * a + 127) / 255;
            const int b = db + ((sb - db) * a + 127) / 255;
            dst[x] = static_cast<uint16_t>((r << 10) | (gg << 5) | b);
        }
    }
}

int Font::draw(CPage& page, int x, int y, std::string_view utf8, uint16_t colour) {
    // A page without pixels only measures.
    if (!page.hasPixels()) return measure(utf8);
    int cl = 0, ct = 0, cr = page.width(), cb = page.height();
    if (page.clipEnabled()) {
        const CPage::ClipRect c = page.clipRect();
        cl = std::max(cl, c.left), ct = std::max(ct, c.top);
        // The clip rectangle's right and bottom are inclusive, hence the + 1 to make them
        // exclusive bounds.
        cr = std::min(cr, c.right + 1), cb = std::min(cb, c.bottom + 1);
    }
    // The top bit is cleared, so colours written to the page use only 15 bits.
    colour &= 0x7FFF;
    const int baseline = y + ascent_;
    int pen = x;
    for (size_t pos = 0; pos < utf8.size();) {
        const Glyph& g = glyph(nextCodePoint(utf8, pos));
        if (g.width) blend(page, g, pen, baseline, colour, cl, ct, cr, cb);
        pen += g.advance;
    }
    return pen - x;
}

}  // namespace zembla
