/*
 * Builds sprite frames and converts them between plain and run-coded pixel blocks. makePlainFrame
 * stores row-major pixels, with an optional per-pixel opacity plane after them. runCodeFrame
 * rewrites that block into per-row runs that leave out colour-key pixels. expandFrame turns either
 * form back into a full row-major buffer. validateRunCoded checks a run-coded block's structure
 * before anything reads its runs.
 */
#include "gfx/FrameCoding.h"

#include <cstring>

namespace zembla {

namespace {

// blockSize counts bytes while block holds u16 words, so an odd byte count is rounded up with a
// zero pad byte. A planeOffset of 0 marks the block as having no plane.
void setBlockBytes(SpriteFrame& frame, const std::vector<uint16_t>& words, const uint8_t* plane,
                   size_t planeBytes) {
    const size_t pixelBytes = words.size() * 2;
    frame.blockSize = uint32_t(pixelBytes + planeBytes);
    frame.block.assign((frame.blockSize + 1) / 2, 0);
    if (pixelBytes) std::memcpy(frame.block.data(), words.data(), pixelBytes);
    if (plane && planeBytes) {
        std::memcpy(reinterpret_cast<uint8_t*>(frame.block.data()) + pixelBytes, plane, planeBytes);
        frame.planeOffset = uint32_t(pixelBytes);
    } else {
        frame.planeOffset = 0;
    }
}

}  // namespace

SpriteFrame makePlainFrame(int width, int height, uint16_t colourKey, const std::vector<uint16_t>& pixels,
                           const std::vector<uint8_t>* plane) {
    SpriteFrame f;
    f.width = int16_t(width);
    f.height = int16_t(height);
    f.colourKey = colourKey;
    f.frameFormat = plane ? spr::kFrameFormatOpacity : spr::kFrameFormatPlain;
    setBlockBytes(f, pixels, plane ? plane->data() : nullptr, plane ? plane->size() : 0);
    return f;
}

void runCodeFrame(SpriteFrame& frame) {
    if (frame.runCoded) return;
    const int w = frame.width, h = frame.height;
    const uint16_t key = frame.colourKey;
    const uint16_t* src = frame.pixels();

    // Layout: h 32-bit row offsets (two u16 each, measured in u16 units from the block start),
    // then per row a run count followed by skip, count and that many pixels for each run. A row
    // key,key,A,B becomes 1 | 2,2,A,B; an all-key row still gets one run with skip w and count 0.
    std::vector<uint16_t> out(size_t(h) * 2, 0);  // row table, filled below
    for (int y = 0; y < h; ++y) {
        const uint32_t offset = uint32_t(out.size());
        std::memcpy(out.data() + 2 * size_t(y), &offset, 4);
        const size_t countPos = out.size();
        out.push_back(0);
        const uint16_t* row = src + size_t(y) * size_t(w);
        int x = 0;
        uint16_t runs = 0;
        do {
            int skip = 0;
            while (x < w && row[x] == key) ++x, ++skip;
            const int first = x;
            while (x < w && row[x] != key) ++x;
            out.push_back(uint16_t(skip));
            out.push_back(uint16_t(x - first));
            out.insert(out.end(), row + first, row + x);
            ++runs;
        } while (x < w);
        out[countPos] = runs;
    }
    const uint8_t* plane = frame.plane();
    const size_t planeBytes = plane ? size_t(w) * size_t(h) : 0;
    // The plane goes into its own buffer before setBlockBytes rewrites frame.block.
    std::vector<uint8_t> planeCopy(plane, plane + planeBytes);
    setBlockBytes(frame, out, planeCopy.data(), planeBytes);
    frame.runCoded = true;
}

void expandFrame(const SpriteFrame& frame, std::vector<uint16_t>& out) {
    const int w = frame.width, h = frame.height;
    // Pre-filling with the colour key means skipped pixels come out as key.
    out.assign(size_t(w) * size_t(h), frame.colourKey);
    if (!frame.runCoded) {
        if (!out.empty()) std::memcpy(out.data(), frame.pixels(), out.size() * 2);
        return;
    }
    for (int y = 0; y < h; ++y) {
        const uint16_t* p = frame.row(y);
        const int runs = *p++;
        int x = 0;
        for (int r = 0; r < runs; ++r) {
            const int skip = p[0], count = p[1];
            p += 2;
            x += skip;
            if (count) std::memcpy(out.data() + size_t(y) * size_t(w) + size_t(x), p, size_t(count) * 2);
            p += count;
            x += count;
        }
    }
}

bool validateRunCoded(const SpriteFrame& frame) {
    const int w = frame.width, h = frame.height;
    const size_t planeBytes = frame.hasPlane() ? size_t(w) * size_t(h) : 0;
    if (frame.blockSize < planeBytes) return false;
    const size_t words = (frame.blockSize - planeBytes) / 2;  // u16 units holding rows
    if (size_t(h) * 2 > words) return false;
    // Rows lie after the row table, in order, without overlapping: every u16 is
    // then either structure or a pixel of one row, so a pass over the pixels
    // (the 5-6-5 conversion) can never change a run count.
    size_t rowStart = size_t(h) * 2;
    for (int y = 0; y < h; ++y) {
        size_t pos = frame.rowOffset(y);
        // A row must start after the previous row ends, so rows cannot overlap or run backwards.
        if (pos < rowStart || pos >= words) return false;
        const uint16_t* b = frame.block.data();
        const size_t runs = b[pos++];
        size_t x = 0;
        for (size_t r = 0; r < runs; ++r) {
            if (pos + 2 > words) return false;
            const size_t skip = b[pos], count = b[pos + 1];
            pos += 2;
            if (pos + count > words) return false;
            x += skip + count;
            // The run lengths of a row can never exceed the width, which keeps expandFrame's
            // copies inside their row.
            if (x > size_t(w)) return false;
            pos += count;
        }
        rowStart = pos;
    }
    return true;
}

}  // namespace zembla
