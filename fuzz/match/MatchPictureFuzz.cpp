// libFuzzer target: a match picture file as a server could serve it — any
// size, any hit records (outside the picture too), any areas and sides in the
// start's picture entry, any origin — loaded, placed and composed on both
// sides into a page. Nothing may be drawn outside the bounds given: every
// pixel there must keep the colour the page was filled with.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gfx/CPage.h"
#include "match/MatchPicture.h"
#include "model/core/SeededRandom.h"
#include "model/match/ShownPicture.h"
#include "protocol/GameRecords.h"
#include "spritewriter/SpriteWriter.h"

namespace {

using namespace zembla;

void require(bool condition) {
    if (!condition) __builtin_trap();
}

// Reads the fuzzer's bytes as numbers; zeros once they run out.
class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t u8() { return at_ < size_ ? data_[at_++] : 0; }
    int16_t i16() { return int16_t(u8() | u8() << 8); }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

constexpr uint16_t kGround = 0x5A5A;
// A page smaller than the screen keeps a run short; the placement puts the
// pictures at play-area coordinates, so larger ones hang off its edges too.
constexpr int kPageW = 512, kPageH = 384;

std::vector<uint8_t> pictureFile(Bytes& in, int w, int h) {
    SpriteWriter wr;
    FrameOptions withRecords;
    const int records = in.u8() % 13;
    for (int i = 0; i < records; ++i)
        withRecords.rectsA.push_back({int16_t(i), in.i16(), in.i16(), in.i16(), in.i16(), 0});
    for (int image = 0; image < 2; ++image) {
        std::vector<uint16_t> px(size_t(w) * size_t(h), uint16_t(image ? 0x7C00 : 0x03E0));
        wr.addFrame(w, h, px, image == 0 ? withRecords : FrameOptions{});
    }
    return wr.write();
}

// Row by row against a row of ground: the whole row outside the box, the
// parts left and right of it inside.
void requireGroundOutside(const CPage& page, const PixelBox& box) {
    static const std::vector<uint16_t> ground(kPageW, kGround);
    const auto same = [&](const uint16_t* at, int count) {
        require(count <= 0 || std::memcmp(at, ground.data(), size_t(count) * 2) == 0);
    };
    for (int y = 0; y < kPageH; ++y) {
        const uint16_t* row = page.pixels() + size_t(y) * size_t(page.pitchPixels());
        if (y < box.top || y > box.bottom || box.empty()) {
            same(row, kPageW);
            continue;
        }
        const int left = std::clamp(box.left, 0, kPageW), right = std::clamp(box.right + 1, 0, kPageW);
        same(row, left);
        same(row + right, kPageW - right);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    const int w = 1 + in.u8() * 3 / 2, h = 1 + in.u8();  // up to 383 x 256
    const std::vector<uint8_t> file = pictureFile(in, w, h);
    MatchPicture picture;
    if (!picture.loadMemory(file.data(), file.size())) return 0;

    PictureEntry entry;
    entry.orientation = in.u8() & 1;
    for (int k = 0; k < kDifferences; ++k) {
        entry.side[k] = in.u8();
        entry.area[k] = in.u8();
    }
    SeededRandom random(in.u8());
    ShownPicture shown;
    shown.load(0, entry, picture.geometry(), random);

    CPage page;
    require(page.create(kPageW, kPageH));
    page.fillRect(0, 0, kPageW - 1, kPageH - 1, kGround);
    // The play area's corner on the page, and a box of the fuzzer's choosing
    // that may hang off the page.
    const PixelBox playArea{kPlayLeft, kPlayTop, kPageW - 20, kPageH - 20};
    const PixelBox chosen = PixelBox::ofSize(in.i16() % 600, in.i16() % 450, in.u8() * 3, in.u8() * 2);
    const PicturePoint moved{in.i16() % 600, in.i16() % 450};
    for (const PixelBox& box : {playArea, chosen}) {
        page.fillRect(0, 0, kPageW - 1, kPageH - 1, kGround);
        picture.composeSide(page, shown.placement.left, shown, true, box);
        picture.composeSide(page, shown.placement.right, shown, false, box);
        picture.composeSide(page, moved, shown, true, box);
        requireGroundOutside(page, box);
    }
    return 0;
}
