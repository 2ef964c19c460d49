// Renders a few play-screen frames with the generated art into PNG files:
//   match_shots <program folder with data/ and pic/> <output folder>
// match-reveal.png (half-way through the first reveal), match-marks.png
// (three differences found, one by another player, and a wrong click),
// match-clear.png (the clear banner over a finished picture) and
// match-magiceye.png (the two pictures met and blinking, with the title).
#include <cstdio>
#include <string>
#include <vector>

#include "app/SharedSprites.h"
#include "gfx/PagePng.h"
#include "match/PlayScreenFixture.h"

namespace zembla::playtest {
namespace {

struct Shots {
    ManualTickClock clock{50000};
    Match match{clock, 2024};
    SharedSprites sprites;
    RecordingSound sound;
    RecordingSink sink;
    CPlayScr screen{match, sprites, sound, sink, clock};
    CPage page;
    GameStart start;
    std::string out;

    bool load(const std::string& game) {
        for (const char* name : SharedSprites::kStartupFiles)
            if (!sprites.get(name)->load(game + "/data/" + name)) std::fprintf(stderr, "missing %s\n", name);
        screen.setPictureFolder(game + "/pic");
        return page.create(1024, 768);
    }
    void begin(uint8_t orientation, bool competitive) {
        start = GameStart{};
        start.pictureCount = 8;
        for (int i = 0; i < 3; ++i) {
            start.userIds[i].set("seat" + std::to_string(i));
            start.seats[i].ready = start.seats[i].inGame = 1;
        }
        for (int p = 0; p < 8; ++p) {
            PictureEntry& e = start.pictures[p];
            e.orientation = orientation;
            e.number = 1 + p;
            for (int k = 0; k < kDifferences; ++k)
                e.area[k] = uint8_t(2 * k + (p & 1)), e.side[k] = uint8_t(k % 2);
        }
        LocalSeat me;
        me.userId.set("seat0");
        screen.setLocalSeat(me);
        match.begin(start, 0, competitive, me);
        screen.reset();
        screen.showPicture(0);
        for (int b = 0; b < 3; ++b) match.scoreGauge().setBar(b, 3 + 4 * b);
        for (int i = 0; i < 300; ++i) screen.update();
    }
    void shoot(const char* name) {
        page.drawFrame(0, 0, sprites.get("GameBack.spr"), 0);
        screen.draw(page);
        screen.drawTop(page);
        const std::string path = out + "/" + name;
        std::printf("%s %s\n", path.c_str(), writePagePng(page, path) ? "written" : "FAILED");
    }
    PicturePoint at(int k, int side) const {
        const ShownPicture& s = match.shown();
        const PicturePoint o = side == 0 ? s.placement.left : s.placement.right;
        return {o.x + s.areas.areas[k].centreX(), o.y + s.areas.areas[k].centreY() - kCursorHotSpotDy};
    }
    // Time passes as in the program: a logic tick every 25 ms, a frame every other tick.
    void wait(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 25) {
            clock.advance(25);
            screen.update();
            if (t % 50 == 0) screen.draw(page);
        }
    }
    void click(PicturePoint p) {
        screen.mouseMove(p.x, p.y);
        screen.mousePress(p.x, p.y);
        screen.mouseRelease(p.x, p.y);
    }
};

}  // namespace
}  // namespace zembla::playtest

int main(int argc, char** argv) {
    using namespace zembla;
    using namespace zembla::playtest;
    if (argc < 3) {
        std::fprintf(stderr, "usage: match_shots <program folder> <output folder>\n");
        return 2;
    }
    Shots s;
    s.out = argv[2];
    if (!s.load(argv[1])) return 1;

    s.begin(0, false);
    s.clock.advance(CScrollMan::kDurationMs / 2);
    s.screen.mouseMove(520, 470);
    s.shoot("match-reveal.png");

    s.wait(CScrollMan::kDurationMs);
    s.click(s.at(0, 0));
    s.wait(kRightClickLockMs);
    s.click(s.at(3, 1));
    s.wait(kRightClickLockMs);
    s.click({s.match.shown().placement.left.x + 20, s.match.shown().placement.left.y + 20});
    s.wait(150);
    s.shoot("match-marks.png");

    for (int k : {1, 2, 4}) {
        s.wait(kWrongClickLockMs);
        s.click(s.at(k, k % 2));
    }
    s.wait(700);
    s.shoot("match-clear.png");

    s.begin(1, false);
    s.wait(CScrollMan::kDurationMs);
    s.screen.onMagicEyeReply(0);
    s.screen.mouseMove(700, 200);
    s.wait(200);
    s.shoot("match-magiceye-slide.png");
    s.wait(kMagicEyeSlideMs);
    s.shoot("match-magiceye.png");
    return 0;
}
