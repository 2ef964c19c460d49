// Canvas: one cairo ARGB drawing surface with the shapes and the Korean text
// the generated art is made of, and the conversions to what the files store:
// 5-5-5 pixels with a colour key, an opacity plane, or 24-bit RGB.
//
// Text goes through pango with fixed font options (grey antialiasing, no
// hinting, no hinted metrics), so two runs draw the same pixels.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Palette.h"

namespace zembla::assets {

inline constexpr uint16_t kKey555 = 0x7C1F;  // magenta in 5-5-5, the sprites' transparent colour

enum class Align { Left, Centre, Right };

struct TextStyle {
    double size = 13;  // pixels
    bool bold = true;
    Rgb colour = palette::kInk;
    Align align = Align::Centre;
    double outline = 0;  // width of an outline stroke; 0 none
    Rgb outlineColour = palette::kWhite;
    const char* family = "NanumGothic";
};

class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() { return cr_; }

    void clear();
    void fill(Rgb c, double alpha = 1);
    void roundRect(double x, double y, double w, double h, double r);  // path only
    void fillRoundRect(double x, double y, double w, double h, double r, Rgb c, double alpha = 1);
    void strokeRoundRect(double x, double y, double w, double h, double r, Rgb c, double width);
    void verticalGradient(double x, double y, double w, double h, double r, Rgb top, Rgb bottom);
    void circle(double cx, double cy, double radius, Rgb c, double alpha = 1);
    void ring(double cx, double cy, double radius, Rgb c, double width, double alpha = 1);
    void star(double cx, double cy, double outer, double inner, int points, Rgb c, double rotation = 0);
    void line(double x1, double y1, double x2, double y2, Rgb c, double width);
    // A soft radial glow: colour at the centre fading to nothing at the radius.
    void glow(double cx, double cy, double radius, Rgb c, double alpha = 1);
    // Text inside the box (x, y, w, h), vertically centred; UTF-8.
    void text(double x, double y, double w, double h, const std::string& utf8, const TextStyle& style);
    // Width in pixels of a text at a style.
    double textWidth(const std::string& utf8, const TextStyle& style);

    // 5-5-5 pixels: pixels under half covered become the key; covered pixels
    // take their colour (never the key value itself).
    std::vector<uint16_t> toKeyed555() const;
    // 5-5-5 colours of every pixel with any coverage (the key where none),
    // for frames whose opacity plane does the blending.
    std::vector<uint16_t> toPlaneColours555() const;
    // Fully opaque 5-5-5 pixels composed over a background colour.
    std::vector<uint16_t> toOpaque555(Rgb background) const;
    // Opacity plane 0..31 from the alpha channel.
    std::vector<uint8_t> toPlane() const;
    // RGB triples: magenta 0xFF00FF where under half covered, else the colour
    // (a covered pixel never comes out as exact magenta).
    std::vector<uint8_t> toKeyedRgb() const;
    // RGB triples composed over a background colour.
    std::vector<uint8_t> toRgb(Rgb background) const;
    // Draws another canvas at (x, y).
    void paste(const Canvas& other, double x, double y, double alpha = 1);
    cairo_surface_t* surface() const { return surface_; }

  private:
    void setColour(Rgb c, double alpha) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha); }

    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Drops the calling thread's pango font map (each drawing thread has one);
// call before a thread that drew text ends.
void releaseThreadFonts();

uint16_t to555(uint8_t r, uint8_t g, uint8_t b);
uint16_t to555(Rgb c);

}  // namespace zembla::assets
