/*
 * Draws the program's icon on a Canvas once for each size in kAppIconSizes and writes each one as
 * a PNG with cairo. Every coordinate is a fraction of the icon's width, so one drawing scales to
 * all sizes.
 */
#include "AppIcon.h"

#include <cmath>
#include <filesystem>

#include "Canvas.h"

namespace zembla::assets {

namespace {

// One framed picture at (x, y), size s (units of a 1 × 1 icon): sky, a hill,
// a sun, and the mark that makes the difference.
void picture(Canvas& c, double x, double y, double s, double unit, bool marked) {
    // The frame is a cream rounded square with a dark teal outline that is never thinner than one
    // pixel, even at 16 px, where 0.035 × 16 would give only 0.56.
    c.fillRoundRect(x * unit, y * unit, s * unit, s * unit, 0.06 * unit, palette::kCream);
    c.strokeRoundRect(x * unit, y * unit, s * unit, s * unit, 0.06 * unit, palette::kTealDark,
                      std::max(1.0, 0.035 * unit));
    const double inset = 0.06;
    // The sky gradient is inset by 0.06 on each side, so the frame's cream stays visible around
    // it.
    c.verticalGradient((x + inset) * unit, (y + inset) * unit, (s - 2 * inset) * unit, (s - 2 * inset) * unit,
                       0.03 * unit, palette::kSky.lighter(0.3), palette::kMint);
    c.circle((x + s * 0.7) * unit, (y + s * 0.3) * unit, s * 0.12 * unit, palette::kMustard);
    // Only the marked picture gets the star, and that star is the difference the glass points at.
    if (marked)
        c.star((x + s * 0.32) * unit, (y + s * 0.62) * unit, s * 0.2 * unit, s * 0.09 * unit, 5,
               palette::kCoral);
}

void paintIcon(Canvas& c) {
    // The canvas is square (size × size), so the width alone serves as the unit for both axes.
    const double u = c.width();
    c.clear();
    picture(c, 0.04, 0.1, 0.5, u, false);
    // The second picture starts at 0.44, before the first one ends at 0.54, so it overlaps the
    // first and sits lower.
    picture(c, 0.44, 0.22, 0.5, u, true);
    // The glass over the difference.
    const double cx = 0.6 * u, cy = 0.5 * u, r = 0.2 * u;
    // The handle is drawn first so the lens and ring cover its inner end. At 16 px its width is
    // max(2, 1.76) = 2.
    c.line(cx + r * 0.7, cy + r * 0.7, 0.93 * u, 0.92 * u, palette::kTealDark, std::max(2.0, 0.11 * u));
    c.circle(cx, cy, r, palette::kWhite, 0.35);
    c.ring(cx, cy, r, palette::kTeal, std::max(1.5, 0.07 * u));
}

}  // namespace

bool writeAppIcons(const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (int size : kAppIconSizes) {
        Canvas canvas(size, size);
        paintIcon(canvas);
        const std::string path = folder + "/zembla-" + std::to_string(size) + ".png";
        // The first size that cannot be written stops the loop and reports that file's path.
        if (cairo_surface_write_to_png(cairo_get_target(canvas.cr()), path.c_str()) != CAIRO_STATUS_SUCCESS) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

}  // namespace zembla::assets
