// A lobby stand-in holding the two lists in the window tree, drawn from small
// generated sprites of plain colours, with a sink that keeps what the lists
// send and a timer clock the test moves.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/MessageSend.h"
#include "app/SharedSprites.h"
#include "lobby/LobbyLists.h"
#include "model/core/TickClock.h"
#include "model/session/SessionState.h"
#include "net/MessageHeader.h"
#include "platform/Font.h"
#include "platform/UiHost.h"
#include "spritewriter/SpriteWriter.h"
#include "support/KeptSink.h"

namespace zembla::test {

// Plain colours of the test sprites (5-5-5).
inline constexpr uint16_t kListBack = 0x3DEF, kSelectedBar = 0x7E00, kHoveredBar = 0x03FF;
// Each button takes three frames coloured kButtonFace, kButtonFace + 1 and kButtonFace + 2, so a
// pixel tells which of a button's three images was drawn.
inline constexpr uint16_t kButtonFace = 0x4210;
// Gives each icon frame its own colour, so a sampled pixel shows which frame a row drew: frame 0
// gives 0x0403 and frame 7 gives 0x2003.
inline uint16_t iconColour(int frame) {
    return uint16_t(0x0400 * (frame + 1) + 3);
}

// Stands in as the parent of the lists. It fills its whole area with colour 0 and records, in
// order of arrival, every command id the lists send up to it.
class LobbyStandIn : public Window {
  public:
    std::vector<int> commands;
    void onPaint(PaintContext& ctx) override {
        ctx.page.fillRect(ctx.bounds.left, ctx.bounds.top, ctx.bounds.right - 1, ctx.bounds.bottom - 1, 0);
    }
    // Only the id is kept. Tests compare the whole vector, so they clear it between checks.
    void onCommand(int id, int, Window*) override { commands.push_back(id); }
};

// Serialises the writer's frames and loads them into the shared sprite. A failed ASSERT here
// returns only from this helper, not from the test that called it.
inline void loadSprite(xSprite& s, SpriteWriter& w) {
    const std::vector<uint8_t> bytes = w.write();
    ASSERT_TRUE(s.loadMemory(bytes.data(), bytes.size()));
}

inline void addSolid(SpriteWriter& w, int width, int height, uint16_t colour) {
    // The size_t cast makes width * height multiply in size_t rather than int.
    w.addFrame(width, height, std::vector<uint16_t>(size_t(width) * height, colour));
}

// Buttons of three images each with the given sizes.
inline void addButtons(SpriteWriter& w, const std::vector<std::pair<int, int>>& sizes) {
    // Frames are appended in list order, three per size, so button k owns frames 3k to 3k + 2. The
    // fourteen room button sizes give 42 frames.
    for (auto [bw, bh] : sizes)
        for (int i = 0; i < 3; ++i) addSolid(w, bw, bh, uint16_t(kButtonFace + i));
}

class LobbyListsTest : public ::testing::Test {
  protected:
    UiHost host;
    // The pointer is null when the font can't be opened; SetUp stops the test on that.
    std::unique_ptr<Font> font = Font::open("굴림", 12);
    SharedSprites sprites;
    SessionState session;
    KeptSink sink;
    ManualTickClock clock;
    LobbyListModels models;
    LobbyStandIn lobby;
    std::unique_ptr<LobbyLists> lists;
    // The event loop's timer clock reads this value. It starts at 1000, and advance() moves it
    // forward in 50 ms steps.
    uint64_t timerMs = 1000;

    // The order matters. The host starts before the loop's clock is replaced. The sprites are
    // loaded and gameSlot is set before the lists are built and created. The final drain handles
    // whatever creating the windows queued.
    void SetUp() override {
        ASSERT_TRUE(font) << "the Nanum fonts must be installed";
        ASSERT_TRUE(host.start({"test", 1, true})) << host.lastError();
        host.loop().setTimerClock([this] { return timerMs; });
        makeSprites();
        session.gameSlot = 3;
        ASSERT_TRUE(lobby.create(host.windows().desktop(), Rect::ofSize(0, 0, 1024, 768)));
        // The lists hold the models, session, sink and clock passed here, so these members must
        // outlive it; TearDown resets it first.
        lists = std::make_unique<LobbyLists>(models, session, sink, clock);
        ASSERT_TRUE(lists->create(lobby, sprites, font.get()));
        host.loop().drain();
    }
    void TearDown() override {
        lists.reset();
        // Clears the clock, whose lambda captures this, so the loop keeps no call into the fixture
        // once it is destroyed.
        host.loop().setTimerClock(nullptr);
    }

    // Frames are solid kListBack, kSelectedBar or kHoveredBar, so tests can count the pixels of a
    // background, a selected row or a hovered row.
    void makeSprites() {
        SpriteWriter rooms;
        addSolid(rooms, 694, 481, kListBack);
        addSolid(rooms, 645, 34, kSelectedBar);
        addSolid(rooms, 645, 34, kHoveredBar);
        loadSprite(*sprites.get("LobyListBack.spr"), rooms);
        SpriteWriter roomButtons;
        addButtons(roomButtons, {{21, 20},
                                 {21, 20},
                                 {21, 36},
                                 {71, 34},
                                 {39, 34},
                                 {39, 34},
                                 {39, 34},
                                 {275, 34},
                                 {112, 34},
                                 {39, 34},
                                 {41, 34},
                                 {60, 28},
                                 {170, 28},
                                 {170, 28}});
        loadSprite(*sprites.get("LobyListBackBtn.spr"), roomButtons);
        SpriteWriter icons;
        for (int i = 0; i < 8; ++i) addSolid(icons, 26, 26, iconColour(i));
        loadSprite(*sprites.get("LobyRoomImg.spr"), icons);
        // Writes the same icon writer a second time, so both sprites hold the same eight frames.
        loadSprite(*sprites.get("LobyRoomInfo.spr"), icons);
        SpriteWriter users;
        addSolid(users, 284, 416, kListBack);
        addSolid(users, 237, 34, kListBack);
        addSolid(users, 237, 34, kSelectedBar);
        addSolid(users, 237, 34, kHoveredBar);
        loadSprite(*sprites.get("UserListBack.spr"), users);
        SpriteWriter userButtons;
        addButtons(userButtons, {{21, 20}, {21, 20}, {21, 36}, {138, 28}, {50, 28}, {56, 28}});
        loadSprite(*sprites.get("UserListBtn.spr"), userButtons);
        SpriteWriter panel;
        addSolid(panel, 284, 416, kListBack);
        addSolid(panel, 258, 34, kListBack);
        addSolid(panel, 258, 34, kSelectedBar);
        addSolid(panel, 258, 34, kHoveredBar);
        loadSprite(*sprites.get("LobyRoomBack.spr"), panel);
        SpriteWriter join;
        addButtons(join, {{60, 26}});
        loadSprite(*sprites.get("LobyRoomInfoBtn.spr"), join);
        SpriteWriter bubble;
        // 0x7FE0 is a colour that no other test sprite uses.
        addSolid(bubble, 136, 34, 0x7FE0);
        loadSprite(*sprites.get("NickNameRollOver.spr"), bubble);
    }

    // SDL_PushEvent returns 1 when the event was queued. The drain handles it at once, so state
    // can be checked on the next line.
    void push(SDL_Event e) {
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        host.loop().drain();
    }
    // The pressed or released state follows from the event type. clicks stays 1 unless the caller
    // passes a double click.
    void button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT, Uint8 clicks = 1) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = clicks;
        e.button.x = x, e.button.y = y;
        push(e);
    }
    void click(int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
        button(SDL_MOUSEBUTTONDOWN, x, y, which);
        button(SDL_MOUSEBUTTONUP, x, y, which);
    }
    // Sends one ordinary click, then a second press and release with clicks 2, the way SDL reports
    // the second press of a double click.
    void doubleClick(int x, int y) {
        click(x, y);
        button(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_LEFT, 2);
        button(SDL_MOUSEBUTTONUP, x, y, SDL_BUTTON_LEFT, 2);
    }
    // held sets the left-button mask in the motion state, which the thumb drag relies on.
    void move(int x, int y, bool held = false) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x, e.motion.y = y, e.motion.state = held ? SDL_BUTTON_LMASK : 0;
        push(e);
    }
    // Only the vertical amount is set, so tests first move the pointer over the list they mean to
    // scroll.
    void wheel(int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        push(e);
    }
    // Steps 50 ms at a time and drains after each step, so due timers fire in order. ms 150 gives
    // three steps, and any ms that isn't a multiple of 50 rounds up, so 120 also moves 150.
    void advance(uint64_t ms) {
        for (uint64_t t = 0; t < ms; t += 50) {
            timerMs += 50;
            host.loop().drain();
        }
    }
};

}  // namespace zembla::test
