// The reveal transitions: every kind the picture switch can pick is its own
// effect half-way, each ends on the whole picture, and none draws outside
// the picture's rectangle.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "PlayScreenFixture.h"
#include "match/CScrollMan.h"

namespace zembla::playtest {
namespace {

// The picture is a 700×250 rectangle at (150,60) on a 1024×768 page, and every inside/outside
// check below uses these bounds.
constexpr int kW = 700, kH = 250, kX = 150, kY = 60;
// The page is filled with this value before each draw, so any pixel that differs from it
// afterwards was written by the effect.
constexpr uint16_t kSentinel = 0x7FFF;

// Kinds 0–28 and 50–71 give 29 + 22 = 51 values. OnlyThePickableKindsRun requires this count to
// equal CScrollMan::kEffects, so the list and the class must change together.
std::vector<int> pickableKinds() {
    std::vector<int> kinds;
    for (int k = 0; k <= 28; ++k) kinds.push_back(k);
    for (int k = 50; k <= 71; ++k) kinds.push_back(k);
    return kinds;
}

// Each test gets a fresh CScrollMan whose prepared image holds picturePixel(1, x, y), so drawn
// pixels can be compared with the expected picture.
class ScrollManTest : public ::testing::Test {
  protected:
    CScrollMan scroll;
    CPage page;

    void SetUp() override {
        ASSERT_TRUE(page.create(1024, 768));
        // prepare returns the image the scroll reveals at (kX,kY). It is filled before any start,
        // so every kind shows the same picture.
        CPage& image = scroll.prepare(kX, kY, kW, kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) image.pixels()[y * image.pitchPixels() + x] = picturePixel(1, x, y);
    }
    // The corners are inclusive, so the whole 1024×768 page gets the sentinel.
    void clearPage() { page.fillRect(0, 0, 1023, 767, kSentinel); }
    // Right and bottom edges are exclusive: x = 850 (150 + 700) already counts as outside.
    int drawnOutside() const {
        int n = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) {
                const bool inside = x >= kX && x < kX + kW && y >= kY && y < kY + kH;
                n += !inside && page.pixel(x, y) != kSentinel;
            }
        return n;
    }
};

TEST_F(ScrollManTest, OnlyThePickableKindsRun) {
    EXPECT_EQ(pickableKinds().size(), size_t(CScrollMan::kEffects));
    // These lie just below, between and above the two ranges, and start with any of them must
    // leave the scroll idle.
    for (int kind : {-1, 29, 49, 72, 255}) {
        EXPECT_FALSE(CScrollMan::validKind(kind)) << kind;
        scroll.start(kind, 0, 1);
        EXPECT_FALSE(scroll.running()) << kind;
    }
}

TEST_F(ScrollManTest, EveryKindIsItsOwnEffectHalfWayAndEndsOnTheWholePicture) {
    // Keys are hashes of each kind's half-way frame. If emplace finds a hash already present, two
    // kinds drew the same frame, and the stored value names the earlier kind.
    std::map<uint64_t, int> midway;
    for (int kind : pickableKinds()) {
        scroll.start(kind, 1000, 5);
        ASSERT_TRUE(scroll.running()) << kind;
        // drawAt takes the progress fraction directly, whatever clock time was given to start.
        for (float p : {0.25f, 0.75f}) {
            clearPage();
            scroll.drawAt(page, p, {0, 0, 1023, 767});
            EXPECT_EQ(drawnOutside(), 0) << kind << " at " << p;
        }
        clearPage();
        // draw works from the clock: started at 1000, so 1000 + kDurationMs / 2 is half-way.
        scroll.draw(page, 1000 + CScrollMan::kDurationMs / 2, {0, 0, 1023, 767});
        EXPECT_EQ(drawnOutside(), 0) << kind;
        const auto [it, fresh] = midway.emplace(pageHash(page), kind);
        EXPECT_TRUE(fresh) << "kind " << kind << " looks like kind " << it->second << " half-way";

        // The last frame before the end shows nearly all; at the end it stops drawing.
        scroll.drawAt(page, 1.0f, {0, 0, 1023, 767});
        // Sampling every third pixel both ways keeps this check short across all 51 kinds.
        for (int y = 0; y < kH; y += 3)
            for (int x = 0; x < kW; x += 3)
                ASSERT_EQ(page.pixel(kX + x, kY + y), picturePixel(1, x, y)) << kind << " " << x << "," << y;
        // update at exactly start + kDurationMs already reports the effect as finished.
        EXPECT_FALSE(scroll.update(1000 + CScrollMan::kDurationMs)) << kind;
        clearPage();
        scroll.draw(page, 1000 + CScrollMan::kDurationMs, {0, 0, 1023, 767});
        // Once finished, draw leaves the page alone, so the picture's centre still holds the
        // sentinel.
        EXPECT_EQ(page.pixel(kX + kW / 2, kY + kH / 2), kSentinel) << kind;
    }
}

TEST_F(ScrollManTest, ABoundsRectangleClipsEveryEffect) {
    // These bounds are inclusive on all four sides, matching the > right and > bottom test below,
    // and cover only part of the picture.
    const PixelBox bounds{kX + 100, kY + 50, kX + 300, kY + 120};
    for (int kind : pickableKinds()) {
        scroll.start(kind, 0, 9);
        clearPage();
        scroll.drawAt(page, 0.5f, bounds);
        int outside = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                outside += (x < bounds.left || x > bounds.right || y < bounds.top || y > bounds.bottom) &&
                           page.pixel(x, y) != kSentinel;
        EXPECT_EQ(outside, 0) << kind;
    }
}

}  // namespace
}  // namespace zembla::playtest
