// The avatar module through the client's loader: what the start learns from
// it, and what it draws (a character, the plate, scaled, clipped, never
// outside the page) from art written by the test.
#include "app/AvatarLibrary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "ModuleFolder.h"
#include "gfx/CPage.h"

namespace zembla {
namespace {

const std::string kBuiltDir = ZEMBLA_MODULE_DIR;
constexpr uint16_t kPaper = 0x1234;

// 5-5-5 of the test art: character i is filled with a colour of its own; the
// plate is one colour; the top left pixel of each is magenta (transparent).
uint16_t characterColour(int i) {
    return uint16_t((i % 32) << 10 | (31 - i % 32) << 5 | (i / 32 + 4));
}
constexpr uint16_t kPlateColour = 0x03E0;

void writeBitmap(const std::string& path, int w, int h, uint16_t (*colourOfRow)(int), size_t cut = 0) {
    const size_t rowBytes = (size_t(w) * 3 + 3) & ~size_t(3);
    std::vector<uint8_t> bytes(54 + rowBytes * size_t(h), 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k) bytes[at + size_t(k)] = uint8_t(v >> (8 * k));
    };
    bytes[0] = 'B', bytes[1] = 'M';
    put32(2, uint32_t(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    bytes[26] = 1, bytes[28] = 24;
    for (int row = 0; row < h; ++row) {
        uint8_t* p = bytes.data() + 54 + rowBytes * size_t(h - 1 - row);  // bottom-up
        const uint16_t c = colourOfRow(row);
        for (int x = 0; x < w; ++x, p += 3) {
            const bool key = x == 0 && row % (h == 17 ? 17 : 125) == 0;
            p[0] = key ? 0xFF : uint8_t((c & 31) << 3);
            p[1] = key ? 0x00 : uint8_t(((c >> 5) & 31) << 3);
            p[2] = key ? 0xFF : uint8_t(((c >> 10) & 31) << 3);
        }
    }
    bytes.resize(bytes.size() - cut);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class AvatarLibraryTest : public ::testing::Test {
  protected:
    std::string art() const { return common.common() + "/game"; }
    void writeArt(size_t cutCharacters = 0) {
        std::filesystem::create_directories(art() + "/avatar");
        writeBitmap(
            art() + "/avatar/Characters.bmp", 75, 125 * 73,
            [](int row) { return characterColour(row / 125); }, cutCharacters);
        writeBitmap(art() + "/avatar/NamePlate.bmp", 106, 17, [](int) { return kPlateColour; });
    }
    void SetUp() override {
        common.link(kBuiltDir + "/" + AvatarLibrary::kModuleFile);
        ASSERT_TRUE(page.create(200, 150));
        page.fillRect(0, 0, 199, 149, kPaper);
    }
    // How many pixels of the page hold colour.
    int count(uint16_t colour) const {
        int n = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) n += page.pixel(x, y) == colour;
        return n;
    }
    Rect all() const { return Rect::ofSize(0, 0, page.width(), page.height()); }

    test::ModuleFolder common;
    AvatarLibrary avatar;
    CPage page;
};

TEST_F(AvatarLibraryTest, WhatTheStartLearnsAndThatNothingIsDrawnUnlessReady) {
    writeArt();
    EXPECT_EQ(avatar.load("", art()), AvatarLibrary::Start::NoCommonFolder);
    EXPECT_EQ(avatar.load(common.common(), art()), AvatarLibrary::Start::NoModule);  // no module there
    EXPECT_EQ(avatar.load(common.module(), common.common() + "/nowhere"), AvatarLibrary::Start::NoArt);
    EXPECT_FALSE(avatar.draw(page, all(), AvatarLibrary::kMyCharacter, 3, Rect::ofSize(10, 10, 75, 125)));
    EXPECT_EQ(count(kPaper), 200 * 150);
    EXPECT_EQ(avatar.load(common.module(), art()), AvatarLibrary::Start::Ready);
    EXPECT_TRUE(avatar.ready());
}

TEST_F(AvatarLibraryTest, DamagedArtIsRefusedWhole) {
    writeArt(1);  // the strip one byte short
    EXPECT_EQ(avatar.load(common.module(), art()), AvatarLibrary::Start::NoArt);
    writeArt();
    std::ofstream(art() + "/avatar/NamePlate.bmp", std::ios::binary) << "BM not a bitmap";
    EXPECT_EQ(avatar.load(common.module(), art()), AvatarLibrary::Start::NoArt);
    EXPECT_FALSE(avatar.draw(page, all(), AvatarLibrary::kNamePlate, 0, Rect::ofSize(0, 0, 106, 17)));
}

TEST_F(AvatarLibraryTest, DrawsTheCharacterAskedForIntoItsRectangleOnly) {
    writeArt();
    ASSERT_EQ(avatar.load(common.module(), art()), AvatarLibrary::Start::Ready);
    for (int character : {0, 41, 72}) {
        SCOPED_TRACE(character);
        page.fillRect(0, 0, 199, 149, kPaper);
        ASSERT_TRUE(
            avatar.draw(page, all(), AvatarLibrary::kMyCharacter, character, Rect::ofSize(20, 10, 75, 125)));
        EXPECT_EQ(count(characterColour(character)), 75 * 125 - 1);  // all but the transparent pixel
        EXPECT_EQ(page.pixel(20, 10), kPaper);
        EXPECT_EQ(page.pixel(21, 10), characterColour(character));
        EXPECT_EQ(page.pixel(94, 134), characterColour(character));
        EXPECT_EQ(page.pixel(95, 134), kPaper);
        EXPECT_EQ(page.pixel(94, 135), kPaper);
    }
    // Indices outside 0..72 and unknown kinds draw nothing.
    page.fillRect(0, 0, 199, 149, kPaper);
    for (auto [kind, character] : {std::pair{0, 73}, {0, -1}, {1, 1000000}, {2, 3}, {-5, 3}})
        EXPECT_FALSE(avatar.draw(page, all(), kind, character, Rect::ofSize(20, 10, 75, 125)));
    EXPECT_EQ(count(kPaper), 200 * 150);

    ASSERT_TRUE(avatar.draw(page, all(), AvatarLibrary::kNamePlate, 99, Rect::ofSize(5, 5, 106, 17)));
    EXPECT_EQ(count(kPlateColour), 106 * 17 - 1);
}

TEST_F(AvatarLibraryTest, ScaledDrawingStaysInsideTheClipAndThePage) {
    writeArt();
    ASSERT_EQ(avatar.load(common.module(), art()), AvatarLibrary::Start::Ready);
    // The user list's small figure: 57 x 65 at an offset of (-10, -5) from the page's corner.
    ASSERT_TRUE(avatar.draw(page, all(), AvatarLibrary::kOtherCharacter, 7, Rect::ofSize(-10, -5, 57, 65)));
    EXPECT_EQ(count(characterColour(7)), 47 * 60);
    // A clip cuts the drawing; a rectangle far off the page or a huge one draws nothing outside.
    page.fillRect(0, 0, 199, 149, kPaper);
    avatar.draw(page, Rect::ofSize(30, 30, 10, 10), AvatarLibrary::kMyCharacter, 8,
                Rect::ofSize(0, 0, 75, 125));
    EXPECT_EQ(count(characterColour(8)), 100);
    avatar.draw(page, Rect{-50, -50, 5000, 5000}, AvatarLibrary::kMyCharacter, 9,
                Rect{-2000000000, -2000000000, 2000000000, 2000000000});
    EXPECT_EQ(count(kPaper) + count(characterColour(9)) + count(characterColour(8)), 200 * 150);
}

}  // namespace
}  // namespace zembla
