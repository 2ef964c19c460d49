#include <gtest/gtest.h>

#include <vector>

#include "platform/XrgbTable.h"

namespace zembla {
namespace {

// Each 5-bit channel has its top bits repeated below it: 0 -> 0, 31 -> 255.
uint32_t expand(uint16_t p) {
    auto channel = [](unsigned c) { return c << 3 | c >> 2; };
    return 0xFF000000u | channel((p >> 10) & 31) << 16 | channel((p >> 5) & 31) << 8 | channel(p & 31);
}

TEST(XrgbTable, EveryPixelValueMatchesTheChannelFormula) {
    for (uint32_t p = 0; p < 0x10000; ++p) {
        ASSERT_EQ(XrgbTable::convert(static_cast<uint16_t>(p)), expand(static_cast<uint16_t>(p & 0x7FFF)))
            << p;
    }
}

TEST(XrgbTable, RowsHonourBothPitchesAndLeaveTheRestAlone) {
    // 5 x 2 pixels (an odd width exercises the tail) inside wider rows.
    std::vector<uint16_t> src(7 * 2);
    for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint16_t>(i * 2345);
    std::vector<uint32_t> dst(9 * 2, 0xDEADBEEF);
    XrgbTable::convertRows(src.data(), 7, dst.data(), 9, 5, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 9; ++x) {
            const uint32_t want = x < 5 ? expand(src[y * 7 + x] & 0x7FFF) : 0xDEADBEEF;
            EXPECT_EQ(dst[y * 9 + x], want) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace zembla
