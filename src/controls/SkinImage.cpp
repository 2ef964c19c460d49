/*
 * Loads skin bitmaps through the path translator, cuts a strip of pictures into separate pages,
 * and turns a picture into a window outline.
 */
#include "controls/SkinImage.h"

#include <cstring>

#include "gfx/BmpImage.h"
#include "gfx/CPage.h"
#include "platform/PathTranslator.h"
#include "platform/ShapeMask.h"
#include "platform/Window.h"

namespace zembla {

bool loadSkinBitmap(std::string_view programPath, CPage& page) {
    const std::string path = PathTranslator::instance().translate(programPath);
    return BmpImage::load(path, page) == BmpError::None;
}

bool splitSkinStrip(const CPage& strip, int n, bool sideBySide, std::vector<CPage>& out) {
    out.clear();
    if (n <= 0 || !strip.hasPixels()) return false;
    // A 400-pixel strip cut side by side into 4 gives 100-pixel pictures. Columns left over when
    // the size doesn't divide are dropped, and an n larger than the size gives 0 and fails below.
    const int w = sideBySide ? strip.width() / n : strip.width();
    const int h = sideBySide ? strip.height() : strip.height() / n;
    if (w <= 0 || h <= 0) return false;
    out = std::vector<CPage>(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (!out[i].create(w, h)) {
            // One failed page clears every picture, so the caller never gets a partial set.
            out.clear();
            return false;
        }
        const int x0 = sideBySide ? i * w : 0, y0 = sideBySide ? 0 : i * h;
        // Pixels are 2 bytes, and pitchPixels counts pixels, so offsets are in pixels and each row
        // copies w * 2 bytes.
        for (int y = 0; y < h; ++y)
            std::memcpy(out[i].pixels() + size_t(y) * out[i].pitchPixels(),
                        strip.pixels() + size_t(y0 + y) * strip.pitchPixels() + x0, size_t(w) * 2);
    }
    return true;
}

void makeWindowShape(Window& window, const CPage& picture, uint16_t key) {
    if (!picture.hasPixels()) {
        // Without a picture the outline is removed and the window keeps its plain rectangle.
        window.clearShape();
        return;
    }
    window.setShape(ShapeMask::fromPage(picture, key));
    window.invalidate();
}

}  // namespace zembla
