/*
 * Builds a mask row by row: begin first, then addRun for each run of a row in increasing x, then
 * endRow once per row. rowStart_ thus ends with height + 1 offsets into runs_, and row y's runs
 * lie between entries y and y + 1. contains relies on that order to stop at the first run past x.
 */
#include "platform/ShapeMask.h"

#include <algorithm>
#include <cstring>

#include "gfx/CPage.h"

namespace zembla {

void ShapeMask::begin(int width, int height) {
    width_ = width;
    height_ = height;
    runs_.clear();
    rowStart_.assign(1, 0);
}

ShapeMask ShapeMask::fromPage(const CPage& page, uint16_t key) {
    ShapeMask m;
    // A page without pixels, or wider than a uint16_t run bound can hold, gives an empty mask.
    if (!page.hasPixels() || page.width() > 65535) return m;
    m.begin(page.width(), page.height());
    for (int y = 0; y < page.height(); ++y) {
        const uint16_t* row = page.pixels() + static_cast<size_t>(y) * page.pitchPixels();
        int x = 0;
        // With key K, the row K K A B K C gives runs [2, 4) and [5, 6).
        while (x < page.width()) {
            while (x < page.width() && row[x] == key) ++x;
            int start = x;
            while (x < page.width() && row[x] != key) ++x;
            if (x > start) m.addRun(start, x);
        }
        m.endRow();
    }
    return m;
}

ShapeMask ShapeMask::fromText(const std::vector<const char*>& rows) {
    ShapeMask m;
    if (rows.empty()) return m;
    // The first row sets the width; a shorter row is outside past its end, and a longer one is cut
    // at width.
    const int width = static_cast<int>(std::strlen(rows[0]));
    m.begin(width, static_cast<int>(rows.size()));
    for (const char* row : rows) {
        const int n = std::min(width, static_cast<int>(std::strlen(row)));
        int x = 0;
        while (x < n) {
            while (x < n && row[x] != '#') ++x;
            int start = x;
            while (x < n && row[x] == '#') ++x;
            if (x > start) m.addRun(start, x);
        }
        m.endRow();
    }
    return m;
}

bool ShapeMask::contains(int x, int y) const {
    // The bounds check comes first, so rowStart_ is only indexed for rows that exist, and an empty
    // mask is never read.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    for (const Run* r = rowBegin(y); r != rowEnd(y); ++r) {
        if (x < r->begin) return false;
        if (x < r->end) return true;
    }
    return false;
}

}  // namespace zembla
