// A web window inside a dialog page of ours: the composed page shows the
// browser's picture exactly at the control's rectangle, with or without the
// border, and the dialog around it untouched.

#include <cstdio>
#include <filesystem>
#include <vector>

#include "gfx/PagePng.h"
#include "web/WebFixture.h"

namespace zembla::test {
namespace {

// The composed page as an RGB PNG.
bool savePng(const CPage& page, const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return writePagePng(page, path);
}

TEST_F(WebTest, WebWindowIsComposedAtItsRectangleInTheDialog) {
    constexpr uint16_t kRed = page_colour::kScreen;
    ASSERT_TRUE(web_->navigate(server().url("/screen")));
    // The page's red band covers the top 60 pixels of the browser.
    ASSERT_TRUE(pumpUntil([] { return webPixel(0, 0) == kRed && webPixel(kWeb.width() - 1, 30) == kRed; }));
    const CPage& page = host().page();
    const int left = kDialog.left + kWeb.left, top = kDialog.top + kWeb.top;
    // Around the control: the dialog's own colour, right up to its edge.
    EXPECT_EQ(page.pixel(left - 1, top + 10), kBlue);
    EXPECT_EQ(page.pixel(left + 10, top - 1), kBlue);
    EXPECT_EQ(page.pixel(left + kWeb.width(), top + 10), kBlue);
    EXPECT_EQ(page.pixel(left + 10, top + kWeb.height()), kBlue);
    // Inside: the page, corner to corner (the band, then the panel below it).
    EXPECT_EQ(page.pixel(left, top), kRed);
    EXPECT_EQ(page.pixel(left + kWeb.width() - 1, top + 59), kRed);
    EXPECT_NE(page.pixel(left + kWeb.width() - 1, top + kWeb.height() - 1), kBlue);
    EXPECT_NE(page.pixel(left + kWeb.width() - 1, top + kWeb.height() - 1), kRed);
    EXPECT_TRUE(savePng(page, ZEMBLA_WEB_SCREENSHOT));

    // With the border: a sunken frame at the edge, the page inset by two pixels.
    web_->setHideBorder(false);
    ASSERT_TRUE(pumpUntil([] { return webPixel(0, 10) == 0x4210; }));
    EXPECT_EQ(webPixel(1, 10), 0x0000);
    EXPECT_EQ(webPixel(2, 10), kRed);
}

TEST_F(WebTest, MovingAndHidingActOnOurControl) {
    using namespace page_colour;
    ASSERT_TRUE(loadAndWait("/corner"));
    ASSERT_TRUE(pumpUntil([] { return webPixel(kWeb.width() - 1, kWeb.height() - 1) == kCornerMark; }));
    web_->show(false);
    host().windows().invalidate(host().windows().desktop().rect());
    host().paintNow();
    EXPECT_EQ(webPixel(kWeb.width() / 2, kWeb.height() / 2), kBlue);
    web_->show(true);
    web_->move(Rect{10, 10, 210, 160});
    // The browser takes the new size: the page is laid out again in it, so
    // its corner square moves to the new bottom right corner.
    ASSERT_TRUE(pumpUntil([] {
        const CPage& page = host().page();
        const int right = kDialog.left + 10 + 199, bottom = kDialog.top + 10 + 149;
        return page.pixel(right, bottom) == kCornerMark && page.pixel(right - 8, bottom) == kCorner &&
               page.pixel(right + 1, bottom) == kBlue;
    }));
}

}  // namespace
}  // namespace zembla::test
