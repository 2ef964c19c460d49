// Where the page goes in a window or on a full screen, and how the window's
// pixels come back to the page's: the edges of the page map to its first and
// last pixels, a pixel beside it stays outside.
#include <gtest/gtest.h>

#include "platform/PresentLayout.h"

namespace zembla {
namespace {

TEST(PresentLayout, AWindowShowsTheLargestWholeZoomCentred) {
    const struct {
        int w, h;
        Rect target;
    } cases[] = {
        {1024, 768, Rect::ofSize(0, 0, 1024, 768)},
        {1600, 1000, Rect::ofSize(288, 116, 1024, 768)},  // a full-screen request nobody granted keeps this
        {2048, 1536, Rect::ofSize(0, 0, 2048, 1536)},
        {2100, 1600, Rect::ofSize(26, 32, 2048, 1536)},
        {800, 600, Rect::ofSize(-112, -84, 1024, 768)},  // never below a zoom of one
    };
    for (const auto& c : cases) {
        const PresentLayout l = PresentLayout::forOutput(c.w, c.h, false);
        EXPECT_EQ(l.target, c.target) << c.w << "x" << c.h;
        EXPECT_FALSE(l.smooth);
    }
}

TEST(PresentLayout, FullScreenFitsThePageKeepingItsAspect) {
    const struct {
        int w, h;
        Rect target;
        bool smooth;
    } cases[] = {
        {1024, 768, Rect::ofSize(0, 0, 1024, 768), false},
        {2048, 1536, Rect::ofSize(0, 0, 2048, 1536), false},
        {2160, 1600, Rect::ofSize(56, 32, 2048, 1536), false},  // a whole zoom within a tenth of the fit
        {1920, 1080, Rect::ofSize(240, 0, 1440, 1080), true},   // bars left and right
        {1280, 1024, Rect::ofSize(0, 32, 1280, 960), true},     // bars above and below
        {800, 600, Rect::ofSize(0, 0, 800, 600), true},         // smaller than the page
    };
    for (const auto& c : cases) {
        const PresentLayout l = PresentLayout::forOutput(c.w, c.h, true);
        EXPECT_EQ(l.target, c.target) << c.w << "x" << c.h;
        EXPECT_EQ(l.smooth, c.smooth) << c.w << "x" << c.h;
    }
}

TEST(PresentLayout, WindowPixelsMapToThePageThroughTheSameTransform) {
    const PresentLayout scaled = PresentLayout::forOutput(1920, 1080, true);  // 1440 x 1080 at 240, 0
    EXPECT_EQ(scaled.toPage(240, 0), (Point{0, 0}));
    EXPECT_EQ(scaled.toPage(1679, 1079), (Point{1023, 767}));
    EXPECT_EQ(scaled.toPage(239, 540).x, -1);  // the bar left of the page
    EXPECT_EQ(scaled.toPage(1680, 540).x, 1024);
    EXPECT_EQ(scaled.toPage(960, 540), (Point{512, 384}));
    EXPECT_EQ(scaled.toWindow(Rect::ofSize(512, 384, 100, 20)), (Rect{960, 540, 1100, 568}));
    EXPECT_EQ(scaled.zoom(), 0);

    const PresentLayout twice = PresentLayout::forOutput(2048, 1536, false);
    EXPECT_EQ(twice.toPage(2 * 110 + 1, 2 * 60 + 1), (Point{110, 60}));
    EXPECT_EQ(twice.toWindow(Rect::ofSize(10, 10, 5, 5)), (Rect{20, 20, 30, 30}));
    EXPECT_EQ(twice.zoom(), 2);
}

}  // namespace
}  // namespace zembla
