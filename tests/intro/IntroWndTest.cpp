// The intro window with a small sprite in a fresh program folder: what each
// paint shows at the time given, the end at the animation's length or at a
// click, and a missing sprite ending it at once.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <string>
#include <vector>

#include "app/CIntroWnd.h"
#include "controls/ModalOperator.h"
#include "platform/PathTranslator.h"
#include "platform/TempFolder.h"
#include "platform/UiHost.h"
#include "spritewriter/SpriteWriter.h"

namespace zembla {
namespace {

constexpr uint16_t kRed = 0x7C00, kGreen = 0x03E0, kBlue = 0x001F;
constexpr uint32_t kStart = 5000;

class FakeSound : public IntroSound {
  public:
    std::vector<std::string> played;
    int stops = 0;
    void play(std::string_view path) override { played.emplace_back(path); }
    void stop() override { ++stops; }
};

// Animation 0: a red square for one second, then a green one for another;
// frame 140, the hint, a blue square.
void writeIntro(const std::string& folder = ".") {
    SpriteWriter w;
    w.addFrame(40, 40, std::vector<uint16_t>(40 * 40, kRed));
    w.addFrame(40, 40, std::vector<uint16_t>(40 * 40, kGreen));
    for (int i = 2; i < CIntroWnd::kHintFrame; ++i) w.addFrame(1, 1, {0});
    w.addFrame(10, 10, std::vector<uint16_t>(10 * 10, kBlue));
    w.addAnimation("intro", {{1000, {makeKey(0)}}, {1000, {makeKey(1)}}});
    std::filesystem::create_directories(folder + "/Data");
    ASSERT_TRUE(w.writeFile(folder + "/Data/intro.SPR"));  // found whatever the case
}

class IntroWndTest : public ::testing::Test {
  protected:
    UiHost host;
    test::TempFolder folder{"zembla-intro"};
    std::string oldFolder = std::filesystem::current_path().string();
    PathTranslator paths;  // the program folder is the current folder
    FakeSound sound;
    uint32_t clock = kStart;
    test::ModalOperator op;

    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        ASSERT_EQ(chdir(folder.path().c_str()), 0);
        ASSERT_TRUE(host.start({"test", 1, true})) << host.lastError();
        ASSERT_TRUE(op.create(host.windows()));
        host.presenter().showCursor(true);
        host.loop().drain();
    }
    void TearDown() override { ASSERT_EQ(chdir(oldFolder.c_str()), 0); }
    CIntroWnd::Options options() {
        CIntroWnd::Options o;
        o.over = Rect::ofSize(0, 0, 1024, 768);
        o.display = &host.presenter();
        o.sound = &sound;
        o.clock = [this] { return clock; };
        o.paths = &paths;
        return o;
    }
    const CPage& paintAt(CIntroWnd& intro, uint32_t time) {
        clock = time;
        intro.invalidate();
        host.loop().drain();
        return host.page();
    }
    static bool cursorShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }
    size_t windowsOnDesktop() { return host.windows().desktop().children().size(); }
};

TEST_F(IntroWndTest, EachPaintShowsTheAnimationAtItsTimeAndTheHintOnTop) {
    writeIntro();
    CIntroWnd intro;
    ASSERT_TRUE(intro.open(host.windows(), options()));
    EXPECT_EQ(intro.length(), 2000u);
    EXPECT_EQ(sound.played, std::vector<std::string>{".\\sound\\Intro.wav"});
    EXPECT_FALSE(cursorShown());
    EXPECT_EQ(intro.screenRect(), Rect::ofSize(0, 0, 1024, 768));

    const CPage* p = &paintAt(intro, kStart + 500);
    EXPECT_EQ(p->pixel(20, 20), kRed);
    EXPECT_EQ(p->pixel(5, 5), kBlue);
    EXPECT_EQ(p->pixel(14, 14), kBlue);
    EXPECT_EQ(p->pixel(15, 15), kRed);
    p = &paintAt(intro, kStart + 1500);
    EXPECT_EQ(p->pixel(20, 20), kGreen);
    EXPECT_EQ(p->pixel(14, 14), kBlue);
    EXPECT_FALSE(intro.finished());
    // A clock that went back counts its distance too.
    EXPECT_EQ(paintAt(intro, kStart - 500).pixel(20, 20), kRed);
    // At the length nothing more is drawn: the page stays as it stood.
    paintAt(intro, kStart + 1500);
    p = &paintAt(intro, kStart + 2000);
    EXPECT_TRUE(intro.finished());
    EXPECT_EQ(p->pixel(20, 20), kGreen);
}

TEST_F(IntroWndTest, TheTimeUpEndsTheModalLoopAndTakesTheWindowAway) {
    writeIntro();
    const size_t before = windowsOnDesktop();
    CIntroWnd intro;
    ASSERT_TRUE(intro.open(host.windows(), options()));
    EXPECT_EQ(windowsOnDesktop(), before + 1);
    op.whenShown([&] { clock = kStart + 2000; });
    intro.runModal();  // returns only once ended
    EXPECT_TRUE(intro.finished());
    EXPECT_EQ(sound.stops, 1);
    EXPECT_TRUE(cursorShown());
    EXPECT_FALSE(intro.exists());
    EXPECT_EQ(windowsOnDesktop(), before);
}

TEST_F(IntroWndTest, ALeftClickEndsItEarly) {
    writeIntro();
    CIntroWnd intro;
    ASSERT_TRUE(intro.open(host.windows(), options()));
    op.whenShown([] { test::ModalOperator::clickAt(500, 400); });
    intro.runModal();
    EXPECT_FALSE(intro.finished());
    EXPECT_EQ(sound.stops, 1);
    EXPECT_TRUE(cursorShown());
    EXPECT_FALSE(intro.exists());
}

TEST_F(IntroWndTest, AMissingSpriteEndsItAtOnce) {
    const size_t before = windowsOnDesktop();
    CIntroWnd::run(host.windows(), options());  // returns without a loop to end
    EXPECT_EQ(windowsOnDesktop(), before);
    EXPECT_TRUE(sound.played.empty());
    EXPECT_TRUE(cursorShown());
}

}  // namespace
}  // namespace zembla
