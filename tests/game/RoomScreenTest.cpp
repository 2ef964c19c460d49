// The room screen in the window tree: the model's room drawn with its top
// buttons and seats, and the leave button's request, driven through SDL
// events with a recording sink and read from the composed page.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/SharedSprites.h"
#include "dispatch/DispatchFixture.h"
#include "game/CGameDlg.h"
#include "game/GameRoomCommands.h"
#include "game/GameRoomLayout.h"
#include "model/room/GameRoom.h"
#include "model/session/SessionState.h"
#include "platform/Font.h"
#include "platform/UiHost.h"
#include "spritewriter/SpriteWriter.h"

namespace zembla::test {
namespace {

constexpr uint16_t kButtonFace = 0x03E0;

class RoomScreenTest : public ::testing::Test {
  protected:
    UiHost host;
    std::unique_ptr<Font> font = Font::open("굴림", 12);
    SharedSprites sprites;
    SessionState session;
    RecordingSink sink;
    GameRoom room;
    Window mainWindow;
    std::unique_ptr<CGameDlg> dlg;
    std::unique_ptr<GameRoomCommands> commands;

    void SetUp() override {
        ASSERT_TRUE(font) << "the Nanum fonts must be installed";
        ASSERT_TRUE(host.start({"test", 1, true})) << host.lastError();
        // Eight top-button images of four frames each, 26 × 22.
        SpriteWriter w;
        for (int i = 0; i < 32; ++i) w.addFrame(26, 22, std::vector<uint16_t>(26 * 22, kButtonFace));
        const std::vector<uint8_t> bytes = w.write();
        ASSERT_TRUE(sprites.get("TopButton.spr")->loadMemory(bytes.data(), bytes.size()));

        ASSERT_TRUE(mainWindow.create(host.windows().desktop(), Rect::ofSize(0, 0, 1024, 768)));
        dlg = std::make_unique<CGameDlg>(*font, session, sink, room);
        dlg->setSprites(&sprites);
        ASSERT_TRUE(dlg->createScreen(mainWindow));
        commands = std::make_unique<GameRoomCommands>(room, session, sink, *dlg);
        dlg->setCommands(commands.get());
        dlg->show(true);

        session.gameSlot = 1;
        session.localUser.userId.set("me01");
        session.localUser.nickname.set("나야나");
        session.localUser.serial = 77;
        RoomInfo info;
        info.room = 12;
        info.title.set("어서 오세요");
        info.maxPlayers = 4;
        room.created(info, session.localUser);
        commands->entered();
        host.loop().drain();
    }
    void TearDown() override {
        commands.reset();
        dlg.reset();
    }

    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x, e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        host.loop().drain();
    }
    void click(int x, int y) {
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        mouse(SDL_MOUSEBUTTONUP, x, y);
    }
    int countInk(const Rect& r, uint16_t colour) {
        const CPage& page = host.page();
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += page.pixel(x, y) == colour;
        return n;
    }
    int leaveRequests() const {
        int n = 0;
        for (const SentMessage& m : sink.sent) n += m.signal() == MsgRoomLeave::kSignal;
        return n;
    }
};

TEST_F(RoomScreenTest, LeaveButtonSitsTopRightAndIsDrawn) {
    const CGraphButton* leave = dlg->topButton(room::kLeave);
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(leave->rect(), Rect::ofSize(996, 0, 26, 22));
    EXPECT_EQ(countInk(leave->rect(), kButtonFace), 26 * 22);
}

TEST_F(RoomScreenTest, SeatsShowTheirNicknamesAndEmptySeatsStayEmpty) {
    UserInfo guest;
    guest.userId.set("guest9");
    guest.nickname.set("손님");
    const int t = room.playerEntered(guest);
    ASSERT_EQ(t, 1);
    dlg->seatChanged(t);
    host.loop().drain();
    const uint16_t ink = room::kSeatInk.to555();
    const Rect nameRow = [](Rect r) {
        return Rect{r.left + 8, r.top + 4, r.right, r.top + 22};
    }(room::seatBox(1));
    EXPECT_GT(countInk(nameRow, ink), 10);
    EXPECT_EQ(countInk(room::seatBox(2), ink), 0);
    EXPECT_EQ(countInk(room::seatBox(2), room::kSeatEmpty.to555()),
              room::seatBox(2).width() * room::seatBox(2).height());
}

TEST_F(RoomScreenTest, LeaveButtonSendsOneLeaveAndShowsTheLobby) {
    click(1005, 10);
    EXPECT_EQ(leaveRequests(), 1);
    EXPECT_EQ(session.connectionState, ConnectionState::Lobby);
    MsgRoomLeave m;
    for (const SentMessage& s : sink.sent) {
        if (s.signal() == MsgRoomLeave::kSignal) {
            ASSERT_TRUE(s.read(m));
        }
    }
    EXPECT_EQ(m.room, 12);
    click(1005, 10);
    EXPECT_EQ(leaveRequests(), 1);
}

}  // namespace
}  // namespace zembla::test
