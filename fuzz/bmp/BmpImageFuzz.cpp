// libFuzzer target: BmpImage::decode on arbitrary bytes. A picture that
// decodes has the size its header gives and fits the bytes; one that does
// not leaves no page behind.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gfx/BmpImage.h"
#include "gfx/CPage.h"

namespace {
void require(bool condition) {
    if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zembla::CPage page;
    if (zembla::BmpImage::decode(data, size, page) != zembla::BmpError::None) {
        require(!page.hasPixels());
        return 0;
    }
    zembla::BmpInfoHeader info;
    require(size >= sizeof(zembla::BmpFileHeader) + sizeof info);
    std::memcpy(&info, data + sizeof(zembla::BmpFileHeader), sizeof info);
    require(page.width() == info.width);
    require(page.height() == (info.height < 0 ? -info.height : info.height));
    const uint64_t stride = (uint64_t(page.width()) * info.bitCount + 31) / 32 * 4;
    require(stride * uint64_t(page.height()) <= size);
    // Every pixel was written as 5-5-5: bit 15 stays clear.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) require((page.pixel(x, y) & 0x8000) == 0);
    return 0;
}
