// CPage management, primitives, page-onto-page blits and the JPEG capture.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <jpeglib.h>

#include "PageTestKit.h"
#include "gfx/CMyPage.h"

namespace zembla {
namespace {

using namespace test;

// kRed and kWhite are the colours the tests draw with. Pages made by create start at 0, so
// touched() counts any non-zero pixel.
constexpr uint16_t kRed = rgb(31, 0, 0), kWhite = rgb(31, 31, 31);

TEST(Page, CreateMakesABlackSixteenBitPageWithPaddedRows) {
    CPage page;
    EXPECT_FALSE(page.hasPixels());
    // A 3-pixel row is 6 bytes, padded to 8, so the pitch is 4 pixels. The default clip rectangle
    // is the whole page with inclusive right and bottom (2, 1).
    ASSERT_TRUE(page.create(3, 2, 16));
    EXPECT_EQ(page.width(), 3);
    EXPECT_EQ(page.height(), 2);
    EXPECT_EQ(page.bitCount(), 16);
    EXPECT_EQ(page.pitchBytes(), 8);  // 6 bytes rounded up to a multiple of 4
    EXPECT_EQ(page.pitchPixels(), 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(page.pixel(x, y), 0);
    EXPECT_FALSE(page.clipEnabled());
    const CPage::ClipRect clip = page.clipRect();
    EXPECT_EQ(clip.left, 0);
    EXPECT_EQ(clip.top, 0);
    EXPECT_EQ(clip.right, 2);
    EXPECT_EQ(clip.bottom, 1);
}

TEST(Page, UnsupportedBitCountsAndSizesFailAndLeaveThePageEmpty) {
    struct Case {
        int width, height, bits;
    } cases[] = {
        {8, 8, 12}, {8, 8, 4}, {8, 8, 8}, {8, 8, 24}, {0, 8, 16}, {8, -1, 16}, {CPage::kMaxSide + 1, 1, 16}};
    for (const Case& c : cases) {
        CPage page;
        // Each case starts from a valid page, so a failed create is seen to drop the pixels it
        // had.
        ASSERT_TRUE(page.create(4, 4, 16));
        EXPECT_FALSE(page.create(c.width, c.height, c.bits)) << c.bits;
        EXPECT_FALSE(page.hasPixels());
        EXPECT_EQ(page.width(), 0);
        page.fillRect(0, 0, 3, 3, kRed);  // a page without pixels does nothing
        page.hline(0, 0, 4, kRed);
    }
}

TEST(Page, AttachDrawsIntoForeignMemoryWithItsPitch) {
    // The pitch of 10 bytes is 5 pixels, one more than the page width, and the fifth word of each
    // row must survive drawing.
    std::vector<uint16_t> memory(5 * 3, 0x1234);  // 3 rows of 5 pixels, page 4 wide
    CPage page;
    ASSERT_TRUE(page.attach(4, 3, memory.data(), 10));
    EXPECT_TRUE(page.isAttached());
    EXPECT_EQ(page.pitchPixels(), 5);
    // The 10 x 10 fill is cut to the 4 x 3 page.
    page.fillRect(0, 0, 10, 10, kRed);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(memory[size_t(y * 5 + x)], kRed);
        EXPECT_EQ(memory[size_t(y * 5 + 4)], 0x1234) << "padding beyond the width stays";
    }
    std::vector<uint16_t> other(16);
    EXPECT_FALSE(page.attach(4, 4, other.data(), 8)) << "attached pages must be detached first";
    // The refused attach leaves the first memory in place.
    EXPECT_EQ(page.pixels(), memory.data());
    page.detach();
    EXPECT_FALSE(page.hasPixels());
    EXPECT_TRUE(page.attach(4, 4, other.data(), 8));
}

TEST(Page, AttachRefusesMemoryThatCannotHoldThePage) {
    std::vector<uint16_t> memory(64);
    CPage page;
    EXPECT_FALSE(page.attach(4, 4, nullptr, 8));
    EXPECT_FALSE(page.attach(4, 4, memory.data(), 6));  // pitch shorter than a row
    EXPECT_FALSE(page.attach(4, 4, memory.data(), 9));  // odd pitch
    EXPECT_FALSE(page.attach(4, 4, reinterpret_cast<uint8_t*>(memory.data()) + 1, 8));  // misaligned
    EXPECT_FALSE(page.hasPixels());
}

TEST(Page, SetClipTakesCornersInAnyOrderAndClampsThemToThePage) {
    CPage page;
    page.create(10, 8, 16);
    // The corners are sorted and then clamped: x from -3 and 12 becomes 0 to 9, and y from 2 and 5
    // stays 2 to 5.
    page.setClip(12, 5, -3, 2);
    const CPage::ClipRect c = page.clipRect();
    EXPECT_EQ(c.left, 0);
    EXPECT_EQ(c.top, 2);
    EXPECT_EQ(c.right, 9);
    EXPECT_EQ(c.bottom, 5);

    page.enableClip(true);
    // With the clip enabled, a fill over the whole page lands only in rows 2 to 5.
    page.fillRect(-100, -100, 100, 100, kRed);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(page.pixel(x, y), (y >= 2 && y <= 5) ? kRed : 0) << x << ',' << y;
}

TEST(Page, LinesFillOrInvertLeavingTheFirstPixel) {
    CPage page;
    makePage(page, 8, 6);
    const auto before = snapshot(page);
    page.hline(2, 1, 1, kRed, 1);
    page.vline(2, 1, 1, kRed, 1);
    EXPECT_EQ(snapshot(page), before) << "an inverting line of length 1 changes nothing";

    // The third argument is a length. hline(2, 1, 4) covers x 2 to 5, and inverting skips its
    // first pixel, so only 3 to 5 change; vline(7, 2, 3) likewise changes y 3 and 4.
    page.hline(2, 1, 4, kRed, 1);
    page.vline(7, 2, 3, kRed, 1);
    // Filled lines keep their first pixel. x -3 to 1 leaves 0 and 1 on the page, and y 5 to 13
    // leaves only 5.
    page.hline(-3, 4, 5, kRed, 0);  // cut at the left edge
    page.vline(0, 5, 9, kRed, 0);   // cut at the bottom
    page.hline(1, 9, 3, kRed, 0);   // below the page: nothing
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            uint16_t want = backgroundAt(x, y);
            if (y == 1 && x >= 3 && x <= 5) want = px::invert(want);
            if (x == 7 && y >= 3 && y <= 4) want = px::invert(want);
            if (y == 4 && x <= 1) want = kRed;
            if (x == 0 && y == 5) want = kRed;
            EXPECT_EQ(page.pixel(x, y), want) << x << ',' << y;
        }
    }
}

// The pixels a line touched, as "x,y" pairs in page order.
std::vector<std::pair<int, int>> touched(const CPage& page) {
    // Only non-zero pixels count, so this is meant for pages made with create, which start at 0.
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != 0) out.emplace_back(x, y);
    return out;
}

TEST(Page, BresenhamLinesIncludeBothEndsAndClip) {
    using P = std::vector<std::pair<int, int>>;
    CPage page;
    page.create(8, 8, 16);
    // The slope 2/4 steps y once every two columns, and both end points are drawn.
    page.line(0, 0, 4, 2, kRed);
    EXPECT_EQ(touched(page), (P{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}));

    page.create(8, 8, 16);
    page.line(4, 2, 0, 0, kRed);  // drawn backwards
    // Only the count is compared for the reversed line.
    EXPECT_EQ(touched(page).size(), 5u);

    page.create(8, 8, 16);
    page.line(1, 6, 1, 1, kRed);  // vertical, upwards
    EXPECT_EQ(touched(page), (P{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}));

    // Cut by the clip rectangle: the same pixels as uncut, inside it only.
    page.create(8, 8, 16);
    // The clip is columns 2 and 3 only.
    page.setClip(2, 0, 3, 7);
    page.enableClip(true);
    page.line(0, 0, 4, 2, kRed);
    EXPECT_EQ(touched(page), (P{{2, 1}, {3, 1}}));

    // Ends far outside the page: only the visible steps are walked.
    page.create(8, 8, 16);
    // An 8-wide page shows 8 pixels of row 3, whatever the ends.
    page.line(-2000000000, 3, 2000000000, 3, kRed);
    EXPECT_EQ(touched(page).size(), 8u);
}

TEST(Page, BlendedLinesAndRectanglesMixTheColourIn) {
    CPage page;
    makePage(page, 6, 4);
    // The whole of row 0 mixes white at level 10. The red rectangle's corners come in reverse,
    // giving x 1 to 4 and y 2 to 3.
    page.blendLine(0, 0, 5, 0, kWhite, 10);
    page.blendRect(4, 3, 1, 2, kRed, 20);
    page.blendRect(0, 3, 0, 3, kRed, 0);  // level 0 leaves the page alone
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            uint16_t want = backgroundAt(x, y);
            if (y == 0) want = mixByFormula(want, kWhite, 10);
            if (y >= 2 && x >= 1 && x <= 4) want = mixByFormula(want, kRed, 20);
            EXPECT_EQ(page.pixel(x, y), want) << x << ',' << y;
        }
}

TEST(Page, RectanglesOutlineFillAndInvertEachPixelOnce) {
    CPage page;
    makePage(page, 8, 6);
    // The reversed corners give an outline from (1, 1) to (5, 4). Each edge pixel must be inverted
    // exactly once, corners included, or a corner would invert back. fillRect with equal corners
    // fills the single pixel (3, 2).
    page.rect(5, 4, 1, 1, kRed, 1);  // inverted outline, corners given backwards
    page.fillRect(3, 2, 3, 2, kWhite);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool outline =
                (x >= 1 && x <= 5 && (y == 1 || y == 4)) || (y >= 1 && y <= 4 && (x == 1 || x == 5));
            uint16_t want = outline ? px::invert(backgroundAt(x, y)) : backgroundAt(x, y);
            if (x == 3 && y == 2) want = kWhite;
            EXPECT_EQ(page.pixel(x, y), want) << x << ',' << y;
        }
    page.create(8, 6, 16);
    // A 3 x 2 outline has no inside, so all 6 of its pixels are edge.
    page.rect(1, 1, 3, 2, kRed);
    EXPECT_EQ(touched(page).size(), 6u);
}

TEST(Page, HandlesAreSquareOutlinesCentredOnTheCorners) {
    CPage page;
    page.create(12, 10, 16);
    // Each corner gets a 3 x 3 outline with its centre left alone: 8 pixels each, 32 in all.
    page.handles(2, 2, 8, 6, kRed, false);
    for (const auto& [cx, cy] : std::vector<std::pair<int, int>>{{2, 2}, {8, 2}, {8, 6}, {2, 6}})
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                EXPECT_EQ(page.pixel(cx + dx, cy + dy), (dx || dy) ? kRed : 0) << cx + dx << ',' << cy + dy;
    EXPECT_EQ(touched(page).size(), 32u);
}

TEST(Page, RotatedRectangleTurnsAboutItsFirstCorner) {
    using P = std::vector<std::pair<int, int>>;
    CPage page;
    page.create(10, 10, 16);
    // With y pointing down, a 90 degree turn takes the offset (3, 0) from (5, 5) to (0, -3).
    page.rotatedRect(5, 5, 8, 5, 90.0f, kRed);  // a flat rectangle: (8, 5) turns to (5, 2)
    EXPECT_EQ(touched(page), (P{{5, 2}, {5, 3}, {5, 4}, {5, 5}}));
}

TEST(Page, BlitPageCopiesPlainlyOrTranslucently) {
    CPage source, page;
    makePage(source, 4, 3);
    makePage(page, 6, 5);
    // The red corner marks source (0, 0), which the plain blit at (3, 3) must copy unchanged.
    source.pixels()[0] = kRed;
    page.blitPage(3, 3, source, 31);  // cut at the right and bottom
    // At (-2, -1) only page x 0 to 1 and y 0 to 1 are covered, read from source columns 2 to 3 and
    // rows 1 to 2, mixed at level 12.
    page.blitPage(-2, -1, source, 12);
    page.blitPage(0, 0, source, 0);  // level 0: nothing
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            uint16_t want = backgroundAt(x, y);
            if (x <= 1 && y <= 1) want = mixByFormula(want, source.pixel(x + 2, y + 1), 12);
            if (x >= 3 && y >= 3) want = source.pixel(x - 3, y - 3);
            EXPECT_EQ(page.pixel(x, y), want) << x << ',' << y;
        }
}

TEST(Page, BlitPageKeyedSkipsTheKey) {
    CPage source, page;
    source.create(3, 1, 16);
    source.pixels()[0] = kRed;
    source.pixels()[1] = kWhite;
    source.pixels()[2] = kRed;
    makePage(page, 3, 2);
    // Keyed on red, the row keeps only the white middle. Keyed on white at level 20, only the two
    // red ends mix in.
    page.blitPageKeyed(0, 0, source, kRed);
    page.blitPageKeyed(0, 1, source, kWhite, 20);
    EXPECT_EQ(page.pixel(0, 0), backgroundAt(0, 0));
    EXPECT_EQ(page.pixel(1, 0), kWhite);
    EXPECT_EQ(page.pixel(2, 0), backgroundAt(2, 0));
    EXPECT_EQ(page.pixel(0, 1), mixByFormula(backgroundAt(0, 1), kRed, 20));
    EXPECT_EQ(page.pixel(1, 1), backgroundAt(1, 1));
}

TEST(Page, BlitOntoItselfMovesThePictureAsIfCopiedFirst) {
    for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 1}}) {
        CPage page;
        makePage(page, 6, 5);
        // The source and the destination are the same memory. The result must match a copy taken
        // before drawing, whichever way the shift runs.
        page.blitPage(dx, dy, page);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                const bool moved = x - dx >= 0 && x - dx < 6 && y - dy >= 0 && y - dy < 5;
                EXPECT_EQ(page.pixel(x, y), moved ? backgroundAt(x - dx, y - dy) : backgroundAt(x, y))
                    << dx << ',' << dy << " at " << x << ',' << y;
            }
    }
}

TEST(Page, MyPageDrawsItselfOntoAnotherPage) {
    CMyPage mine;
    makePage(mine, 2, 2);
    CPage page;
    page.create(4, 4, 16);
    // With no level, the copy is plain. At (3, 3) only the source's first pixel fits, mixed at
    // level 16 onto the black page.
    mine.blitTo(page, 1, 1);
    mine.blitTo(page, 3, 3, 16);
    EXPECT_EQ(page.pixel(1, 1), backgroundAt(0, 0));
    EXPECT_EQ(page.pixel(2, 2), backgroundAt(1, 1));
    EXPECT_EQ(page.pixel(3, 3), mixByFormula(0, backgroundAt(0, 0), 16));
    EXPECT_EQ(page.pixel(0, 0), 0);
}

// Decodes a JPEG file to 24-bit RGB.
bool readJpeg(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    // libjpeg decompression with its standard error manager. Colour output is forced to RGB after
    // the header is read.
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = int(info.output_width);
    height = int(info.output_height);
    rgb.resize(size_t(width) * size_t(height) * 3);
    while (info.output_scanline < info.output_height) {
        // Each scanline goes straight into its own row of the tightly packed RGB buffer.
        JSAMPROW row = rgb.data() + size_t(info.output_scanline) * size_t(width) * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return true;
}

TEST(Page, SaveJpegWritesThePageAsRgbTimesEight) {
    CPage page;
    page.create(32, 16, 16);
    // Fill corners are inclusive, so red covers columns 0 to 15 and the other colour columns 16 to
    // 31.
    page.fillRect(0, 0, 15, 15, rgb(31, 0, 0));
    page.fillRect(16, 0, 31, 15, rgb(4, 20, 12));
    const std::string path = testing::TempDir() + "page_capture.jpg";
    ASSERT_TRUE(page.saveJpeg(path, 95));
    int w = 0, h = 0;
    std::vector<uint8_t> rgb24;
    ASSERT_TRUE(readJpeg(path, w, h, rgb24));
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 16);
    const auto near = [&](int x, int y, int r, int g, int b) {
        const uint8_t* p = &rgb24[(size_t(y) * 32 + size_t(x)) * 3];
        EXPECT_NEAR(p[0], r, 8) << x << ',' << y;
        EXPECT_NEAR(p[1], g, 8) << x << ',' << y;
        EXPECT_NEAR(p[2], b, 8) << x << ',' << y;
    };
    // Each 5-bit channel comes out times eight: 31 gives 248, and 4, 20 and 12 give 32, 160 and
    // 96. The tolerance of 8 allows for JPEG loss. The sample points are kept away from the colour
    // border.
    near(6, 8, 248, 0, 0);
    near(24, 8, 32, 160, 96);
    std::remove(path.c_str());

    // Writing fails into a folder that does not exist, and a page without pixels cannot be saved.
    EXPECT_FALSE(page.saveJpeg(testing::TempDir() + "no/such/folder/x.jpg", 80));
    CPage empty;
    EXPECT_FALSE(empty.saveJpeg(path, 80));
}

}  // namespace
}  // namespace zembla
