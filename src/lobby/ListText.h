// ListText: one line of a list's text drawn inside its box — converted from
// the CP949 the stores keep, aligned, centred in the box's height and clipped
// to the box, so that no text of a row spills into the next column or row.
// A too-long text can instead be cut with "..." to fit. Allocates nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "controls/TextAlign.h"
#include "gfx/Geometry.h"
#include "gfx/Rgb.h"

namespace zembla {

class CPage;
class Font;

// A text colour written as the lists' colour values are: 0xBBGGRR.
constexpr uint16_t colourRef(uint32_t bbggrr) {
    return Rgb{uint8_t(bbggrr & 0xFF), uint8_t((bbggrr >> 8) & 0xFF), uint8_t((bbggrr >> 16) & 0xFF)}.to555();
}

class ListText {
  public:
    static constexpr size_t kMaxBytes = 64;  // longer texts are cut (no list field is this long)

    explicit ListText(Font* font) : font_(font) {}

    // UTF-8 text.
    void draw(CPage& page, const Rect& box, std::string_view utf8, TextAlign align, uint16_t colour) const;
    // CP949 text as the stores keep it.
    void drawCp949(CPage& page, const Rect& box, std::string_view cp949, TextAlign align,
                   uint16_t colour) const;
    // CP949 text cut with "..." when it is wider than the box.
    void drawCut(CPage& page, const Rect& box, std::string_view cp949, TextAlign align,
                 uint16_t colour) const;
    // Whether the CP949 text fits the width.
    bool fits(std::string_view cp949, int width) const;

  private:
    // The UTF-8 form in buf; returns it.
    static std::string_view toUtf8(std::string_view cp949, char* buf, size_t cap);

    Font* font_;
};

}  // namespace zembla
