/*
 * Paints the UI artwork into cairo-backed Canvas objects. paintFrame takes a FrameSpec and
 * dispatches on its Look to one private painter per look; the variant field chooses a state, pose
 * or animation step. paintBitmap takes a BitmapSpec and handles looks that produce whole sheets,
 * such as screens, dialogs, icon strips, character sheets and multi-state button, box and arrow
 * sheets. For the sheets it paints each cell on a temporary Canvas and pastes it at its offset.
 * Many painters hard-code pixel positions that line up with fixed screen layouts, so sizes and
 * coordinates must change together.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "Rng.h"

namespace zembla::assets {

namespace {

using namespace palette;

// Maps a button state to its fill colour: 1 lightens by 0.18, 2 darkens by 0.18, 3 replaces the
// colour with grey, and any other value keeps it.
Rgb stateColour(Rgb c, int state) {
    switch (state) {
        case 1:
            return c.lighter(0.18);
        case 2:
            return c.darker(0.18);
        case 3:
            return kGrey;
        default:
            return c;
    }
}

// The largest text size (pixels) at which `label` fits the box.
double fitSize(Canvas& cv, const std::string& label, double w, double h, double maxSize, bool bold = true) {
    // Steps the size down by 0.5 px, starting from min(maxSize, h), until the text fits w. The
    // loop stops at 7 px whether or not the text fits, and a start at or below 7 is returned
    // without measuring. Example: maxSize 20 and h 16 try 16, 15.5, 15 and so on.
    TextStyle st;
    st.bold = bold;
    double size = std::min(maxSize, h);
    while (size > 7) {
        st.size = size;
        if (cv.textWidth(label, st) <= w) break;
        size -= 0.5;
    }
    return size;
}

// Empty text draws nothing. The outline takes room on both sides, so fitSize gets the width minus
// twice the outline.
void label(Canvas& cv, double x, double y, double w, double h, const std::string& text, Rgb colour,
           double maxSize, double outline = 0, Rgb outlineColour = kTealDark, Align align = Align::Centre) {
    if (text.empty()) return;
    TextStyle st;
    st.size = fitSize(cv, text, w - 2 * outline, h, maxSize);
    st.colour = colour;
    st.outline = outline;
    st.outlineColour = outlineColour;
    st.align = align;
    cv.text(x, y, w, h, text, st);
}

// Filled triangle with a flat side 2·size wide. For up, the apex sits 0.6·size above cy and the
// base 0.5·size below; down mirrors this.
void triangle(Canvas& cv, double cx, double cy, double size, bool up, Rgb c) {
    cairo_t* cr = cv.cr();
    double d = up ? -1 : 1;
    cairo_move_to(cr, cx - size, cy - d * size * 0.5);
    cairo_line_to(cr, cx + size, cy - d * size * 0.5);
    cairo_line_to(cr, cx, cy + d * size * 0.6);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_fill(cr);
}

// Paints in layers: a darker shape one pixel lower as the bottom edge, the gradient body, a white
// gloss over the top 42%, an outline for variant 1, then the label. Variant 2 shifts the body,
// gloss and label down a pixel; variant 3 dims the gloss and text. The corner radius is h/3 capped
// at 8, e.g. 6 for an 18 px button.
void paintButton(Canvas& cv, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    Rgb base = stateColour(f.colour, f.variant);
    double press = f.variant == 2 ? 1 : 0;
    double r = std::min(8.0, h / 3);
    cv.fillRoundRect(0, 1, w, h - 1, r, base.darker(0.35));
    cv.verticalGradient(0, press, w, h - 2, r, base.lighter(0.25), base);
    cv.fillRoundRect(2, 1 + press, w - 4, (h - 2) * 0.42, r * 0.8, kWhite, f.variant == 3 ? 0.1 : 0.22);
    if (f.variant == 1) cv.strokeRoundRect(0, press, w, h - 2, r, kMustard, 1.5);
    Rgb text = f.variant == 3 ? kCream.darker(0.1) : kWhite;
    // Text is capped at 55% of the height. Buttons 24 px or taller get a 1.2 px text outline;
    // smaller ones get 0.8.
    label(cv, 3, press, w - 6, h - 2, f.label, text, h * 0.55, h >= 24 ? 1.2 : 0.8, base.darker(0.45));
}

void paintArrow(Canvas& cv, const FrameSpec& f, bool up) {
    // Clears the label so the button paints only its face; the triangle takes the place of the
    // text.
    FrameSpec plain = f;
    plain.label.clear();
    paintButton(cv, plain);
    double s = std::min(f.width, f.height) * 0.28;
    triangle(cv, f.width / 2.0, f.height / 2.0 - 1, s, up, f.variant == 3 ? kCream : kWhite);
}

// Three grip lines, 3 px apart around the vertical centre and spanning 30% to 70% of the width,
// drawn over a text-free button face.
void paintThumb(Canvas& cv, const FrameSpec& f) {
    FrameSpec plain = f;
    plain.label.clear();
    paintButton(cv, plain);
    for (int i = -1; i <= 1; ++i)
        cv.line(f.width * 0.3, f.height / 2.0 + i * 3, f.width * 0.7, f.height / 2.0 + i * 3, kWhite, 1);
}

void paintIcon(Canvas& cv, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    double r = std::min(w, h) / 2;
    // A frame within 3 px of square becomes a round badge with a rim, face and gloss. Wider or
    // taller frames get a rounded rectangle instead.
    if (std::abs(w - h) < 3) {
        cv.circle(w / 2, h / 2, r, f.colour.darker(0.35));
        cv.circle(w / 2, h / 2 - 0.5, r - 1.2, f.colour);
        cv.circle(w / 2, h / 2 - r * 0.35, r * 0.55, kWhite, 0.2);
    } else {
        cv.fillRoundRect(0, 0, w, h, r * 0.6, f.colour.darker(0.35));
        cv.verticalGradient(1, 1, w - 2, h - 2, r * 0.5, f.colour.lighter(0.2), f.colour);
    }
    // The 8×7 lock body sits in the bottom-right corner, with the shackle ring centred on its top
    // edge.
    if (f.variant == 1) {  // private: a small lock mark
        cv.fillRoundRect(w - 9, h - 8, 8, 7, 1.5, kTealDark);
        cv.ring(w - 5, h - 8, 2.5, kTealDark, 1.2);
    }
    label(cv, 1, 0, w - 2, h, f.label, kWhite, h * 0.62, h > 18 ? 1 : 0, f.colour.darker(0.5));
}

void paintDigit(Canvas& cv, const FrameSpec& f) {
    // The outline grows with the glyph height: h/14, with a floor of 1. A 42 px digit gets a 3 px
    // outline.
    double outline = std::max(1.0, f.height / 14.0);
    label(cv, 0, 0, f.width, f.height, f.label, f.colour, f.height * 0.95, outline, kTealDark);
}

void paintBanner(Canvas& cv, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    cairo_t* cr = cv.cr();
    // The ribbon band is 62% of the height, centred vertically. The tails are painted first so the
    // band covers their inner ends.
    double band = h * 0.62, top = (h - band) / 2;
    // Ribbon tails.
    Rgb dark = f.colour.darker(0.3);
    for (int side = 0; side < 2; ++side) {
        double x0 = side ? w - h * 0.5 : 0, x1 = side ? w : h * 0.5;
        double tip = side ? w : 0;
        cairo_move_to(cr, x0, top + band * 0.25);
        cairo_line_to(cr, x1, top + band * 0.25);
        cairo_line_to(cr, x1, top + band * 1.15);
        cairo_line_to(cr, x0, top + band * 1.15);
        cairo_line_to(cr, tip + (side ? -h * 0.18 : h * 0.18), top + band * 0.7);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, dark.r, dark.g, dark.b);
        cairo_fill(cr);
    }
    cv.fillRoundRect(h * 0.25, top - 3, w - h * 0.5, band + 6, band / 3, kWhite);
    cv.verticalGradient(h * 0.25 + 3, top, w - h * 0.5 - 6, band, band / 3, f.colour.lighter(0.3), f.colour);
    cv.fillRoundRect(h * 0.25 + 8, top + 3, w - h * 0.5 - 16, band * 0.35, band / 4, kWhite, 0.25);
    TextStyle st;
    // The text may reach 1.1 times the band height and must fit the width minus the 0.9·h taken by
    // the tails. Its outline is a ninth of the size, at least 2 px.
    st.size = fitSize(cv, f.label, w - h * 0.9, band * 1.25, band * 1.1);
    st.colour = kWhite;
    st.outline = std::max(2.0, st.size / 9);
    st.outlineColour = f.colour.darker(0.55);
    cv.text(0, 0, w, h, f.label, st);
}

void paintSparkle(Canvas& cv, const FrameSpec& f) {
    // The variant is read modulo 13 as twelfths of a cycle. sin(phase·π) scales the star from 0.35
    // at phase 0 up to 1 at variant 6, then back down. Example: variant 3 gives phase 0.25 and a
    // scale of about 0.81.
    double phase = (f.variant % 13) / 12.0;
    double scale = 0.35 + 0.65 * std::sin(phase * M_PI);
    double cx = f.width / 2.0, cy = f.height / 2.0;
    double outer = std::min(f.width, f.height) * 0.5 * scale;
    // A 60×72 frame puts the star at a fixed (48, 22) with a 14 px outer radius instead of at the
    // frame centre.
    if (f.width == 60 && f.height == 72) {  // marker twinkle: upper right of the ring
        cx = 48;
        cy = 22;
        outer = 14 * scale;
    }
    cv.star(cx, cy, outer, outer * 0.28, 4, f.colour.mix(kMustard, 0.15), phase * 0.8);
    // A smaller white star, turned a further 45°, sits on top of the coloured one.
    cv.star(cx, cy, outer * 0.5, outer * 0.16, 4, kWhite, M_PI / 4 + phase * 0.8);
}

void paintMarker(Canvas& cv, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    if (f.variant == 7 || f.variant == 8) {  // hint rings
        // Both hint rings draw a wide white stroke under a narrower coloured one. Variant 8 adds
        // twelve dots at 30° steps, 10 px inside the ring; variant 7 adds a star in the top-right
        // corner.
        double r = std::min(w, h) / 2 - 4;
        cv.ring(w / 2, h / 2, r, kWhite, 7);
        cv.ring(w / 2, h / 2, r, f.colour, 4);
        if (f.variant == 8)
            for (int i = 0; i < 12; ++i) {
                double a = i * M_PI / 6;
                cv.circle(w / 2 + (r - 10) * std::cos(a), h / 2 + (r - 10) * std::sin(a), 2.5, f.colour);
            }
        else
            cv.star(w - 16, 14, 10, 3, 4, kWhite);
        return;
    }
    // All other variants use a fixed ring at (30, 42) with radius 21, whatever the frame size.
    // Variants 1 to 4 add an inner ring, a tick, a dot or a star; any other variant leaves the
    // ring empty.
    double cx = 30, cy = 42, r = 21;
    cv.ring(cx, cy, r, kWhite, 8);
    cv.ring(cx, cy, r, f.colour, 5);
    switch (f.variant) {
        case 1:
            cv.ring(cx, cy, r - 7, f.colour, 2);
            break;
        case 2:
            cv.line(cx - 8, cy, cx - 2, cy + 6, f.colour, 3);
            cv.line(cx - 2, cy + 6, cx + 9, cy - 6, f.colour, 3);
            break;
        case 3:
            cv.circle(cx, cy, 4, f.colour);
            break;
        case 4:
            cv.star(cx, cy, 8, 3.5, 5, f.colour);
            break;
        default:
            break;
    }
    // A non-empty label becomes a 34×16 tag at the top, centred over the ring.
    if (!f.label.empty()) {
        cv.fillRoundRect(cx - 17, 0, 34, 16, 6, f.colour.darker(0.2));
        label(cv, cx - 17, 0, 34, 16, f.label, kWhite, 12);
    }
}

// Ignores the spec's size and draws a fixed radial shadow centred at (31, 45). It is black at
// alpha 0.55 inside radius 12, 0.35 midway, and clear at 29. Save and restore keep the translation
// from reaching later drawing.
void paintShadow(Canvas& cv, const FrameSpec& f) {
    cairo_t* cr = cv.cr();
    cairo_save(cr);
    cairo_translate(cr, 31, 45);
    cairo_scale(cr, 1.0, 1.0);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 12, 0, 0, 29);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0, 0, 0, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 29, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    (void)f;
}

void paintGlow(Canvas& cv, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    if (f.variant == 1) {  // option marker: a soft rounded ring
        cv.fillRoundRect(0, 0, w, h, 8, f.colour, 0.35);
        cv.strokeRoundRect(0, 0, w, h, 8, f.colour, 2.5);
        return;
    }
    if (f.variant == 2) {  // selected slot ring
        cv.strokeRoundRect(1, 1, w - 2, h - 2, 9, f.colour, 4);
        cv.strokeRoundRect(4, 4, w - 8, h - 8, 7, kWhite, 1.5);
        return;
    }
    // Other variants pulse: phase = 0.5 + 0.5·sin(variant·0.63) lies in 0..1 and sets the centre
    // alpha between 0.25 and 0.75.
    double phase = 0.5 + 0.5 * std::sin(f.variant * 0.63);
    cairo_t* cr = cv.cr();
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Scaling by w/max and h/max turns the circle of radius max/2 into an ellipse that fills the
    // frame. Example: a 120×60 frame gets radius 60, squashed to 30 vertically.
    cairo_scale(cr, w / std::max(w, h), h / std::max(w, h));
    double r = std::max(w, h) / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, r * 0.2, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(p, 0, f.colour.r, f.colour.g, f.colour.b, 0.25 + 0.5 * phase);
    cairo_pattern_add_color_stop_rgba(p, 1, f.colour.r, f.colour.g, f.colour.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void paintBar(Canvas& cv, const FrameSpec& f) {
    cv.fillRoundRect(0, 0, f.width, f.height, 6, f.colour, 0.35);
    cv.strokeRoundRect(0, 0, f.width, f.height, 6, f.colour, 1.5);
}

void paintGauge(Canvas& cv, const FrameSpec& f) {
    double r = f.height / 2.0;
    // A capsule, with corner radius half the height, and a translucent gloss over its top 40%.
    cv.verticalGradient(0, 0, f.width, f.height, r, f.colour.lighter(0.35), f.colour.darker(0.1));
    cv.fillRoundRect(2, 1, f.width - 4, f.height * 0.4, r * 0.6, kWhite, 0.35);
}

void paintGaugeFrame(Canvas& cv, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    if (w == 380) {  // score gauge ground: six lanes at 5 + 16i
        cv.fillRoundRect(0, 0, w, h, 8, kTealDark, 1);
        // Each lane is 10 px high and 362 px wide, leaving the last 18 px of the 380 for the
        // label.
        for (int i = 0; i < 6; ++i) cv.fillRoundRect(0, 5 + 16 * i, 362, 10, 5, kTeal.darker(0.2));
        label(cv, 362, 0, 18, h, f.label, kMustard, 11);
        return;
    }
    // Other widths get a capsule: a 2 px rim of the darkened colour around a dark inner track.
    cv.fillRoundRect(0, 0, w, h, h / 2.0, f.colour.darker(0.3));
    cv.fillRoundRect(2, 2, w - 4, h - 4, h / 2.0 - 2, kTealDark.darker(0.3));
}

void paintTimer(Canvas& cv, const FrameSpec& f) {
    // The variant counts elapsed sixtieths, and left is the remaining fraction. Above half the
    // colour is mint, above 1/12 mustard, otherwise coral. Example: variant 40 leaves 0.333,
    // giving a mustard bar about 36 px long and a hand at 150°, down-left on the dial.
    double left = 1 - f.variant / 60.0;
    Rgb colour = left > 0.5 ? kMint : left > 1.0 / 12 ? kMustard : kCoral;
    cv.circle(10, 10, 9.5, kTealDark);
    cv.circle(10, 10, 7.5, kCream);
    double a = -M_PI / 2 + 2 * M_PI * (f.variant / 60.0);
    cv.line(10, 10, 10 + 5.5 * std::cos(a), 10 + 5.5 * std::sin(a), kCoral, 1.6);
    cv.fillRoundRect(22, 4, 113, 12, 6, kTealDark);
    // At variant 60 or more nothing is left, and the bar fill is skipped.
    if (left > 0) cv.verticalGradient(24, 6, 109 * left, 8, 4, colour.lighter(0.3), colour);
}

void paintStamp(Canvas& cv, const FrameSpec& f) {
    cairo_t* cr = cv.cr();
    cairo_save(cr);
    // Rotates about the frame centre, then shifts back by 42% and 36% so the 84% × 72% stamp stays
    // centred on it.
    cairo_translate(cr, f.width / 2.0, f.height / 2.0);
    cairo_rotate(cr, -0.12);
    cairo_translate(cr, -f.width * 0.42, -f.height * 0.36);
    double w = f.width * 0.84, h = f.height * 0.72;
    cv.strokeRoundRect(0, 0, w, h, 12, f.colour, 6);
    cv.strokeRoundRect(9, 9, w - 18, h - 18, 8, f.colour, 2);
    label(cv, 0, 0, w, h, f.label, f.colour, h * 0.7);
    cairo_restore(cr);
}

void paintDivider(Canvas& cv, const FrameSpec& f) {
    // Variant 1 is vertical, with the gradient running across the width; otherwise it runs across
    // the height. Both ends use the colour, with a lighter band in the middle.
    bool vertical = f.variant == 1;
    cairo_pattern_t* p = vertical ? cairo_pattern_create_linear(0, 0, f.width, 0)
                                  : cairo_pattern_create_linear(0, 0, 0, f.height);
    Rgb a = f.colour, b = f.colour.lighter(0.3);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(p, 1, a.r, a.g, a.b);
    cairo_set_source(cv.cr(), p);
    cairo_paint(cv.cr());
    cairo_pattern_destroy(p);
    // One dot per whole 24 px of length, starting 12 px in. Example: a 100 px wide divider gets 4
    // dots, at 12, 36, 60 and 84.
    int n = vertical ? f.height / 24 : f.width / 24;
    for (int i = 0; i < n; ++i) {
        double x = vertical ? f.width / 2.0 : 12 + 24 * i, y = vertical ? 12 + 24 * i : f.height / 2.0;
        cv.circle(x, y, 2, kMustard, 0.8);
    }
}

void paintPictureFrame(Canvas& cv, const FrameSpec& f) {
    cairo_t* cr = cv.cr();
    // The outer rounded rectangle and an inner rectangle 8 px in form one path. Under the even-odd
    // rule the area inside both shapes is left unpainted, which leaves an 8 px border.
    cv.roundRect(0, 0, f.width, f.height, 14);
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, f.width - 8, 8, -(f.width - 16), f.height - 16);  // reversed: a hole
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgb(cr, f.colour.r, f.colour.g, f.colour.b);
    cairo_fill(cr);
    cv.strokeRoundRect(2, 2, f.width - 4, f.height - 4, 12, kMustard, 1.5);
}

// x shifts the box sideways so two boxes can share one bitmap. The radio style draws circles, with
// a dot a quarter of the size when ticked. The square style draws a rounded box with a two-stroke
// tick.
void paintBox(Canvas& cv, double x, double size, bool ticked, bool radio) {
    if (radio) {
        cv.circle(x + size / 2, size / 2, size / 2, kTealDark);
        cv.circle(x + size / 2, size / 2, size / 2 - 1.5, kWhite);
        if (ticked) cv.circle(x + size / 2, size / 2, size / 4, kTeal);
        return;
    }
    cv.fillRoundRect(x, 0, size, size, 2.5, kTealDark);
    cv.fillRoundRect(x + 1.5, 1.5, size - 3, size - 3, 1.5, kWhite);
    if (ticked) {
        cv.line(x + size * 0.22, size * 0.52, x + size * 0.43, size * 0.74, kCoral, 2);
        cv.line(x + size * 0.43, size * 0.74, x + size * 0.8, size * 0.25, kCoral, 2);
    }
}

void paintBubble(Canvas& cv, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    // Variant 1 reserves 6 px at the bottom for a tail: a 12 px wide triangle at the centre. It
    // overlaps the body by 1.5 px so no seam shows.
    double tail = f.variant == 1 ? 6 : 0;
    cv.fillRoundRect(0, 0, w, h - tail, 7, f.colour.darker(0.25));
    cv.fillRoundRect(1.5, 1.5, w - 3, h - tail - 3, 6, f.colour);
    if (tail > 0) {
        cairo_t* cr = cv.cr();
        cairo_move_to(cr, w / 2 - 6, h - tail - 1.5);
        cairo_line_to(cr, w / 2 + 6, h - tail - 1.5);
        cairo_line_to(cr, w / 2, h);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, f.colour.r, f.colour.g, f.colour.b);
        cairo_fill(cr);
    }
    // The label is placed in the body only, never in the tail area.
    label(cv, 4, 0, w - 8, h - tail, f.label, kWhite, 12, 0);
}

// The magnifying glass: lens at the top left, handle to the lower right.
void paintCursor(Canvas& cv, const FrameSpec& f) {
    // Variant 200 is drawn as pose 0. A pose splits into a group (pose / 8), which picks the tilt,
    // offset, lens size and rim colour, and a phase (pose % 8), which drives a sine wobble over
    // one full cycle. Drawing uses 48×48 units scaled to the frame. Example: pose 27 is group 3,
    // phase 3: wobble 0.707, tilt about 0.20, shifted 1 unit right.
    cairo_t* cr = cv.cr();
    const int pose = f.variant == 200 ? 0 : f.variant;
    const int group = pose / 8, phase = pose % 8;
    cairo_save(cr);
    cairo_scale(cr, f.width / 48.0, f.height / 48.0);
    double wobble = std::sin(phase * M_PI / 4);
    double dx = 0, tilt = 0, lensScale = 1;
    Rgb rim = kTealDark;
    switch (group) {
        case 1:
        case 11:
            lensScale = 0.85 + 0.02 * phase;
            break;
        case 2:
        case 4:
            tilt = -0.18 - 0.03 * wobble;
            dx = -1;
            break;
        case 3:
        case 5:
            tilt = 0.18 + 0.03 * wobble;
            dx = 1;
            break;
        case 6:
            dx = 3 * wobble;
            rim = kCoral;
            break;
        case 7:
            lensScale = 1 + 0.06 * wobble;
            rim = kMint;
            break;
        case 8:
            tilt = 0.08 * wobble;
            break;
        default:
            tilt = 0.04 * wobble;
            break;
    }
    // This runs after the switch, so groups 4, 5, 9 and 11 keep their tilt or lens size but all
    // take the darker coral rim.
    if (group == 4 || group == 5 || group == 9 || group == 11) rim = kCoral.darker(0.1);
    if (group == 10) {  // the wrong-click cross
        double s = 8 + 2.5 * phase;
        cv.line(24 - s, 24 - s, 24 + s, 24 + s, kWhite, 7);
        cv.line(24 - s, 24 + s, 24 + s, 24 - s, kWhite, 7);
        cv.line(24 - s, 24 - s, 24 + s, 24 + s, kCoral, 4);
        cv.line(24 - s, 24 + s, 24 + s, 24 - s, kCoral, 4);
        // Group 10 restores the context before returning so the scale does not outlive this call.
        cairo_restore(cr);
        return;
    }
    cairo_translate(cr, 18 + dx, 18);
    cairo_rotate(cr, tilt);
    cairo_scale(cr, lensScale, lensScale);
    // The handle is drawn first and the lens over it, so the lens covers the handle's inner end.
    cv.line(9, 9, 24, 24, kTealDark, 7);
    cv.line(9, 9, 23, 23, kMustard, 4);
    cv.circle(0, 0, 14, kWhite);
    cv.circle(0, 0, 11, kSky.lighter(0.55));
    cv.circle(-4, -4, 4, kWhite, 0.9);
    cv.ring(0, 0, 12.5, rim, 3.5);
    if (group == 7) cv.star(0, 0, 6, 2.5, 4, kMustard);
    // Groups 12 and up add a tinted dot, mixed with plum by group / 24; that is 0.5 for group 12.
    if (group >= 12 && group != 10) cv.circle(0, 0, 3 + phase * 0.5, f.colour.mix(kPlum, group / 24.0), 0.8);
    cairo_restore(cr);
}

void paintPuppy(Canvas& cv, const FrameSpec& f) {
    cairo_t* cr = cv.cr();
    const int pose = f.variant;
    // Pose 0 sits 26 px down and pose 1 sits 10 px down. Poses 3 and 5 bob up 2 px, 6 and 7 close
    // the eyes, 4, 5 and 8 or more show a tongue, and 8 or more add stars turned by the pose.
    double lift = pose == 0 ? 26 : pose == 1 ? 10 : 0;
    double bob = (pose == 3 || pose == 5) ? -2 : 0;
    bool away = pose == 6 || pose == 7;
    cairo_save(cr);
    cairo_translate(cr, 0, lift + bob);
    Rgb fur = Rgb::hex(0xE9B872), dark = Rgb::hex(0x8A5A2B);
    // Gift box held low.
    cv.fillRoundRect(22, 46, 26, 22, 3, kCoral);
    cv.fillRoundRect(33, 46, 4, 22, 1, kMustard);
    cv.fillRoundRect(22, 53, 26, 4, 1, kMustard);
    // Ears, head, muzzle.
    cv.circle(16, 16, 9, dark);
    cv.circle(52, 16, 9, dark);
    cv.circle(34, 26, 20, fur);
    cv.circle(34, 34, 9, kCream);
    if (!away) {
        cv.circle(26, 23, 3.2, kInk);
        cv.circle(42, 23, 3.2, kInk);
        cv.circle(27, 22, 1, kWhite);
        cv.circle(43, 22, 1, kWhite);
    } else {
        cv.line(23, 23, 29, 23, kInk, 2);
        cv.line(39, 23, 45, 23, kInk, 2);
    }
    cv.circle(34, 31, 3, kInk);
    if (pose == 4 || pose == 5 || pose >= 8) cv.circle(34, 38, 3, kCoral);  // happy tongue
    if (pose >= 8) {
        cv.star(10, 40, 8, 3, 4, kMustard, pose * 0.4);
        cv.star(58, 36, 7, 2.5, 4, kWhite, pose * 0.3);
    }
    cairo_restore(cr);
    // The hole is drawn after the restore so it stays in place while the body moves. It also
    // paints over the body, which hides the lowered part.
    if (lift > 0) {  // the hole it climbs out of
        cv.fillRoundRect(6, 62, 56, 11, 5, kInk, 0.9);
    }
}

void paintCurtain(Canvas& cv, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    bool right = f.variant == 1;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    // Eleven stops at tenths of the width alternate light and dark to form fold stripes.
    for (int i = 0; i <= 10; ++i) {
        Rgb c = (i % 2) ? f.colour.darker(0.35) : f.colour.lighter(0.05);
        cairo_pattern_add_color_stop_rgb(p, i / 10.0, c.r, c.g, c.b);
    }
    cairo_set_source(cv.cr(), p);
    cairo_paint(cv.cr());
    cairo_pattern_destroy(p);
    cv.fillRoundRect(0, 0, w, 24, 0, kMustard.darker(0.2));
    // One mustard scallop per whole 30 px along the 24 px valance.
    for (int i = 0; i < int(w / 30); ++i) cv.circle(15 + 30 * i, 24, 7, kMustard);
    // The tie line runs down 10 px in from the left edge for variant 1, and 10 px in from the
    // right edge otherwise.
    double edge = right ? 10 : w - 10;
    cv.line(edge, 24, edge, h, kMustard, 3);
}

void paintBurst(Canvas& cv, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    // t runs 0, 0.2 … 1 over variants 0 to 5, then repeats. The eight dots move out from 0.2·r to
    // 0.8·r, shrink from 0.28·r to 0.1·r and turn by up to half a radian.
    double t = (f.variant % 6) / 5.0;
    double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
    // A 180 px wide burst is drawn instead as a ring of twelve stars at 30° steps on radius r − 8.
    if (f.width == 180) {  // turning ring
        cv.ring(cx, cy, r - 8, f.colour, 6);
        for (int i = 0; i < 12; ++i) {
            double a = i * M_PI / 6;
            cv.star(cx + (r - 8) * std::cos(a), cy + (r - 8) * std::sin(a), 9, 3.5, 4, kWhite, a);
        }
        return;
    }
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 + t * 0.5;
        double d = r * (0.2 + 0.6 * t);
        double pr = r * (0.28 - 0.18 * t);
        cv.circle(cx + d * std::cos(a), cy + d * std::sin(a), pr, i % 2 ? kWhite : f.colour);
    }
    // The centre flash shows only while t < 0.6, which is variants 0 to 2.
    if (t < 0.6) cv.circle(cx, cy, r * (0.35 - 0.4 * t), kMustard.lighter(0.4));
}

// Kinds from 16 up use the given colour and show text in the lower 30% of the badge. Lower kinds
// take their colour from the six-entry palette at (kind − 1) % 6. The symbol is drawn in a 32-unit
// design space scaled by r/16.
void paintItem(Canvas& cv, double w, double h, int kind, Rgb colour, const std::string& text) {
    Rgb colours[] = {kCoral, kMint, kSky, kPlum, kMustard, kTeal};
    Rgb c = kind >= 16 ? colour : colours[(kind - 1) % 6];
    double r = std::min(w, h) / 2 - 1;
    cv.circle(w / 2, h / 2, r, c.darker(0.35));
    cv.circle(w / 2, h / 2 - 0.5, r - 1.5, c);
    cv.circle(w / 2, h / 2 - r * 0.35, r * 0.5, kWhite, 0.25);
    double s = r / 16.0;
    cairo_t* cr = cv.cr();
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, s, s);
    switch (kind) {
        case 1:  // bomb
            cv.circle(0, 2, 9, kInk);
            cv.line(5, -6, 9, -11, kMustard, 2.5);
            cv.star(10, -12, 4, 1.5, 5, kWhite);
            break;
        case 2:  // magnifier
            cv.ring(-2, -2, 7, kWhite, 3);
            cv.line(3, 3, 10, 10, kWhite, 3.5);
            break;
        case 3:  // target
            cv.ring(0, 0, 10, kWhite, 2.5);
            cv.ring(0, 0, 5, kWhite, 2.5);
            cv.circle(0, 0, 2, kWhite);
            break;
        default:  // gift
            cv.fillRoundRect(-9, -4, 18, 13, 2, kWhite);
            cv.fillRoundRect(-10, -8, 20, 5, 2, kWhite);
            cv.fillRoundRect(-1.5, -8, 3, 17, 1, c.darker(0.3));
            break;
    }
    cairo_restore(cr);
    if (kind >= 16) label(cv, 0, h * 0.68, w, h * 0.3, text, kWhite, h * 0.2, 1.2, c.darker(0.5));
}

void paintSeat(Canvas& cv, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    cv.fillRoundRect(0, 0, w, h, 10, f.colour.darker(0.4));
    cv.verticalGradient(2, 2, w - 4, h - 4, 9, f.colour.lighter(0.3), f.colour);
    // A fixed-size grey silhouette on a translucent white card. A dark strip sits 22 px above the
    // bottom.
    cv.fillRoundRect(8, 8, 52, 66, 8, kWhite, 0.7);
    cv.circle(34, 30, 11, kGrey.lighter(0.2));
    cv.fillRoundRect(18, 44, 32, 26, 12, kGrey.lighter(0.2));
    cv.fillRoundRect(6, h - 22, w - 12, 16, 6, kTealDark, 0.8);
}

void paintBoard(Canvas& cv, const FrameSpec& f) {
    // Board at 248,219; option cells as the settings grid places them.
    cv.fillRoundRect(0, 0, f.width, f.height, 16, kTealDark);
    cv.fillRoundRect(4, 4, f.width - 8, f.height - 8, 13, kCream);
    label(cv, 16, 12, 300, 34, "게임 설정", kTealDark, 20, 0, kTeal, Align::Left);
    const char* rows[] = {"그림 수", "배치", "시간", "아이템", "모드"};
    const std::vector<std::vector<const char*>> cells = {{"6장", "8장", "10장"},
                                                         {"가로", "세로", "랜덤"},
                                                         {"3분", "5분", "7분", "10분"},
                                                         {"노템", "아이템"},
                                                         {"일반", "경쟁"}};
    for (int r = 0; r < 5; ++r) {
        // Positions are screen coordinates minus the board origin. Example: row 2, cell 1 lands at
        // x = 311 + 57 − 248 = 120 and y = 286 + 88 − 219 = 155, 56 px wide. The other rows use 70
        // px steps and 64 px cells.
        double y = 286 + 44 * r - 219;
        label(cv, 4, y, 56, 22, rows[r], kTealDark, 13);
        for (size_t c = 0; c < cells[r].size(); ++c) {
            double x = (r == 2 ? 311 + 57 * int(c) : 309 + 70 * int(c)) - 248;
            double w = r == 2 ? 56 : 64;
            cv.fillRoundRect(x, y, w, 22, 8, kSand);
            cv.strokeRoundRect(x, y, w, 22, 8, kTeal.lighter(0.3), 1);
            label(cv, x, y, w, 22, cells[r][c], kInk, 13, 0);
        }
        // A separator goes under each row except the last.
        if (r < 4) cv.line(16, y + 33, 300, y + 33, kSand, 1);
    }
    label(cv, 330, 12, 160, 30, "팀 선택", kTealDark, 16);
}

void paintResultBoard(Canvas& cv, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    cv.fillRoundRect(0, 0, w, h, 18, kTealDark);
    cv.fillRoundRect(5, 5, w - 10, h - 10, 14, kTeal.darker(0.15));
    cv.fillRoundRect(18, 12, w - 36, 48, 12, kMustard);
    label(cv, 18, 12, w - 36, 48, f.label, kWhite, 28, 2, kTealDark);
    struct Col {
        double x, w;
        const char* text;
    };
    Col cols[] = {{77, 100, "닉네임"}, {186, 40, "찾은수"}, {224, 40, "점수"},
                  {249, 40, "연승"},   {330, 50, "포인트"}, {385, 150, "레벨"}};
    for (const Col& c : cols) label(cv, c.x, 72, c.w, 20, c.text, kCream, 12, 0);
    // Six translucent row stripes, 25 px apart, starting at y 97.
    for (int r = 0; r < 6; ++r) cv.fillRoundRect(30, 97 + 25 * r, 540, 23, 6, kWhite, 0.08);
    // A cream box for the time value, with its heading to the left and a colon in the middle.
    cv.fillRoundRect(180, 306, 160, 40, 10, kCream);
    label(cv, 70, 306, 110, 40, "게임 시간", kCream, 14, 0);
    label(cv, 262, 306, 18, 40, ":", kTealDark, 26, 0);
}

void paintPanel(Canvas& cv, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    cv.fillRoundRect(0, 0, w, h, 12, kTeal.darker(0.1));
    cv.fillRoundRect(3, 3, w - 6, h - 6, 10, f.colour);
    // Each numbered variant lays out one list panel at fixed pixel positions, with alternating
    // white and pale sand rows. Any other variant shows only the label.
    switch (f.variant) {
        case 1:  // room list: header strip, rows, track, view buttons' strip
            cv.fillRoundRect(3, 3, w - 6, 34, 8, kTeal);
            for (int r = 0; r < 12; ++r)
                cv.fillRoundRect(16, 40 + 34 * r + 2, 639, 30, 6, r % 2 ? kSand.lighter(0.5) : kWhite);
            cv.fillRoundRect(667, 54, 21, 371, 8, kSand);
            cv.fillRoundRect(3, 442, w - 6, 36, 8, kSand);
            break;
        case 2:  // channel list
            cv.fillRoundRect(3, 3, w - 6, 34, 8, kTeal);
            for (int r = 0; r < 17; ++r)
                cv.fillRoundRect(9, 44 + 34 * r - 2, 464, 32, 6, r % 2 ? kSand.lighter(0.5) : kWhite);
            cv.fillRoundRect(483, 61, 16, 533, 7, kSand);
            break;
        case 3:  // lobby user list
            cv.fillRoundRect(8, 8, 248, 30, 8, kTeal);
            for (int r = 0; r < 9; ++r)
                cv.fillRoundRect(11, 45 + 34 * r + 2, 237, 30, 6, r % 2 ? kSand.lighter(0.5) : kWhite);
            cv.fillRoundRect(257, 26, 21, 303, 8, kSand);
            break;
        case 4: {  // invitation lists
            // Panels taller than 150 px show ten rows under a 32 px header; shorter ones show five
            // under 27. Rows are 18 px apart.
            bool all = h > 150;
            int rows = all ? 10 : 5, top = all ? 32 : 27;
            cv.fillRoundRect(3, 3, w - 6, top - 6, 6, kTeal);
            label(cv, 20, 3, 120, top - 6, "닉네임", kWhite, 12, 0, kTeal, Align::Left);
            for (int r = 0; r < rows; ++r)
                cv.fillRoundRect(6, top + 18 * r + 1, 352, 16, 4, r % 2 ? kSand.lighter(0.5) : kWhite);
            cv.fillRoundRect(362, 23, 21, h - 30, 8, kSand);
            break;
        }
        case 5:  // room information panel
            cv.fillRoundRect(98, 19, 115, 21, 8, kTeal);
            cv.fillRoundRect(11, 84, 265, 23, 6, kWhite);
            for (int r = 0; r < 6; ++r)
                cv.fillRoundRect(16, 113 + 34 * r + 2, 258, 30, 6, r % 2 ? kSand.lighter(0.5) : kWhite);
            cv.fillRoundRect(11, 318, 265, 92, 8, kSand);
            break;
        default:
            // The label size is half the height, capped at 18.
            if (!f.label.empty()) label(cv, 0, 0, w, h, f.label, kTealDark, std::min(h * 0.5, 18.0), 0);
            break;
    }
}

void paintBackdrop(Canvas& cv, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    cv.verticalGradient(0, 0, w, h, 0, kTeal.lighter(0.15), kTealDark);
    // A faint dot grid every 32 px, with every other row shifted 16 px; paintScreen repeats the
    // same pattern.
    for (int y = 0; y < h; y += 32)
        for (int x = (y / 32) % 2 * 16; x < w; x += 32) cv.circle(x, y, 2.2, kWhite, 0.06);
    if (f.variant == 1) {  // intro: spotlight and two picture cards that differ in three places
        cv.glow(w / 2, h / 2 - 40, 520, kMustard, 0.35);
        cairo_t* cr = cv.cr();
        for (int card = 0; card < 2; ++card) {
            cairo_save(cr);
            // The two cards sit at x 324 and 700, tilted −0.05 and +0.05 rad. They differ in the
            // sun colour, the small square on card 0 and the star on card 1.
            cairo_translate(cr, card ? 700 : 324, 575);
            cairo_rotate(cr, card ? 0.05 : -0.05);
            cv.fillRoundRect(-158, -98, 316, 196, 10, kWhite);
            cv.verticalGradient(-148, -88, 296, 120, 4, Rgb::hex(0x9FD8F5), Rgb::hex(0xE4F5FB));
            cv.fillRoundRect(-148, 32, 296, 56, 4, Rgb::hex(0x8CCB73));
            cv.circle(100, -52, 20, card ? kCoral : kMustard);
            cv.circle(-60, 10, 30, Rgb::hex(0x4C9A4C));
            cv.fillRoundRect(-64, 30, 8, 26, 2, Rgb::hex(0x8A5A2B));
            cv.fillRoundRect(20, 0, 60, 44, 3, kSky);
            if (card == 0) cv.fillRoundRect(30, 10, 14, 14, 2, kMustard.lighter(0.3));
            if (card == 1) cv.star(-110, -50, 12, 5, 5, kMustard);
            cairo_restore(cr);
        }
        return;
    }
    // Game room: top bar, play area, bottom console.
    cv.fillRoundRect(0, 0, w, 28, 0, kTealDark.darker(0.2));
    label(cv, 8, 2, 130, 24, "Zembla", kMustard, 18, 1, kTealDark);
    cv.fillRoundRect(126, 24, 770, 586, 18, kTealDark.darker(0.3));
    cv.fillRoundRect(132, 30, 758, 574, 14, kCream.darker(0.05));
    cv.fillRoundRect(0, 606, w, 162, 0, kTealDark.darker(0.15));
    cv.fillRoundRect(8, 612, 330, 150, 12, kTeal.darker(0.25));
    cv.fillRoundRect(14, 672, 317, 65, 8, kInk, 0.55);
    cv.fillRoundRect(128, 615, 206, 46, 10, kTeal.darker(0.05));
    for (int i = 0; i < 5; ++i) cv.fillRoundRect(134 + 39 * i, 621, 34, 34, 8, kTealDark);
    cv.fillRoundRect(476, 617, 331, 28, 10, kTeal.darker(0.25));
    cv.fillRoundRect(490, 654, 390, 110, 12, kTeal.darker(0.25));
    cv.fillRoundRect(905, 612, 112, 150, 12, kTeal.darker(0.25));
    for (int s = 0; s < 3; ++s) {
        cv.fillRoundRect(4, 40 + 190 * s, 118, 180, 12, kTeal.darker(0.2));
        cv.fillRoundRect(902, 40 + 190 * s, 118, 180, 12, kTeal.darker(0.2));
    }
}

void paintScreen(Canvas& cv, const BitmapSpec& b) {
    FrameSpec back{b.width, b.height, Look::Backdrop, kTeal, "", 2, ""};
    cv.verticalGradient(0, 0, b.width, b.height, 0, kTeal.lighter(0.2), kTealDark);
    for (int y = 0; y < b.height; y += 32)
        for (int x = (y / 32) % 2 * 16; x < b.width; x += 32) cv.circle(x, y, 2.2, kWhite, 0.06);
    cv.fillRoundRect(0, 0, b.width, 32, 0, kTealDark.darker(0.2));
    label(cv, 12, 2, 200, 28, "Zembla  " + b.label, kMustard, 18, 1, kTealDark, Align::Left);
    // A well is a dark 6 px frame with a 2 px cream margin around the given content rectangle.
    auto well = [&](double x, double y, double w, double h) {
        cv.fillRoundRect(x - 6, y - 6, w + 12, h + 12, 14, kTealDark.darker(0.25));
        cv.fillRoundRect(x - 2, y - 2, w + 4, h + 4, 10, kCream.darker(0.08));
    };
    // images works as a layout switch here: 1 selects the channel layout, and anything else the
    // lobby layout.
    if (b.images == 1) {  // channel screen
        well(20, 117, 502, 623);
        well(545, 129, 450, 400);
        cv.fillRoundRect(548, 536, 421, 112, 8, Rgb{235 / 255.0, 235 / 255.0, 235 / 255.0});
        well(548, 536, 421, 112);
        cv.fillRoundRect(548, 536, 421, 112, 8, Rgb{235 / 255.0, 235 / 255.0, 235 / 255.0});
        cv.fillRoundRect(552, 682, 230, 30, 8, kCream);
        cv.fillRoundRect(558, 689, 120, 16, 4, kWhite);
        label(cv, 560, 76, 300, 30, "채널을 선택하세요", kCream, 18, 0, kTeal, Align::Left);
    } else {  // lobby
        well(20, 117, 694, 481);
        well(720, 145, 284, 416);
        well(23, 607, 490, 122);
        cv.fillRoundRect(23, 607, 490, 122, 8, Rgb::hex(0xEDF3F4));
        cv.fillRoundRect(48, 734, 440, 22, 6, kCream);
        cv.fillRoundRect(724, 560, 292, 36, 8, kCream);
        cv.fillRoundRect(739, 572, 120, 16, 4, kWhite);
        cv.fillRoundRect(726, 598, 292, 162, 12, kCream);
        cv.fillRoundRect(738, 603, 75, 125, 8, kSand);
        cv.fillRoundRect(545, 565, 150, 190, 12, kTeal.darker(0.2));
        // The labels of the two refusal check boxes at (902,566) and (902,580).
        label(cv, 917, 563, 90, 14, "귓말거부", kTealDark, 11, 0, kCream, Align::Left);
        label(cv, 917, 577, 90, 14, "초대거부", kTealDark, 11, 0, kCream, Align::Left);
    }
    (void)back;
}

// The title band is a rounded rectangle 30 px high. The extra square strip from y 20 squares off
// its lower corners. The content well starts at y 40.
void paintDialog(Canvas& cv, const BitmapSpec& b) {
    const double w = b.width, h = b.height;
    cv.fillRoundRect(0, 0, w, h, 16, kTealDark);
    cv.fillRoundRect(3, 3, w - 6, h - 6, 14, kCream);
    cv.fillRoundRect(3, 3, w - 6, 30, 14, kTeal);
    cv.fillRoundRect(3, 20, w - 6, 13, 0, kTeal);
    label(cv, 14, 3, w - 28, 30, b.label, kWhite, 15, 1, kTealDark, Align::Left);
    cv.fillRoundRect(10, 40, w - 20, h - 52, 10, kWhite, 0.45);
}

// A dialog asking for one short text: the prompt above the edit's well,
// which frames the edit of the password dialog at (111, 95), 60 x 15.
void paintPromptDialog(Canvas& cv, const BitmapSpec& b) {
    // The label splits at its first newline into the title and the prompt. Without a newline the
    // whole label is the title, and the empty prompt draws nothing.
    const size_t cut = b.label.find('\n');
    BitmapSpec frame = b;
    frame.label = b.label.substr(0, cut);
    paintDialog(cv, frame);
    const std::string prompt = cut == std::string::npos ? "" : b.label.substr(cut + 1);
    const double w = b.width;
    label(cv, 14, 50, w - 28, 30, prompt, kTealDark, 12, 0, kTealDark, Align::Centre);
    // Two nested boxes: a teal frame with a 2 px border around the white field.
    cv.fillRoundRect(103, 89, 76, 27, 6, kTeal);
    cv.fillRoundRect(105, 91, 72, 23, 5, kWhite);
}

// A dialog whose ground carries its field labels: "title\nx,y:text\n…". An
// empty title leaves the top band plain (the dialog writes its own line there).
void paintFormDialog(Canvas& cv, const BitmapSpec& b) {
    // Splits the label at every newline. The loop runs at least once, so lines[0] exists even for
    // an empty label.
    std::vector<std::string> lines;
    for (size_t at = 0; at != std::string::npos;) {
        const size_t cut = b.label.find('\n', at);
        lines.push_back(b.label.substr(at, cut == std::string::npos ? cut : cut - at));
        at = cut == std::string::npos ? cut : cut + 1;
    }
    const double w = b.width, h = b.height;
    // Without a title the band is left out and the content well starts at y 34 instead of 40.
    if (lines[0].empty()) {
        cv.fillRoundRect(0, 0, w, h, 16, kTealDark);
        cv.fillRoundRect(3, 3, w - 6, h - 6, 14, kCream);
        cv.fillRoundRect(10, 34, w - 20, h - 44, 10, kWhite, 0.45);
    } else {
        BitmapSpec frame = b;
        frame.label = lines[0];
        paintDialog(cv, frame);
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        int x = 0, y = 0, used = 0;
        // %n stores how many characters were read up to and including the colon. A line missing
        // either number or the colon is skipped. Example: "20,48:Name" gives x 20, y 48 and used
        // 6, and draws Name at (20, 48).
        if (std::sscanf(lines[i].c_str(), "%d,%d:%n", &x, &y, &used) < 2 || used == 0) continue;
        label(cv, x, y, w - x - 8, 16, lines[i].substr(size_t(used)), kTealDark, 12, 0, kCream, Align::Left);
    }
}

// Round icons side by side, one per image, labelled "a|b|…" in turn.
void paintIconStrip(Canvas& cv, const BitmapSpec& b) {
    const Rgb colours[] = {kMint, kSky, kPlum, kCoral, kMustard};
    // Each icon gets an equal share of the width by integer division, with images clamped to at
    // least 1.
    const int w = b.width / std::max(b.images, 1);
    size_t at = 0;
    for (int i = 0; i < b.images; ++i) {
        const size_t cut = b.label.find('|', at);
        const std::string text = b.label.substr(at, cut == std::string::npos ? cut : cut - at);
        // When the labels run out, at points at the end of the text and the remaining icons get
        // empty labels.
        at = cut == std::string::npos ? b.label.size() : cut + 1;
        // Each icon is painted on its own canvas, so paintIcon's coordinates start at 0, and then
        // pasted at i·w. Colours cycle through the five entries.
        Canvas one(w, b.height);
        paintIcon(one, FrameSpec{w, b.height, Look::Icon, colours[i % 5], text, 0, ""});
        cv.paste(one, i * w, 0);
    }
}

// --- Avatar characters ----------------------------------------------------------------

void ellipse(Canvas& cv, double cx, double cy, double rx, double ry, Rgb c, double alpha = 1) {
    // The scale applies only while the unit circle is added to the path. cairo keeps the path
    // across the restore, so the ellipse is filled under the original transform.
    cairo_t* cr = cv.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
    cairo_fill(cr);
}

// Takes x, y pairs: the first pair is moved to, the rest are joined in order and the shape is
// closed. A trailing odd value is ignored.
void polygon(Canvas& cv, std::initializer_list<double> xy, Rgb c) {
    cairo_t* cr = cv.cr();
    const double* p = xy.begin();
    cairo_move_to(cr, p[0], p[1]);
    for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_fill(cr);
}

// One of the 73 characters: a small detective on a card. Hair style, coat
// and hat come from the index so that no two characters look alike; the
// rest (skin, hair colour, the card, an accessory) from a generator seeded
// with the index.
void paintCharacter(Canvas& cv, int index) {
    // Style, coat and hat come from the index read in bases 4, 6 and 4, so indices 0 to 95 each
    // get a distinct combination. Example: index 30 gives spiky hair, a coral coat and the cap.
    const Rgb coats[] = {kTeal, kCoral, kMustard, kMint, kSky, kPlum};
    const Rgb skins[] = {Rgb::hex(0xFCE0C8), Rgb::hex(0xF1C7A1), Rgb::hex(0xD9A577), Rgb::hex(0xA8754F)};
    const Rgb hairs[] = {Rgb::hex(0x2E2A27), Rgb::hex(0x6B3E26), Rgb::hex(0xC98A3D),
                         Rgb::hex(0xE8D27A), Rgb::hex(0x9B3B2E), Rgb::hex(0x4A5A8C)};
    const int style = index % 4, coatIndex = (index / 4) % 6, hat = (index / 24) % 4;
    // Seeding with a fixed number plus the index ties each character's draws to that index. The
    // draws below must keep their order.
    Rng rng(0xA7A7A5, "character" + std::to_string(index));
    const Rgb coat = coats[coatIndex];
    const Rgb skin = skins[rng.below(4)];
    const Rgb hair = hairs[rng.below(6)];
    // The offset of 1 plus the draw keeps the card colour from repeating the coat colour, as long
    // as the draw is below 5.
    const Rgb card = coats[(coatIndex + 1 + rng.below(5)) % 6].mix(kCream, 0.72);
    const int accessory = rng.below(4);
    const double cx = 37.5;

    // The card and the floor.
    cv.verticalGradient(1, 1, 73, 123, 9, card.lighter(0.5), card);
    cv.strokeRoundRect(1.5, 1.5, 72, 122, 9, kTealDark, 1.5);
    ellipse(cv, cx, 114, 24, 5, kTealDark, 0.22);
    // Legs and shoes.
    cv.fillRoundRect(27, 88, 9, 25, 3, kInk.lighter(0.25));
    cv.fillRoundRect(39, 88, 9, 25, 3, kInk.lighter(0.25));
    ellipse(cv, 30, 112, 7, 3.5, kInk);
    ellipse(cv, 45, 112, 7, 3.5, kInk);
    // Arms, coat, collar and buttons.
    cv.fillRoundRect(13, 60, 10, 30, 5, coat.darker(0.15));
    cv.fillRoundRect(52, 60, 10, 30, 5, coat.darker(0.15));
    cv.circle(18, 91, 4.5, skin);
    cv.circle(57, 91, 4.5, skin);
    cv.fillRoundRect(19, 56, 37, 40, 8, coat);
    cv.strokeRoundRect(19, 56, 37, 40, 8, coat.darker(0.35), 1.2);
    polygon(cv, {29, 56, 46, 56, cx, 68}, kWhite);
    cv.line(cx, 68, cx, 95, coat.darker(0.35), 1);
    for (int b = 0; b < 3; ++b) cv.circle(cx + 4, 73 + b * 7, 1.6, kMustard.darker(0.2));
    // Neck, head, ears.
    cv.fillRoundRect(33, 50, 9, 8, 2, skin.darker(0.08));
    cv.circle(cx - 16, 37, 3.5, skin.darker(0.05));
    cv.circle(cx + 16, 37, 3.5, skin.darker(0.05));
    cv.circle(cx, 35, 16.5, skin);
    // Hair.
    cairo_t* cr = cv.cr();
    cairo_save(cr);
    // Angles π to 2π form the upper half in cairo's y-down space. The hair is a half-disc capping
    // the head, 1 px larger in radius than it.
    cairo_arc(cr, cx, 35, 17.5, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, hair.r, hair.g, hair.b);
    cairo_fill(cr);
    cairo_restore(cr);
    switch (style) {
        case 0:  // short with a fringe
            ellipse(cv, cx - 5, 27, 11, 5, hair);
            break;
        case 1:  // long, down to the shoulders
            cv.fillRoundRect(cx - 19, 30, 7, 26, 3, hair);
            cv.fillRoundRect(cx + 12, 30, 7, 26, 3, hair);
            ellipse(cv, cx + 3, 26, 13, 5, hair);
            break;
        case 2:  // spiky
            for (int k = 0; k < 5; ++k) {
                const double x = cx - 14 + k * 7;
                polygon(cv, {x - 4, 24, x + 4, 24, x + 1, 13.0 - (k % 2) * 3}, hair);
            }
            break;
        default:  // a bun on top
            cv.circle(cx, 16, 6.5, hair);
            ellipse(cv, cx, 26, 14, 4.5, hair);
            break;
    }
    // Face.
    cv.circle(cx - 6, 37, 2.3, kInk);
    cv.circle(cx + 6, 37, 2.3, kInk);
    cv.circle(cx - 5.3, 36.2, 0.8, kWhite);
    cv.circle(cx + 6.7, 36.2, 0.8, kWhite);
    cv.circle(cx - 10, 42, 2.6, kCoral, 0.35);
    cv.circle(cx + 10, 42, 2.6, kCoral, 0.35);
    cairo_save(cr);
    // The arc from 0.15π to 0.85π runs below its centre, so it draws a smile.
    cairo_arc(cr, cx, 42, 4, 0.15 * M_PI, 0.85 * M_PI);
    cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Hat.
    switch (hat) {
        case 1:  // the detective's cap
            ellipse(cv, cx, 22, 20, 4, kSand.darker(0.35));
            cv.fillRoundRect(cx - 13, 10, 26, 13, 6, kSand.darker(0.2));
            cv.line(cx - 13, 19, cx + 13, 19, kInk.lighter(0.3), 1.2);
            break;
        case 2:  // a beret
            ellipse(cv, cx + 2, 19, 17, 6, coat.darker(0.25));
            cv.circle(cx + 2, 13, 2, coat.darker(0.4));
            break;
        case 3:  // a ribbon
            polygon(cv, {cx + 8, 17, cx + 17, 12, cx + 17, 22}, kCoral);
            polygon(cv, {cx + 8, 17, cx - 1, 12, cx - 1, 22}, kCoral);
            cv.circle(cx + 8, 17, 2.5, kCoral.darker(0.25));
            break;
        default:
            break;
    }
    // Accessory.
    switch (accessory) {
        case 1:  // round glasses
            cv.ring(cx - 6, 37, 4.3, kInk, 1.2);
            cv.ring(cx + 6, 37, 4.3, kInk, 1.2);
            cv.line(cx - 1.7, 37, cx + 1.7, 37, kInk, 1.2);
            break;
        case 2:  // a magnifying glass in the right hand
            cv.line(57, 91, 64, 78, kInk.lighter(0.2), 3);
            cv.circle(66, 73, 6, kSky.lighter(0.6), 0.85);
            cv.ring(66, 73, 6, kMustard.darker(0.25), 2);
            break;
        case 3:  // a bow tie
            polygon(cv, {cx, 60, cx - 7, 56, cx - 7, 64}, kCoral.darker(0.2));
            polygon(cv, {cx, 60, cx + 7, 56, cx + 7, 64}, kCoral.darker(0.2));
            break;
        default:  // a star badge
            cv.star(26, 72, 4.5, 2, 5, kMustard);
            break;
    }
}

void paintNamePlate(Canvas& cv, const BitmapSpec& b) {
    const double w = b.width, h = b.height;
    // The capsule plate is inset half a pixel, with a mustard rim and a star at each end.
    cv.verticalGradient(0.5, 0.5, w - 1, h - 1, h / 2 - 0.5, kTeal.lighter(0.15), kTealDark);
    cv.strokeRoundRect(0.75, 0.75, w - 1.5, h - 1.5, h / 2 - 0.75, kMustard, 1.2);
    cv.star(7, h / 2, 3.5, 1.5, 5, kMustard);
    cv.star(w - 7, h / 2, 3.5, 1.5, 5, kMustard);
}

}  // namespace

bool usesPlane(Look look) {
    return look == Look::Glow || look == Look::Shadow || look == Look::Bar;
}

// Box uses the smaller side as its size, is ticked on variant 1 and is round when the label is
// "radio". Item passes the variant as the kind. Looks that produce whole bitmaps fall through here
// and paint nothing.
void paintFrame(Canvas& cv, const FrameSpec& f) {
    switch (f.look) {
        case Look::Backdrop:
            paintBackdrop(cv, f);
            break;
        case Look::Panel:
            paintPanel(cv, f);
            break;
        case Look::Bar:
            paintBar(cv, f);
            break;
        case Look::Button:
            paintButton(cv, f);
            break;
        case Look::ArrowUp:
            paintArrow(cv, f, true);
            break;
        case Look::ArrowDown:
            paintArrow(cv, f, false);
            break;
        case Look::Thumb:
            paintThumb(cv, f);
            break;
        case Look::Icon:
            paintIcon(cv, f);
            break;
        case Look::Digit:
            paintDigit(cv, f);
            break;
        case Look::Banner:
            paintBanner(cv, f);
            break;
        case Look::Glow:
            paintGlow(cv, f);
            break;
        case Look::Shadow:
            paintShadow(cv, f);
            break;
        case Look::Marker:
            paintMarker(cv, f);
            break;
        case Look::Cursor:
            paintCursor(cv, f);
            break;
        case Look::Sparkle:
            paintSparkle(cv, f);
            break;
        case Look::Gauge:
            paintGauge(cv, f);
            break;
        case Look::GaugeFrame:
            paintGaugeFrame(cv, f);
            break;
        case Look::Timer:
            paintTimer(cv, f);
            break;
        case Look::Stamp:
            paintStamp(cv, f);
            break;
        case Look::Divider:
            paintDivider(cv, f);
            break;
        case Look::PictureFrame:
            paintPictureFrame(cv, f);
            break;
        case Look::Box:
            paintBox(cv, 0, std::min(f.width, f.height), f.variant == 1, f.label == "radio");
            break;
        case Look::Bubble:
            paintBubble(cv, f);
            break;
        case Look::Puppy:
            paintPuppy(cv, f);
            break;
        case Look::Curtain:
            paintCurtain(cv, f);
            break;
        case Look::Board:
            paintBoard(cv, f);
            break;
        case Look::ResultBoard:
            paintResultBoard(cv, f);
            break;
        case Look::Burst:
            paintBurst(cv, f);
            break;
        case Look::Item:
            paintItem(cv, f.width, f.height, f.variant, f.colour, f.label);
            break;
        case Look::Seat:
            paintSeat(cv, f);
            break;
        case Look::Screen:
        case Look::Dialog:
        case Look::PromptDialog:
        case Look::FormDialog:
        case Look::IconStrip:
        case Look::Character:
        case Look::NamePlate:
            break;
    }
}

// Sheets are cut into equal cells by integer division, so any remainder is left blank. Example: a
// three-state button 100 px high gets 33 px cells at y 0, 33 and 66.
void paintBitmap(Canvas& cv, const BitmapSpec& b) {
    switch (b.look) {
        case Look::Screen:
            paintScreen(cv, b);
            return;
        case Look::Dialog:
            paintDialog(cv, b);
            return;
        case Look::PromptDialog:
            paintPromptDialog(cv, b);
            return;
        case Look::FormDialog:
            paintFormDialog(cv, b);
            return;
        case Look::IconStrip:
            paintIconStrip(cv, b);
            return;
        case Look::Character: {
            // Character sheets stack one card per row, and the row index is also the character
            // index.
            const int h = b.height / b.images;
            for (int i = 0; i < b.images; ++i) {
                Canvas one(b.width, h);
                paintCharacter(one, i);
                cv.paste(one, 0, i * h);
            }
            return;
        }
        case Look::NamePlate:
            paintNamePlate(cv, b);
            return;
        case Look::Button: {
            // Button sheets stack states top to bottom, and the cell index becomes the variant:
            // normal, lighter with an outline, pressed, greyed.
            int h = b.height / b.images;
            for (int s = 0; s < b.images; ++s) {
                Canvas one(b.width, h);
                paintFrame(one, FrameSpec{b.width, h, Look::Button, b.colour, b.label, s, ""});
                cv.paste(one, 0, s * h);
            }
            return;
        }
        case Look::Box:
            // Two images give an unticked box and a ticked box side by side, each as wide as the
            // height. Otherwise one box is drawn, ticked only for a single-image spec whose path
            // contains LobyCheck.
            if (b.images == 2) {
                int side = b.height;
                paintBox(cv, 0, side, false, b.label == "radio");
                paintBox(cv, side, side, true, b.label == "radio");
            } else {
                paintBox(cv, 0, b.height, b.images == 1 && b.path.find("LobyCheck") != std::string::npos,
                         false);
            }
            return;
        case Look::ArrowUp:
        case Look::ArrowDown:
        case Look::Thumb: {
            // Arrow and thumb sheets run left to right. The first cell is the normal state, and
            // every later cell uses the pressed variant 2.
            int w = b.width / b.images;
            for (int s = 0; s < b.images; ++s) {
                Canvas one(w, b.height);
                paintFrame(one, FrameSpec{w, b.height, b.look, b.colour, "", s == 0 ? 0 : 2, ""});
                cv.paste(one, s * w, 0);
            }
            return;
        }
        default:
            // Item specs carry the item kind in images; every other look gets variant 0.
            paintFrame(cv, FrameSpec{b.width, b.height, b.look, b.colour, b.label,
                                     b.look == Look::Item ? b.images : 0, ""});
            return;
    }
}

}  // namespace zembla::assets
