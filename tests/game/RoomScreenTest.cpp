// The room screen in the window tree: the model's room drawn with its
// buttons, seats, settings board and opening; clicks and keys driven through
// SDL events with a recording sink, the time by a hand-moved clock, and what
// shows read from the composed page.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/SharedSprites.h"
#include "controls/SkinClickSound.h"
#include "dispatch/DispatchFixture.h"
#include "game/CGameDlg.h"
#include "game/GameRoomCommands.h"
#include "game/GameRoomLayout.h"
#include "model/banish/BanishProposal.h"
#include "model/core/TickClock.h"
#include "model/room/GameRoom.h"
#include "model/session/SessionState.h"
#include "platform/Font.h"
#include "platform/UiHost.h"
#include "spritewriter/SpriteWriter.h"
#include "support/SdlInput.h"

namespace zembla::test {
namespace {

// Every frame of TopButton.spr is filled with this colour, so a fully drawn button covers its
// whole rect with it.
constexpr uint16_t kButtonFace = 0x03E0;
// Setting.spr in one colour per part: team buttons, start button, board, marker.
constexpr uint16_t kTeamFace = 0x001F, kStartFace = 0x7C00, kBoardFace = 0x5294, kMarkerFace = 0x7FE0;
// Every frame of Opening.spr is filled with this colour.
constexpr uint16_t kCurtain = 0x4010;
// The opening's first animation has three steps, so it plays for 3 × 1000 ms.
constexpr uint32_t kOpeningStepMs = 1000;  // three steps: the opening plays 3 s

// Each frame is a solid block of the given size and colour. Each animation lists frame indices,
// each step lasting kOpeningStepMs, and every animation is named "a".
std::vector<uint8_t> spriteOf(const std::vector<std::pair<Point, uint16_t>>& frames,
                              const std::vector<std::vector<int>>& animations = {}) {
    SpriteWriter w;
    for (const auto& [size, colour] : frames)
        w.addFrame(size.x, size.y, std::vector<uint16_t>(size_t(size.x) * size.y, colour));
    for (const std::vector<int>& frameList : animations) {
        std::vector<StepSpec> steps;
        for (int f : frameList) steps.push_back({int32_t(kOpeningStepMs), {makeKey(f)}});
        w.addAnimation("a", steps);
    }
    return w.write();
}

struct RecordingBanishVote : BanishVote {
    int opened = 0;
    // This counts how many times the banish vote is opened.
    void openBanishVote() override { ++opened; }
};

// The report and the profile the room screen reaches, written down.
struct RecordingModeration : BadUserReporting, ProfileWindow {
    // Each call is recorded in order as "report", "profile:<id>" or "view:<id>".
    std::vector<std::string> calls;
    void reportBadUser() override { calls.emplace_back("report"); }
    void showProfile(const UserInfo& user, bool viewOnly) override {
        calls.push_back(std::string(viewOnly ? "view:" : "profile:") + std::string(user.userId.view()));
    }
    // Reporting that no profile is showing lets every seat-box press open one.
    bool showingProfile() const override { return false; }
};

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
    // The clock starts at 1000 ms and moves only through advance().
    ManualTickClock clock{1000};
    std::vector<std::string> messages;
    std::vector<std::string> clicks;

    void SetUp() override {
        ASSERT_TRUE(font) << "the Nanum fonts must be installed";
        ASSERT_TRUE(host.start({"test", 1, true})) << host.lastError();
        // Eight top-button images of four frames each, 26 × 22.
        SpriteWriter w;
        // The eight images of four frames each make 32 frames in all.
        for (int i = 0; i < 32; ++i) w.addFrame(26, 22, std::vector<uint16_t>(26 * 22, kButtonFace));
        const std::vector<uint8_t> bytes = w.write();
        ASSERT_TRUE(sprites.get("TopButton.spr")->loadMemory(bytes.data(), bytes.size()));
        std::vector<std::pair<Point, uint16_t>> setting;
        // Setting.spr's frames are laid out as 0–11 (44×44 team), 12–15 (136×44 team), 16–19
        // (start), 20 (board) and 21 (marker).
        for (int i = 0; i < 12; ++i) setting.push_back({{44, 44}, kTeamFace});
        for (int i = 0; i < 4; ++i) setting.push_back({{136, 44}, kTeamFace});
        for (int i = 0; i < 4; ++i) setting.push_back({{140, 50}, kStartFace});
        setting.push_back({{500, 300}, kBoardFace});
        setting.push_back({{64, 22}, kMarkerFace});
        load("Setting.spr", spriteOf(setting));
        // Two 371×558 frames and a 742×110 frame. Animation 0 steps through frames 0, 1 and 2;
        // animation 1 holds frame 2.
        load("Opening.spr", spriteOf({{{371, 558}, kCurtain}, {{371, 558}, kCurtain}, {{742, 110}, kCurtain}},
                                     {{0, 1, 2}, {2}}));
        // Click sounds are recorded by file name instead of played. TearDown clears the player so
        // it never outlives the fixture.
        SkinClickSound::setPlayer([this](std::string_view file) { clicks.emplace_back(file); });

        ASSERT_TRUE(mainWindow.create(host.windows().desktop(), Rect::ofSize(0, 0, 1024, 768)));
        dlg = std::make_unique<CGameDlg>(*font, session, sink, room, CPicDownMan::Config{},
                                         RoomScreenShared{&clock, nullptr});
        dlg->setSprites(&sprites);
        CGameDlg::Hooks hooks;
        hooks.showMessage = [this](std::string_view text) { messages.emplace_back(text); };
        dlg->setHooks(std::move(hooks));
        ASSERT_TRUE(dlg->createScreen(mainWindow));
        // The commands keep the room, session, sink and dialog, which is why TearDown destroys
        // them before the dialog.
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
        // Entering starts the opening, so tests find it pending until about 3 s have passed.
        commands->entered();
        host.loop().drain();
    }
    void TearDown() override {
        SkinClickSound::setPlayer(nullptr);
        commands.reset();
        dlg.reset();
    }

    void load(const char* name, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(sprites.get(name)->loadMemory(bytes.data(), bytes.size())) << name;
    }
    // Time passes and the logic tick runs, as the 25 ms timer would.
    void advance(uint32_t ms) {
        // The clock moves before the single tick, so the tick sees the new time.
        clock.advance(ms);
        dlg->onTimer(CGameDlg::kTickTimer);
        host.loop().drain();
    }
    // The three opening steps plus one 25 ms tick take the opening past its end.
    void endOpening() { advance(3 * kOpeningStepMs + 25); }
    UserInfo guest(const char* id, const char* nickname, int character = 7) {
        UserInfo u;
        u.userId.set(id);
        u.nickname.set(nickname);
        u.character = character;
        return u;
    }
    // The seat index the room gives the guest is returned. refreshRoom and the drain then redraw
    // the screen from the model.
    int addGuest(const char* id, const char* nickname) {
        const int t = room.playerEntered(guest(id, nickname));
        dlg->refreshRoom();
        host.loop().drain();
        return t;
    }
    void key(SDL_Keycode sym) { testkit::SdlInput(host.loop()).keyDown(sym); }
    static Point centre(const CGraphButton& b) {
        const Rect r = b.rect();
        return {r.left + r.width() / 2, r.top + r.height() / 2};
    }
    void clickButton(int id) {
        const CGraphButton* b = dlg->button(id);
        ASSERT_NE(b, nullptr);
        const Point p = centre(*b);
        click(p.x, p.y);
    }
    template <class M>
    int sentCount() const {
        // Every sent message whose signal matches M is counted.
        int n = 0;
        for (const SentMessage& m : sink.sent) n += m.signal() == M::kSignal;
        return n;
    }
    template <class M>
    M lastSent() const {
        // Each matching message is read in turn, so the last one wins. If none was sent, a default
        // M is returned.
        M m;
        for (const SentMessage& s : sink.sent)
            if (s.signal() == M::kSignal) EXPECT_TRUE(s.read(m));
        return m;
    }

    void mouse(Uint32 type, int x, int y) { testkit::SdlInput(host.loop()).mouse(type, x, y); }
    void click(int x, int y) { testkit::SdlInput(host.loop()).click(x, y); }
    int countInk(const Rect& r, uint16_t colour) {
        const CPage& page = host.page();
        int n = 0;
        // The rect is half-open: rows top to bottom - 1 and columns left to right - 1.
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
    // The leave button covers x 996–1021 and y 0–21, and all 572 of its pixels are the button
    // face.
    EXPECT_EQ(leave->rect(), Rect::ofSize(996, 0, 26, 22));
    EXPECT_EQ(countInk(leave->rect(), kButtonFace), 26 * 22);
}

TEST_F(RoomScreenTest, SeatsShowNicknameGradeAndCharacterAndEmptySeatsStayEmpty) {
    ASSERT_EQ(addGuest("guest9", "손님"), 1);
    const uint16_t ink = room::kSeatInk.to555();
    const Rect box = room::seatBox(1);
    // The name row runs from the seat's name offset to the seat box's bottom-right corner.
    const Rect nameRow{box.left + room::kSeatName.x, box.top + room::kSeatName.y, box.right, box.bottom};
    const Rect gradeRow{box.left + room::kSeatGrade.x, box.top + room::kSeatGrade.y, box.right,
                        box.top + room::kSeatGrade.y + 14};
    EXPECT_GT(countInk(nameRow, ink), 10);
    EXPECT_GT(countInk(gradeRow, ink), 10);
    EXPECT_EQ(dlg->character(1).character(), 7);
    EXPECT_EQ(dlg->character(1).kind(), 1);
    EXPECT_EQ(dlg->character(0).kind(), 0);
    // The empty seat 2 has no text ink at all and is filled entirely with the empty-seat colour,
    // and its character reads -1.
    EXPECT_EQ(countInk(room::seatBox(2), ink), 0);
    EXPECT_EQ(countInk(room::seatBox(2), room::kSeatEmpty.to555()),
              room::seatBox(2).width() * room::seatBox(2).height());
    EXPECT_EQ(dlg->character(2).character(), -1);

    room.playerLeft("guest9");
    dlg->refreshRoom();
    host.loop().drain();
    EXPECT_EQ(dlg->character(1).character(), -1);
    EXPECT_EQ(countInk(nameRow, ink), 0);
}

TEST_F(RoomScreenTest, OpeningHidesTheBoardAndTeamButtonsUntilItEnds) {
    const Rect board = room::kBoardRect;
    EXPECT_TRUE(dlg->opening().pending());
    EXPECT_FALSE(dlg->button(room::kTeam1)->visible());
    EXPECT_EQ(countInk(board, kBoardFace), 0);
    EXPECT_GT(countInk(Rect::ofSize(140, 38, 371, 558), kCurtain), 0);

    // At 2950 ms the opening is still pending, so the team buttons stay hidden and a press on team
    // 2 sends nothing.
    advance(3 * kOpeningStepMs - 50);
    EXPECT_TRUE(dlg->opening().pending());
    EXPECT_FALSE(dlg->button(room::kTeamNone)->visible());
    click(centre(*dlg->button(room::kTeam2)).x, centre(*dlg->button(room::kTeam2)).y);
    EXPECT_EQ(sentCount<MsgTeam>(), 0);

    // 75 ms more reaches 3025 ms, past the opening's 3000 ms, and the board and all four team
    // buttons appear.
    advance(75);
    EXPECT_FALSE(dlg->opening().pending());
    EXPECT_EQ(dlg->opening().shown(), RoomOpening::Shown::Held);
    for (int id : {room::kTeamNone, room::kTeam1, room::kTeam2, room::kTeam3})
        EXPECT_TRUE(dlg->button(id)->visible()) << id;
    EXPECT_GT(countInk(board, kBoardFace), 1000);
    EXPECT_GT(countInk(dlg->button(room::kTeam1)->rect(), kTeamFace), 1000);
}

TEST_F(RoomScreenTest, TeamButtonSendsOneTeamRequestAndNothingWhileAMatchRuns) {
    endOpening();
    clickButton(room::kTeam2);
    ASSERT_EQ(sentCount<MsgTeam>(), 1);
    const MsgTeam m = lastSent<MsgTeam>();
    EXPECT_EQ(m.value, 2);
    EXPECT_EQ(m.room, 12);
    // One request costs exactly one click sound.
    EXPECT_EQ(clicks, std::vector<std::string>{"Sound\\click.wav"});
    clickButton(room::kTeamNone);  // my team is still 0 until the server echoes: nothing
    EXPECT_EQ(sentCount<MsgTeam>(), 1);

    // While a match runs, a team button press sends nothing.
    room.setInGame(true);
    clickButton(room::kTeam3);
    EXPECT_EQ(sentCount<MsgTeam>(), 1);
}

TEST_F(RoomScreenTest, StartButtonShowsForTheMasterOnlyWhenTheStartRuleAllows) {
    endOpening();
    const CGraphButton& start = *dlg->button(room::kStart);
    EXPECT_FALSE(start.visible());  // alone in the room
    addGuest("guest9", "손님");
    room.picturesReady(0, room.options().pictures);
    // Seat 1 has one picture fewer than the options ask for, so the start button stays hidden.
    room.picturesReady(1, room.options().pictures - 1);
    dlg->refreshRoom();
    host.loop().drain();
    EXPECT_FALSE(start.visible());  // one seat still lacks a picture

    room.picturesReady(1, room.options().pictures);
    dlg->refreshRoom();
    host.loop().drain();
    ASSERT_TRUE(start.visible());
    EXPECT_GT(countInk(start.rect(), kStartFace), 1000);
    clickButton(room::kStart);
    EXPECT_EQ(sentCount<MsgGameStartRequest>(), 1);

    // Once guest9 is master, the start button is hidden and undrawn, and a press where it was
    // sends nothing more.
    ASSERT_GE(room.masterChanged("guest9", 5), 0);
    dlg->refreshRoom();
    host.loop().drain();
    EXPECT_FALSE(start.visible());
    EXPECT_EQ(countInk(start.rect(), kStartFace), 0);
    click(centre(start).x, centre(start).y);
    EXPECT_EQ(sentCount<MsgGameStartRequest>(), 1);
}

TEST_F(RoomScreenTest, BoardCellSendsNewOptionsForTheMasterOnly) {
    endOpening();
    // Board cells are 70 wide and 44 tall from (309, 286), so (384, 291) falls in row 0, column 1.
    click(309 + 70 + 5, 286 + 5);  // row 0, column 1: eight pictures
    ASSERT_EQ(sentCount<MsgRoomOptionsRequest>(), 1);
    EXPECT_EQ(lastSent<MsgRoomOptionsRequest>().pictures, 8);
    EXPECT_EQ(clicks.size(), 1u);
    // (524, 423) is row 3, column 3. With no cell there, neither a request nor a click sound
    // follows.
    click(309 + 70 * 3 + 5, 286 + 44 * 3 + 5);  // row 3, column 3: no cell
    EXPECT_EQ(sentCount<MsgRoomOptionsRequest>(), 1);
    EXPECT_EQ(clicks.size(), 1u);

    addGuest("guest9", "손님");
    ASSERT_GE(room.masterChanged("guest9", 5), 0);
    click(309 + 70 * 2 + 5, 286 + 5);
    EXPECT_EQ(sentCount<MsgRoomOptionsRequest>(), 1);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(RoomScreenTest, BoardIsNotClickableWhileTheOpeningHidesIt) {
    // The opening still hides the board here, so a press on a valid cell sends nothing.
    click(309 + 70 + 5, 286 + 5);
    EXPECT_EQ(sentCount<MsgRoomOptionsRequest>(), 0);
}

TEST_F(RoomScreenTest, MarkersFollowTheOptions) {
    endOpening();
    // Column 0 is the six-picture marker and column 2 the ten-picture one. With the room's default
    // options, only the six-picture cell is marked.
    const Rect sixPictures = Rect::ofSize(room::kMarkerColumns[0], room::kPicturesMarkerY, 64, 22);
    const Rect tenPictures = Rect::ofSize(room::kMarkerColumns[2], room::kPicturesMarkerY, 64, 22);
    // The translucent marker changes every pixel of its cell; an unmarked cell shows the board.
    auto marked = [&](const Rect& cell) { return cell.width() * cell.height() - countInk(cell, kBoardFace); };
    EXPECT_EQ(marked(sixPictures), 64 * 22);
    EXPECT_EQ(marked(tenPictures), 0);
    MsgRoomOptions o;
    o.pictures = 10;
    o.layout = 1, o.timeLimit = 3, o.itemMode = 1, o.gameMode = 1;
    room.optionsChanged(o);
    dlg->refreshRoom();
    host.loop().drain();
    EXPECT_EQ(marked(sixPictures), 0);
    EXPECT_EQ(marked(tenPictures), 64 * 22);
    // A time limit of 3 marks time column 3.
    EXPECT_EQ(marked(Rect::ofSize(room::kTimeMarkerColumns[3], room::kTimeMarkerY, 64, 22)), 64 * 22);
}

TEST_F(RoomScreenTest, EnterAndEscapeMoveTheFocusBetweenViewAndChat) {
    ASSERT_TRUE(dlg->hasFocus());
    // Enter moves focus from the view to the chat input. Escape swaps between them both ways.
    key(SDLK_RETURN);
    EXPECT_TRUE(dlg->chatInput().hasFocus());
    key(SDLK_ESCAPE);
    EXPECT_TRUE(dlg->hasFocus());
    key(SDLK_ESCAPE);
    EXPECT_TRUE(dlg->chatInput().hasFocus());

    // Enter in the input says the line in the room and keeps the focus there.
    dlg->chatInput().setText("안녕하세요");
    key(SDLK_RETURN);
    ASSERT_EQ(sentCount<MsgRoomChat>(), 1);
    EXPECT_EQ(lastSent<MsgRoomChat>().room, 12);
    EXPECT_TRUE(dlg->chatInput().hasFocus());
    EXPECT_TRUE(dlg->chatInput().text().empty());
}

TEST_F(RoomScreenTest, TheChatBoxReportButtonReportsAndAnOccupiedSeatBoxOpensItsProfile) {
    RecordingModeration moderation;
    dlg->setBadUserReporting(&moderation);
    dlg->setProfileWindow(&moderation);
    const int t = addGuest("guest1", "하나");
    clickButton(room::kReport);
    // Seat box 5 is empty. Each press lands 4 pixels inside its box's bottom-right corner.
    const Rect seat = room::seatBox(t), empty = room::seatBox(5);
    click(seat.right - 4, seat.bottom - 4);
    click(empty.right - 4, empty.bottom - 4);
    // The empty seat adds no call, and the occupied seat opens the full profile, not the view-only
    // one.
    EXPECT_EQ(moderation.calls, (std::vector<std::string>{"report", "profile:guest1"}));
}

TEST_F(RoomScreenTest, BanishWithFewerThanFourPeopleOnlySaysSo) {
    RecordingBanishVote vote;
    dlg->setBanishVote(&vote);
    addGuest("guest1", "하나");
    addGuest("guest2", "둘");
    ASSERT_EQ(room.people(), 3);
    const size_t sentBefore = sink.sent.size();
    clickButton(room::kBanish);
    // With three people, the banish button only shows kTooFew: no vote opens and nothing is sent.
    EXPECT_EQ(messages, std::vector<std::string>{std::string(BanishProposal::kTooFew)});
    EXPECT_EQ(vote.opened, 0);
    EXPECT_EQ(sink.sent.size(), sentBefore);

    addGuest("guest3", "셋");
    // A fourth person opens the vote, and no second message appears.
    clickButton(room::kBanish);
    EXPECT_EQ(vote.opened, 1);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(RoomScreenTest, LeaveButtonSendsOneLeaveAndShowsTheLobby) {
    // The point (1005, 10) lies inside the leave button.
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
    // After leaving, the same press sends no second leave request.
    click(1005, 10);
    EXPECT_EQ(leaveRequests(), 1);
}

}  // namespace
}  // namespace zembla::test
