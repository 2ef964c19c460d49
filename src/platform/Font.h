// A font at one pixel height, drawing UTF-8 text into 16-bit 5-5-5 pages.
//
// The program names its fonts as it always has: "굴림" is served by
// NanumGothic and "굴림체" (fixed pitch) by NanumGothicCoding; any other name
// gets NanumGothic. The pixel height is the em size (a Windows font height of
// -12 is 12 here). Each glyph is rasterised once (FreeType, hinted, 8-bit
// coverage) and kept; drawing blends the kept coverage with the page and
// allocates nothing. Characters the font lacks share its one missing-glyph
// box, so no text can grow the cache past the font's own glyph count.
//
// Fonts are looked up in $ZEMBLA_FONT_DIR, then the program's Font folder,
// then the system's Nanum folder. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zembla {

class CPage;

class Font {
  public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // None when no font file can be found or read.
    static std::unique_ptr<Font> open(std::string_view faceName, int pixelHeight, bool bold = false);
    static std::unique_ptr<Font> openFile(const std::string& path, int pixelHeight);
    // The file a face name maps to, found on disk; empty when missing.
    static std::string findFile(std::string_view faceName, bool bold);

    int pixelHeight() const { return pixelHeight_; }
    int ascent() const { return ascent_; }
    int lineHeight() const { return lineHeight_; }

    // Width in pixels of the text drawn on one line.
    int measure(std::string_view utf8);
    // Draws one line with its top-left corner at (x, y), inside the page's clip
    // rectangle when clipping is on (else inside the page); returns the width.
    int draw(CPage& page, int x, int y, std::string_view utf8, uint16_t colour);

    // Glyphs rasterised so far (each at most once).
    uint64_t glyphsRasterised() const { return rasterised_; }

  private:
    struct Glyph {
        int16_t left = 0, top = 0;  // bitmap position from the pen (top: above the baseline)
        uint16_t width = 0, height = 0;
        int16_t advance = 0;
        uint32_t offset = 0;  // into coverage_
        bool loaded = false;
    };
    struct Face;

    Font() = default;
    const Glyph& glyph(char32_t c);
    void blend(CPage& page, const Glyph& g, int penX, int baseline, uint16_t colour, int cl, int ct, int cr,
               int cb);

    std::unique_ptr<Face> face_;
    int pixelHeight_ = 0;
    int ascent_ = 0;
    int lineHeight_ = 0;
    std::vector<Glyph> glyphs_;  // by glyph index: the cache is bounded by the font, not the text
    std::vector<uint8_t> coverage_;
    uint64_t rasterised_ = 0;
};

// Decodes one UTF-8 character at text[pos] and moves pos past it; malformed
// bytes give U+FFFD and move one byte on. Never reads past the end.
char32_t nextCodePoint(std::string_view text, size_t& pos);

}  // namespace zembla
