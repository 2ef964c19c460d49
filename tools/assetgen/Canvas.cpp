/*
 * Wraps one cairo ARGB32 surface and its context. Drawing methods build a path, set the source
 * colour and then fill or stroke it. The converters read the premultiplied pixels back into the
 * 5-5-5, plane and RGB forms the files store. Each text call builds a fresh pango layout through
 * makeLayout with fixed font options, measures it, then draws it with pango_cairo. Every converter
 * flushes the surface before reading its raw memory.
 */
#include "Canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zembla::assets {

namespace {

// Maps a 0..1 component to 0..255 with rounding after clamping: 0.5 gives 0.5*255+0.5 = 128.
uint8_t channel(double v) {
    return uint8_t(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5);
}

// One ARGB32 pixel (premultiplied) un-premultiplied into r, g, b and alpha.
void readPixel(const unsigned char* data, int stride, int x, int y, uint8_t& r, uint8_t& g, uint8_t& b,
               uint8_t& a) {
    uint32_t v;
    // Pixel x of row y is the 32-bit word at y*stride + 4x, with alpha in the top byte, then red,
    // green, blue.
    std::memcpy(&v, data + size_t(y) * size_t(stride) + size_t(x) * 4, 4);
    a = uint8_t(v >> 24);
    // A fully transparent pixel has no colour to recover, and this return also avoids dividing by
    // zero.
    if (a == 0) {
        r = g = b = 0;
        return;
    }
    // Un-premultiplies with rounding: stored red 64 at alpha 128 gives (64*255 + 64) / 128 = 128;
    // min caps results that rounding pushes past 255.
    r = uint8_t(std::min(255u, (((v >> 16) & 0xFF) * 255u + a / 2) / a));
    g = uint8_t(std::min(255u, (((v >> 8) & 0xFF) * 255u + a / 2) / a));
    b = uint8_t(std::min(255u, ((v & 0xFF) * 255u + a / 2) / a));
}

// The caller owns the returned layout and must unref it. Grey antialiasing, no hinting, no hinted
// metrics and a fixed 96 dpi resolution make widths and pixels independent of the system's
// settings. The font size is absolute, in device pixels times PANGO_SCALE.
PangoLayout* makeLayout(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    PangoContext* context = pango_layout_get_context(layout);
    pango_cairo_context_set_font_options(context, options);
    pango_cairo_context_set_resolution(context, 96);
    // Makes the layout pick up the font options and resolution set on its context just above.
    pango_layout_context_changed(layout);
    cairo_font_options_destroy(options);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.family);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, utf8.c_str(), int(utf8.size()));
    return layout;
}

}  // namespace

void releaseThreadFonts() {
    pango_cairo_font_map_set_default(nullptr);
}

// Keeps the top five bits of each channel, with red in bits 10-14, green in 5-9 and blue in 0-4:
// (255, 128, 0) gives 31<<10 | 16<<5 | 0 = 0x7E00.
uint16_t to555(uint8_t r, uint8_t g, uint8_t b) {
    return uint16_t(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}
uint16_t to555(Rgb c) {
    return to555(channel(c.r), channel(c.g), channel(c.b));
}

// A new cairo image surface starts fully transparent, so a canvas needs no clear() before its
// first drawing.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GRAY);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// The CLEAR operator erases every pixel to transparent whatever the source is; save and restore
// put the previous operator back.
void Canvas::clear() {
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Canvas::fill(Rgb c, double alpha) {
    setColour(c, alpha);
    cairo_paint(cr_);
}

void Canvas::roundRect(double x, double y, double w, double h, double r) {
    // The radius is capped at half the shorter side, so the corner arcs never overlap: w 10, h 40,
    // r 8 draws with r 5.
    r = std::min({r, w / 2, h / 2});
    // Starting a sub-path avoids a line from any current point to the first arc. The arcs run
    // clockwise from the top-right corner.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Canvas::fillRoundRect(double x, double y, double w, double h, double r, Rgb c, double alpha) {
    roundRect(x, y, w, h, r);
    setColour(c, alpha);
    cairo_fill(cr_);
}

void Canvas::strokeRoundRect(double x, double y, double w, double h, double r, Rgb c, double width) {
    // The stroke straddles its path, so insetting the path by half the line width keeps the whole
    // stroke inside the w by h box.
    roundRect(x + width / 2, y + width / 2, w - width, h - width, r);
    setColour(c, 1);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

void Canvas::verticalGradient(double x, double y, double w, double h, double r, Rgb top, Rgb bottom) {
    // The gradient varies along y only, from y to y+h, so the top colour sits exactly on the
    // rectangle's top edge.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    roundRect(x, y, w, h, r);
    cairo_set_source(cr_, p);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

void Canvas::circle(double cx, double cy, double radius, Rgb c, double alpha) {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, radius, 0, 2 * M_PI);
    setColour(c, alpha);
    cairo_fill(cr_);
}

void Canvas::ring(double cx, double cy, double radius, Rgb c, double width, double alpha) {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, radius, 0, 2 * M_PI);
    setColour(c, alpha);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

// Vertices alternate between the outer and inner radius, 2*points of them spaced pi/points apart.
// The -pi/2 puts the first outer tip straight up at rotation 0; with 5 points the tips are 72
// degrees apart and the valleys fall halfway between them.
void Canvas::star(double cx, double cy, double outer, double inner, int points, Rgb c, double rotation) {
    // Clears any earlier path, so the first line_to, having no current point, acts as a move_to.
    cairo_new_path(cr_);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2) ? inner : outer;
        double a = rotation - M_PI / 2 + i * M_PI / points;
        cairo_line_to(cr_, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr_);
    setColour(c, 1);
    cairo_fill(cr_);
}

void Canvas::line(double x1, double y1, double x2, double y2, Rgb c, double width) {
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    setColour(c, 1);
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
}

void Canvas::glow(double cx, double cy, double radius, Rgb c, double alpha) {
    // Full alpha at the centre falls linearly to zero at the radius, and the fill is limited to a
    // disc of that same radius.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr_, p);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

double Canvas::textWidth(const std::string& utf8, const TextStyle& style) {
    PangoLayout* layout = makeLayout(cr_, utf8, style);
    int w = 0, h = 0;
    // The logical pixel width, the same box text() uses for alignment, so a measured width matches
    // where text places the string.
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    return w;
}

void Canvas::text(double x, double y, double w, double h, const std::string& utf8, const TextStyle& style) {
    // Returns early for an empty string: it would draw nothing.
    if (utf8.empty()) return;
    PangoLayout* layout = makeLayout(cr_, utf8, style);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    double tx = x;
    if (style.align == Align::Centre) tx = x + (w - logical.width) / 2.0;
    if (style.align == Align::Right) tx = x + w - logical.width;
    // Centres on the logical height: a 30-pixel box and a 16-pixel line give ty = y + 7.
    double ty = y + (h - logical.height) / 2.0;
    cairo_save(cr_);
    // Rounds the start to whole pixels, so text starts on a pixel boundary.
    cairo_move_to(cr_, std::round(tx), std::round(ty));
    // Half of a stroke falls inside the glyph outlines and the fill drawn next covers it, so a
    // width of outline*2 leaves outline pixels showing outside each glyph.
    if (style.outline > 0) {
        pango_cairo_layout_path(cr_, layout);
        setColour(style.outlineColour, 1);
        cairo_set_line_width(cr_, style.outline * 2);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr_);
        // Stroking consumes the path and the current point, so the start is set again before the
        // fill.
        cairo_move_to(cr_, std::round(tx), std::round(ty));
    }
    setColour(style.colour, 1);
    pango_cairo_show_layout(cr_, layout);
    // Restores the source, line width and join that the outline and fill changed.
    cairo_restore(cr_);
    g_object_unref(layout);
}

std::vector<uint16_t> Canvas::toKeyed555() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::vector<uint16_t> out(size_t(width_) * size_t(height_));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            uint8_t r, g, b, a;
            readPixel(data, stride, x, y, r, g, b, a);
            // Alpha 127 becomes the key. Alpha 128 keeps its colour, and a colour that packs to
            // exactly 0x7C1F is moved down to 0x7C1E, so it stays visible.
            uint16_t v = a < 128 ? kKey555 : to555(r, g, b);
            if (a >= 128 && v == kKey555) v = kKey555 - 1;
            out[size_t(y) * size_t(width_) + size_t(x)] = v;
        }
    return out;
}

std::vector<uint16_t> Canvas::toPlaneColours555() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::vector<uint16_t> out(size_t(width_) * size_t(height_));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            uint8_t r, g, b, a;
            readPixel(data, stride, x, y, r, g, b, a);
            // Unlike toKeyed555, any nonzero coverage keeps its colour, so the opacity plane from
            // toPlane can blend faint edges.
            uint16_t v = a == 0 ? kKey555 : to555(r, g, b);
            if (a != 0 && v == kKey555) v = kKey555 - 1;
            out[size_t(y) * size_t(width_) + size_t(x)] = v;
        }
    return out;
}

std::vector<uint16_t> Canvas::toOpaque555(Rgb background) const {
    std::vector<uint8_t> rgb = toRgb(background);
    std::vector<uint16_t> out(size_t(width_) * size_t(height_));
    // Composes over the background through toRgb first, then packs each triple to 5-5-5.
    for (size_t i = 0; i < out.size(); ++i) out[i] = to555(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return out;
}

std::vector<uint8_t> Canvas::toPlane() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::vector<uint8_t> out(size_t(width_) * size_t(height_));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            uint8_t a = data[size_t(y) * size_t(stride) + size_t(x) * 4 + 3];
            // Scales alpha 0..255 to 0..31 with rounding: 128 gives (128*31 + 127) / 255 = 16.
            out[size_t(y) * size_t(width_) + size_t(x)] = uint8_t((a * 31 + 127) / 255);
        }
    return out;
}

std::vector<uint8_t> Canvas::toKeyedRgb() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::vector<uint8_t> out(size_t(width_) * size_t(height_) * 3);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            uint8_t r, g, b, a;
            readPixel(data, stride, x, y, r, g, b, a);
            // Uses the same half-coverage threshold as toKeyed555. A covered pixel of exact
            // magenta gets red 254, so it is not read as the key.
            if (a < 128)
                r = 255, g = 0, b = 255;
            else if (r == 255 && g == 0 && b == 255)
                r = 254;
            uint8_t* o = &out[(size_t(y) * size_t(width_) + size_t(x)) * 3];
            o[0] = r;
            o[1] = g;
            o[2] = b;
        }
    return out;
}

std::vector<uint8_t> Canvas::toRgb(Rgb background) const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    const unsigned br = channel(background.r), bg = channel(background.g), bb = channel(background.b);
    std::vector<uint8_t> out(size_t(width_) * size_t(height_) * 3);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            uint32_t v;
            std::memcpy(&v, data + size_t(y) * size_t(stride) + size_t(x) * 4, 4);
            unsigned a = v >> 24, inv = 255 - a;
            uint8_t* o = &out[(size_t(y) * size_t(width_) + size_t(x)) * 3];
            // Because the stored colour is already premultiplied, composing over the background is
            // colour + background*(255-alpha)/255: alpha 0 yields the background and alpha 255 the
            // stored colour.
            o[0] = uint8_t(std::min(255u, ((v >> 16) & 0xFF) + (br * inv + 127) / 255));
            o[1] = uint8_t(std::min(255u, ((v >> 8) & 0xFF) + (bg * inv + 127) / 255));
            o[2] = uint8_t(std::min(255u, (v & 0xFF) + (bb * inv + 127) / 255));
        }
    return out;
}

void Canvas::paste(const Canvas& other, double x, double y, double alpha) {
    // The other canvas becomes the source at offset (x, y); painting with alpha blends it over
    // this canvas at that opacity.
    cairo_set_source_surface(cr_, other.surface_, x, y);
    cairo_paint_with_alpha(cr_, alpha);
}

}  // namespace zembla::assets
