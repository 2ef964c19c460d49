// libFuzzer target: draws frames built from the input onto a small page with
// positions, sizes, angles, flags and levels from the input, plus shapes and
// page blits. Run-coded frames are either coded from plain pixels or taken as
// raw blocks that pass validateRunCoded, as the sprite loader takes them: the
// blitters must stay inside the frame and the page for anything that passes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gfx/CMyPage.h"
#include "gfx/FrameCoding.h"

namespace {

using zembla::CPage;
using zembla::SpriteFrame;

class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t u8() { return at_ < size_ ? data_[at_++] : 0; }
    uint16_t u16() { return uint16_t(u8() | (u8() << 8)); }
    int i16() { return int16_t(u16()); }
    int range(int lo, int hi) { return lo + int(u16() % unsigned(hi - lo + 1)); }

  private:
    const uint8_t* data_;
    size_t size_, at_ = 0;
};

SpriteFrame makeFrame(Bytes& in) {
    const int w = in.range(1, 24), h = in.range(1, 24);
    const uint16_t key = in.u8() & 3;  // small values, so keys really occur
    const uint8_t form = in.u8();
    std::vector<uint8_t> plane;
    if (form & 1)
        for (int i = 0; i < w * h; ++i) plane.push_back(in.u8());
    if (form & 2) {
        // A raw run-coded block: row table and runs straight from the input.
        std::vector<uint16_t> words(size_t(in.range(2 * h, 2 * h + 4 * w * h)));
        for (auto& word : words) word = in.u8() < 200 ? uint16_t(in.u8() % (w + 2)) : in.u16();
        SpriteFrame f = zembla::makePlainFrame(1, 1, key, {0}, nullptr);
        f.width = int16_t(w);
        f.height = int16_t(h);
        f.block = words;
        f.blockSize = uint32_t(words.size() * 2);
        if (!plane.empty()) {
            f.block.resize(words.size() + (plane.size() + 1) / 2);
            std::memcpy(reinterpret_cast<uint8_t*>(f.block.data()) + f.blockSize, plane.data(), plane.size());
            f.planeOffset = f.blockSize;
            f.blockSize += uint32_t(plane.size());
        }
        f.runCoded = true;
        if (zembla::validateRunCoded(f)) return f;
    }
    std::vector<uint16_t> pixels;
    for (int i = 0; i < w * h; ++i) pixels.push_back(in.u8() < 96 ? key : uint16_t(in.u16() & 0x7FFF));
    SpriteFrame f = zembla::makePlainFrame(w, h, key, pixels, plane.empty() ? nullptr : &plane);
    f.offsetX = int16_t(in.range(-8, 8));
    f.offsetY = int16_t(in.range(-8, 8));
    if (form & 4) zembla::runCodeFrame(f);
    return f;
}

void drawOne(CPage& page, const SpriteFrame& frame, const CPage& other, Bytes& in) {
    const int x = in.i16() % 80, y = in.i16() % 80;
    const int flags = in.u16(), level = in.range(-4, 40);
    const uint16_t colour = in.u16();
    switch (in.u8() % 8) {
        case 0:
            page.drawFrame(x, y, frame, flags, level, colour);
            break;
        case 1:
            page.drawFrameSized(x, y, frame, in.i16() % 300, in.i16() % 300, flags, level, colour);
            break;
        case 2:
            page.drawFrameRotated(x, y, frame, in.i16() % 200, in.i16() % 200, float(in.i16()) / 7.0f, flags,
                                  level, colour);
            break;
        case 3:
            page.setClip(in.i16(), in.i16(), in.i16(), in.i16());
            page.enableClip(in.u8() & 1);
            break;
        case 4:
            page.line(in.i16(), in.i16(), in.i16(), in.i16(), colour);
            break;
        case 5:
            page.rect(x, y, in.i16() % 80, in.i16() % 80, colour, in.u8() & 1);
            break;
        case 6:
            page.blitPageKeyed(x, y, other, colour, level);
            break;
        case 7:
            page.blitPage(x % 8, y % 8, page, level);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    CPage page;
    if (!page.create(in.range(1, 48), in.range(1, 48), 16)) return 0;
    page.setMirrorAxis(in.i16() % 64);
    zembla::CMyPage other;
    other.create(in.range(1, 16), in.range(1, 16), 16);
    const SpriteFrame frame = makeFrame(in);
    for (int i = 0; i < 16 && !in.empty(); ++i) drawOne(page, frame, other, in);
    return 0;
}
