// JPEG-coded frames: decoding, the size checks, the declared stream size, the
// in-memory run-coding and the two conversions to 5-5-5.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gfx/FrameCoding.h"
#include "gfx/JpegFrame.h"
#include "gfx/PixelFormat.h"
#include "gfx/SpriteTestSupport.h"
#include "spritewriter/SpriteWriter.h"

namespace zembla {
namespace {

using test::gradientRgb;
using test::RecordingSprite;

bool loadBytes(RecordingSprite& sprite, const std::vector<uint8_t>& bytes) {
    return sprite.loadMemory(bytes.data(), bytes.size(), 555, "jpeg.spr");
}

int channel(uint16_t p, int c) {
    return (p >> (10 - 5 * c)) & 31;
}

TEST(SpriteJpeg, DecodesCloseToTheSourceAndKeepsTheNextRecordInPlace) {
    const int w = 40, h = 24;
    const std::vector<uint8_t> rgb = gradientRgb(w, h);
    SpriteWriter writer;
    // The first stream is followed by 300 bytes its size declares: the next
    // record is read from the declared end, not from where the decoder stopped.
    writer.addJpegFrame(w, h, rgb, {.offsetX = 7, .jpegQuality = 95, .jpegPadding = 300});
    writer.addFrame(2, 1, {0x1234, 0x0042});
    RecordingSprite sprite;
    ASSERT_TRUE(loadBytes(sprite, writer.write()));
    ASSERT_EQ(sprite.frameCount(), 2);
    const SpriteFrame& f = *sprite.frame(0);
    EXPECT_EQ(f.compression, 1);
    EXPECT_EQ(f.offsetX, 7);
    EXPECT_FALSE(f.runCoded);
    EXPECT_FALSE(f.hasPlane());
    EXPECT_EQ(f.blockSize, uint32_t(w * h * 2));
    int worst = 0, total = 0;
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 3; ++c) {
            const int error = std::abs(channel(f.pixels()[i], c) - rgb[size_t(i) * 3 + size_t(c)] / 8);
            worst = std::max(worst, error);
            total += error;
        }
    EXPECT_LE(worst, 4);  // lossy at the sharp edges of the pattern, close elsewhere
    EXPECT_LT(double(total) / (w * h * 3), 0.75);
    EXPECT_EQ(sprite.frame(1)->pixels()[0], 0x1234);
    EXPECT_EQ(sprite.frame(1)->pixels()[1], 0x0042);
}

TEST(SpriteJpeg, RunCodesInMemoryWhenTheRecordAsks) {
    const int w = 32, h = 16;
    std::vector<uint8_t> rgb(size_t(w) * h * 3, 0);  // black except a white box
    for (int y = 4; y < 12; ++y)
        for (int x = 8; x < 24; ++x) std::fill_n(&rgb[(size_t(y) * w + size_t(x)) * 3], 3, uint8_t(255));
    SpriteWriter writer;
    writer.addJpegFrame(w, h, rgb, {.colourKey = 0, .runCoded = true, .jpegQuality = 100});
    writer.addJpegFrame(w, h, rgb, {.colourKey = 0, .jpegQuality = 100});
    RecordingSprite sprite;
    ASSERT_TRUE(loadBytes(sprite, writer.write()));
    const SpriteFrame& coded = *sprite.frame(0);
    EXPECT_TRUE(coded.runCoded);
    EXPECT_TRUE(validateRunCoded(coded));
    EXPECT_EQ(coded.row(0)[0], 1);  // the black top row: one run of (width, 0)
    EXPECT_EQ(coded.row(0)[1], w);
    EXPECT_EQ(coded.row(0)[2], 0);
    std::vector<uint16_t> a, b;
    expandFrame(coded, a);
    expandFrame(*sprite.frame(1), b);
    EXPECT_EQ(a, b);
}

TEST(SpriteJpeg, SizeMismatchAndBrokenStreamsFailWithTheirTexts) {
    SpriteWriter writer;
    writer.addJpegFrame(16, 8, gradientRgb(16, 8));
    SpriteLayout layout;
    const std::vector<uint8_t> good = writer.write(&layout);
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
        const char* text;
    } cases[] = {
        {"record wider than the stream", layout.frameRecord[0] + 8, 17,
         "JPEG 포맷의 이미지 사이즈가 일치하지 않음"},
        {"record shorter than the stream", layout.frameRecord[0] + 10, 7,
         "JPEG 포맷의 이미지 사이즈가 일치하지 않음"},
        {"no start-of-image marker", layout.frameData[0] + 1, 0x00, "JPEG 포맷 읽기 실패"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        bytes[c.offset] = c.value;
        RecordingSprite sprite;
        EXPECT_FALSE(loadBytes(sprite, bytes)) << c.what;
        EXPECT_EQ(sprite.errors, std::vector<std::string>{c.text}) << c.what;
        EXPECT_EQ(sprite.frameCount(), 0);
    }
    // A JPEG record marked 5558 has no plane to give: the frame loads without one.
    std::vector<uint8_t> marked = good;
    SpriteWriter::poke<uint16_t>(marked, layout.frameRecord[0] + 24, 5558);
    RecordingSprite sprite;
    ASSERT_TRUE(loadBytes(sprite, marked));
    EXPECT_FALSE(sprite.frame(0)->hasPlane());
    EXPECT_EQ(sprite.frame(0)->frameFormat, 555);
    // A record claiming far more pixels than its bytes could hold is refused
    // before anything is decoded or allocated.
    std::vector<uint16_t> none;
    EXPECT_EQ(decodeJpegFrame(good.data() + layout.frameData[0], 200, 30000, 30000, false, none),
              JpegResult::Unreadable);
    EXPECT_TRUE(none.empty());
}

TEST(SpriteJpeg, KeyOfA565FileIsBroughtTo555WithTheDecodedPixels) {
    std::vector<uint8_t> rgb(8 * 8 * 3, 0);
    for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 255;  // pure red
    SpriteWriter writer;
    writer.setPixelFormat(565).addJpegFrame(8, 8, rgb,
                                            {.colourKey = 0xF800, .runCoded = true, .jpegQuality = 100});
    RecordingSprite sprite;
    ASSERT_TRUE(loadBytes(sprite, writer.write()));
    const SpriteFrame& f = *sprite.frame(0);
    EXPECT_EQ(f.colourKey, 0x7C00);
    std::vector<uint16_t> pixels;
    expandFrame(f, pixels);
    for (uint16_t p : pixels) {
        EXPECT_GE(channel(p, 0), 30);  // red stays red: decoded 5-5-5 is not converted again
        EXPECT_LE(channel(p, 1), 1);
    }
}

// Truncation loses the low three bits; the diffusion hands them on, so a flat
// area between two 5-bit steps averages out near its true value.
TEST(SpriteJpeg, DitherSpreadsTheLostBitsAndIsReproducible) {
    const int w = 32, h = 32;
    const uint8_t value = 12;  // 1.5 five-bit steps
    std::vector<uint8_t> flat(size_t(w) * h * 3, value);
    std::vector<uint16_t> truncated(size_t(w) * h), dithered(size_t(w) * h), again(size_t(w) * h);
    std::vector<uint8_t> copy = flat;
    convertRgbTo555(copy.data(), w, h, false, truncated.data());
    copy = flat;
    convertRgbTo555(copy.data(), w, h, true, dithered.data());
    copy = flat;
    convertRgbTo555(copy.data(), w, h, true, again.data());
    EXPECT_EQ(dithered, again);
    double sum = 0;
    for (size_t i = 0; i < dithered.size(); ++i) {
        ASSERT_EQ(truncated[i], rgbTo555(value, value, value));
        for (int c = 0; c < 3; ++c) {
            ASSERT_GE(channel(dithered[i], c), channel(truncated[i], c));  // errors are only ever added
            sum += channel(dithered[i], c);
        }
    }
    const double mean = sum / double(dithered.size() * 3);
    EXPECT_GT(mean, 1.3);  // truncation: 1.0; the true value: 1.5
    EXPECT_LT(mean, 1.7);
    // Values near 255 saturate rather than wrap.
    std::vector<uint8_t> bright(size_t(w) * h * 3, 254);
    convertRgbTo555(bright.data(), w, h, true, dithered.data());
    for (uint16_t p : dithered) ASSERT_EQ(p, 0x7FFF);
}

TEST(SpriteJpeg, DitherFlagChangesSomePixelsThroughTheLoader) {
    const std::vector<uint8_t> rgb = gradientRgb(48, 32);
    SpriteWriter writer;
    writer.addJpegFrame(48, 32, rgb, {.jpegDither = false});
    writer.addJpegFrame(48, 32, rgb, {.jpegDither = true});
    const std::vector<uint8_t> bytes = writer.write();
    RecordingSprite first, second;
    ASSERT_TRUE(loadBytes(first, bytes));
    ASSERT_TRUE(loadBytes(second, bytes));
    const SpriteFrame& plain = *first.frame(0);
    const SpriteFrame& dithered = *first.frame(1);
    int changed = 0;
    for (int i = 0; i < 48 * 32; ++i) changed += plain.pixels()[i] != dithered.pixels()[i];
    EXPECT_GT(changed, 48 * 32 / 10);
    EXPECT_EQ(dithered.block, second.frame(1)->block);  // the same file always loads the same
}

}  // namespace
}  // namespace zembla
