// Fonts: the face names, measuring, drawing with clipping, the glyph cache,
// and the UTF-8 reader underneath.
#include <gtest/gtest.h>

#include <string>

#include "gfx/CPage.h"
#include "platform/Font.h"

namespace zembla {
namespace {

// The background is a colour other than kInk, so any pixel that differs from it after a draw was
// written by the font.
constexpr uint16_t kBack = 0x1234 & 0x7FFF;
constexpr uint16_t kInk = 0x7C00;  // red

// Each test starts with a proportional and a fixed-pitch face at size 12 and a 64 by 32 page
// wholly filled with kBack, so changed() can find what a draw touched.
class FontTest : public ::testing::Test {
  protected:
    std::unique_ptr<Font> gulim = Font::open("굴림", 12);
    std::unique_ptr<Font> gulimChe = Font::open("굴림체", 12);
    CPage page;
    void SetUp() override {
        ASSERT_TRUE(gulim && gulimChe) << "the Nanum fonts must be installed";
        ASSERT_TRUE(page.create(64, 32));
        page.fillRect(0, 0, 63, 31, kBack);
    }
    // The bounding box of pixels that are no longer the background; empty when none.
    struct Box {
        // Left and top start huge and right and bottom at -1, so the first changed pixel replaces
        // all four, and empty() stays true until one is found.
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
        bool empty() const { return right < 0; }
    };
    // Visits every pixel; if only (5,7) and (9,2) changed, the box is left 5, top 2, right 9,
    // bottom 7.
    Box changed() const {
        Box b;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (page.pixel(x, y) == kBack) continue;
                b.left = std::min(b.left, x), b.top = std::min(b.top, y);
                b.right = std::max(b.right, x), b.bottom = std::max(b.bottom, y);
            }
        }
        return b;
    }
};

TEST_F(FontTest, FaceNamesMapToTheNanumFiles) {
    EXPECT_NE(Font::findFile("굴림", false).find("/NanumGothic.ttf"), std::string::npos);
    EXPECT_NE(Font::findFile("굴림체", false).find("/NanumGothicCoding.ttf"), std::string::npos);
    EXPECT_NE(Font::findFile("굴림", true).find("/NanumGothicBold.ttf"), std::string::npos);
    EXPECT_NE(Font::findFile("Tahoma", false).find("/NanumGothic.ttf"), std::string::npos);
    // A size of zero and a missing file each make opening fail with a null pointer.
    EXPECT_EQ(Font::open("굴림", 0), nullptr);
    EXPECT_EQ(Font::openFile("/nonexistent.ttf", 12), nullptr);
}

TEST_F(FontTest, TheFixedPitchFaceGivesHangulTwiceTheLatinWidth) {
    const int latin = gulimChe->measure("a");
    ASSERT_GT(latin, 0);
    // In the fixed-pitch face narrow and wide letters advance alike, and each Hangul syllable
    // takes two Latin cells: with 'a' at 6 pixels, "가나" measures 24.
    EXPECT_EQ(gulimChe->measure("iiii"), 4 * latin);
    EXPECT_EQ(gulimChe->measure("WWWW"), 4 * latin);
    EXPECT_EQ(gulimChe->measure("가나"), 4 * latin);
    EXPECT_LT(gulim->measure("iiii"), gulim->measure("WWWW"));  // the proportional face
    EXPECT_EQ(gulim->measure(""), 0);
}

TEST_F(FontTest, DrawsInTheColourInsideItsBoxAndReturnsTheWidth) {
    const int width = gulim->draw(page, 2, 3, "가A", kInk);
    EXPECT_EQ(width, gulim->measure("가A"));
    Box b = changed();
    ASSERT_FALSE(b.empty());
    // The ink must stay within the returned advance from the origin (2,3) and within one line
    // height below it.
    EXPECT_GE(b.left, 2);
    EXPECT_LE(b.right, 2 + width);
    EXPECT_GE(b.top, 3);
    EXPECT_LT(b.bottom, 3 + gulim->lineHeight());
    // Only one pixel needs to be exactly kInk, so the box may also hold pixels that are neither
    // background nor ink.
    bool solid = false;
    for (int y = b.top; y <= b.bottom; ++y) {
        for (int x = b.left; x <= b.right; ++x) solid = solid || page.pixel(x, y) == kInk;
    }
    EXPECT_TRUE(solid);
}

TEST_F(FontTest, DrawingStaysInsideTheClipAndThePage) {
    // The clip's corners are inclusive here, so columns 10 to 19 may change and the text starting
    // at column 0 must be cut to them.
    page.setClip(10, 0, 19, 31);
    page.enableClip(true);
    gulim->draw(page, 0, 0, "가나다라마바사", kInk);
    Box b = changed();
    ASSERT_FALSE(b.empty());
    EXPECT_GE(b.left, 10);
    EXPECT_LE(b.right, 19);
    page.enableClip(false);
    page.fillRect(0, 0, 63, 31, kBack);
    // Both draws run past the page, one from a negative origin and one from near the bottom-right
    // corner; they must be cut at its edges and still change some pixels.
    gulim->draw(page, -5, -5, "가나다라마바사아자차카타", kInk);  // over the edges
    gulim->draw(page, 60, 28, "가나다", kInk);
    EXPECT_FALSE(changed().empty());
}

TEST_F(FontTest, EachGlyphIsRasterisedOnce) {
    gulim->draw(page, 0, 0, "가가나", kInk);
    const uint64_t first = gulim->glyphsRasterised();
    // "가가나" holds two distinct characters, so the repeated one comes from the cache and the count
    // is 2.
    EXPECT_EQ(first, 2u);
    gulim->draw(page, 0, 10, "나가", kInk);
    gulim->measure("가나");
    EXPECT_EQ(gulim->glyphsRasterised(), first);
    // Characters the font lacks all share one box.
    gulim->measure("\xF3\xA0\x80\x81");
    // withMissing includes whatever that first lacked character cost; the two further lacked
    // characters below must add nothing.
    const uint64_t withMissing = gulim->glyphsRasterised();
    gulim->measure("\xF3\xA0\x80\x82\xF3\xA0\x80\x83");
    EXPECT_EQ(gulim->glyphsRasterised(), withMissing);
}

TEST_F(FontTest, MalformedUtf8DrawsReplacementsWithoutReadingPastTheEnd) {
    // Each string is cut short or holds bytes that cannot start or continue a valid sequence; the
    // last has a stray byte between two letters.
    const std::string bad[] = {"\xEA\xB0", "\xC0\xAF", "\xED\xA0\x80", "\xF8\x88\x80\x80\x80",
                               "a\xFF"
                               "b"};
    for (const std::string& s : bad) {
        gulim->draw(page, 0, 0, s, kInk);
        EXPECT_GT(gulim->measure(s), 0);
    }
}

TEST(Utf8, CodePointsAndMalformedBytes) {
    struct Case {
        std::string text;
        std::vector<char32_t> points;
    } cases[] = {
        {"A", {U'A'}},
        {"\xEA\xB0\x80", {0xAC00}},  // 가
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xEA\xB0", {0xFFFD, 0xFFFD}},                          // cut short
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},                          // overlong '/'
        {"\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}},              // overlong, three bytes
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},              // a surrogate
        {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // past U+10FFFF
        {"\xEA"
         "A",
         {0xFFFD, U'A'}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got;
        // nextCodePoint advances pos past what it read, and each call must move it at least one
        // byte or this loop would not end. In the last case the bad lead byte yields one
        // replacement and 'A' is still read, so the letter is not swallowed.
        for (size_t pos = 0; pos < c.text.size();) got.push_back(nextCodePoint(c.text, pos));
        EXPECT_EQ(got, c.points) << testing::PrintToString(c.text);
    }
}

}  // namespace
}  // namespace zembla
