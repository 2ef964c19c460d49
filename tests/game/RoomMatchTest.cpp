// A match on the room screen: the server's messages go through the
// dispatcher to the match's handlers, which show it on the real room screen
// (play screen, result board, buttons); clicks and keys come as SDL events,
// the time from a hand-moved clock, and what shows is read from the page.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "dispatch/DispatchFixture.h"
#include "game/CGameDlg.h"
#include "game/GameRoomLayout.h"
#include "match/ItemScreen.h"
#include "match/PlayScreenFixture.h"
#include "model/core/TickClock.h"
#include "model/match/PictureFile.h"
#include "platform/Font.h"
#include "platform/UiHost.h"
#include "support/SdlInput.h"

namespace zembla::test {
namespace {

// Each salt goes to both loadSolid and solidColour, so a pixel can be matched to a frame of one
// sprite file. Distinct salts keep the files' colours apart.
constexpr int kResultSalt = 40;
constexpr int kItemSalt = 41, kRunawaySalt = 42;

// Members are built in declaration order, so clock exists before match is built from it, and dlg
// before the features that take *dlg.
class RoomMatchTest : public ::testing::Test {
  protected:
    UiHost ui;
    std::unique_ptr<Font> font = Font::open("굴림", 12);
    SharedSprites sprites;
    SessionState session;
    RecordingHost host;
    LobbyListModels lists;
    RecordingSink sink;
    GameRoom room;
    // The clock starts at 5000 ms and moves only through advance().
    ManualTickClock clock{5000};
    Match match{clock, 7};
    MatchResults results;
    Window mainWindow;
    std::filesystem::path folder;
    std::unique_ptr<CGameDlg> dlg;
    std::unique_ptr<ClientFeatures> features;
    std::unique_ptr<MessageDispatcher> dispatcher;
    std::vector<std::string> messages;

    void SetUp() override {
        ASSERT_TRUE(font) << "the Nanum fonts must be installed";
        ASSERT_TRUE(ui.start({"test", 1, true})) << ui.lastError();
        ASSERT_TRUE(playtest::makePlaySprites(sprites));
        // The result board: frame 0 is the board, the others its digits.
        ASSERT_TRUE(playtest::loadSolid(sprites, "Result.spr", kResultSalt, 40, 100, 50, 0));
        // The items' art: slot icons, the runaway item (animations by its states), flights and hits.
        ASSERT_TRUE(playtest::loadSolid(sprites, "Item.spr", kItemSalt, 29, 34, 34, 1));
        ASSERT_TRUE(playtest::loadSolid(sprites, "ItemEffect.spr", kRunawaySalt, 10, 68, 73, 5));
        ASSERT_TRUE(playtest::loadSolid(sprites, "FlyingItem.spr", 43, 21, 32, 32, 18));
        // The folder name carries the process id, so separate test processes never share picture
        // files.
        folder = std::filesystem::temp_directory_path() / ("zembla-roommatch-" + std::to_string(::getpid()));

        ASSERT_TRUE(mainWindow.create(ui.windows().desktop(), Rect::ofSize(0, 0, 1024, 768)));
        // The screen's picture downloads point at the same per-process folder that start() writes
        // the picture files into.
        CPicDownMan::Config download;
        download.folder = folder.string();
        dlg = std::make_unique<CGameDlg>(*font, session, sink, room, download,
                                         RoomScreenShared{&clock, nullptr});
        dlg->setSprites(&sprites);
        CGameDlg::Hooks hooks;
        hooks.showMessage = [this](std::string_view text) { messages.emplace_back(text); };
        dlg->setHooks(std::move(hooks));
        ASSERT_TRUE(dlg->createScreen(mainWindow));
        // attachMatch needs the created screen and returns the view that ClientFeatures takes, so
        // it must come between createScreen and building features.
        MatchView& view = dlg->attachMatch(match, results);
        features =
            std::make_unique<ClientFeatures>(host, session, sink,
                                             ClientFeatures::Views{host, host, host, host, host, lists, host,
                                                                   *dlg, room, view, match, results, host});
        dispatcher = std::make_unique<MessageDispatcher>(session);
        // Routes must be registered before any deliver(), or dispatch finds no handler and the
        // one-handled check fails.
        ASSERT_TRUE(features->registerRoutes(*dispatcher));
        // Commands and match handlers come from the same features object the dispatcher feeds, so
        // clicks and server messages act on one shared state.
        dlg->setCommands(&features->roomCommands());
        dlg->setMatchHandlers(&features->match());
        dlg->show(true);

        // This slot is the one deliver() stamps on each incoming message, and sent messages are
        // expected to carry it too.
        session.gameSlot = DispatchTest::kGameSlot;
        session.connectionState = ConnectionState::Lobby;
        session.localUser.serial = 77;
        session.localUser.userId.set("me01");
        session.localUser.nickname.set("me01");
        session.localUser.points = 120;
        joinRoom();
    }
    void TearDown() override {
        dlg.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    template <class M>
    void deliver(const M& m) {
        // The message is encoded as on the wire (plain, then scrambled). Exactly one message must
        // be dispatched, and the drain runs the queued UI work so the screen shows the result
        // before the test looks.
        std::vector<uint8_t> bytes = scrambled(plainMessage(m));
        ReceivedMessage msg{DispatchTest::kGameSlot, M::kSignal, int32_t(bytes.size()), bytes.data(),
                            int32_t(bytes.size())};
        ASSERT_EQ(dispatcher->dispatch(&msg), 1);
        ui.loop().drain();
    }

    // Room 12 with me on server seat 0 and its master "ann" on seat 1; the opening has played.
    void joinRoom() {
        // Seat 0 gets the session's own user and seat 1 gets "ann". Both seats report 6 downloaded
        // pictures, matching the room's 6, so both count as ready.
        MsgRoomJoined m;
        RoomInfo& r = m.state.room;
        r.room = 12;
        r.masterId.set("ann");
        r.maxPlayers = 6;
        r.players = 2;
        r.pictures = 6;
        m.state.users[0] = session.localUser;
        m.state.users[1].userId.set("ann");
        m.state.users[1].nickname.set("ann");
        m.state.seats[0].downloaded = m.state.seats[1].downloaded = 6;
        deliver(m);
        ASSERT_EQ(session.connectionState, ConnectionState::GameRoom);
        // Moving the clock 5000 ms plays the room's opening through, so every test starts with the
        // settings board and team buttons shown.
        advance(5000);
    }

    // Both seats play six pictures numbered 100..; the files of `missing` are not written.
    void start(std::vector<int> missing = {}) {
        // Picture p gets row entry 100 + p, and its file is written as pictureFileName(0, 100 +
        // p). For example, start({0}) leaves out the file for picture 100 only.
        MsgGameStart m;
        for (int s = 0; s < 2; ++s) {
            m.start.userIds[s].set(s == 0 ? "me01" : "ann");
            m.start.seats[s].ready = m.start.seats[s].inGame = 1;
        }
        m.start.pictureCount = 6;
        const std::vector<uint8_t> file = playtest::pictureFile();
        for (int p = 0; p < 6; ++p) {
            m.start.pictures[p] = playtest::rowEntry(100 + p);
            if (std::find(missing.begin(), missing.end(), p) == missing.end())
                playtest::writeFile(folder / pictureFileName(0, 100 + p), file);
        }
        deliver(m);
    }

    // Time passes and the logic tick runs, as the 25 ms timer would; then a paint.
    void advance(uint32_t ms) {
        // The clock moves before the tick, so the tick sees the new time. One call is always one
        // tick, however many ms pass: advance(200) is a single tick 200 ms later.
        clock.advance(ms);
        dlg->onTimer(CGameDlg::kTickTimer);
        ui.loop().drain();
    }
    void mouse(Uint32 type, int x, int y) { testkit::SdlInput(ui.loop()).mouse(type, x, y); }
    void click(int x, int y) { testkit::SdlInput(ui.loop()).click(x, y); }
    void clickButton(int id) {
        // ASSERT_NE ends only this helper, not the test, when the button is missing.
        const CGraphButton* b = dlg->button(id);
        ASSERT_NE(b, nullptr);
        const Rect r = b->rect();
        click(r.left + r.width() / 2, r.top + r.height() / 2);
    }
    void key(SDL_Keycode sym) { testkit::SdlInput(ui.loop()).keyDown(sym); }
    template <class M>
    std::vector<M> sentOf() const {
        // Every sent message of type M is collected in send order. A message that will not read
        // back is flagged but still kept.
        std::vector<M> out;
        for (const SentMessage& s : sink.sent)
            if (s.signal() == M::kSignal) {
                M m;
                EXPECT_TRUE(s.read(m));
                out.push_back(m);
            }
        return out;
    }
    // Both helpers give false when there is no button with that id.
    bool visible(int id) const { return dlg->button(id) && dlg->button(id)->visible(); }
    bool enabled(int id) const { return dlg->button(id) && dlg->button(id)->enabled(); }
    const CPage& page() { return ui.page(); }
    // The picture's own pixels (of either image) at a point of its left side.
    bool pictureShownAt(int localX, int localY) {
        // The left picture may show either of the two images, so a pixel matching either image's
        // pixel at that local point counts.
        const PicturePoint o = match.shown().placement.left;
        const uint16_t shown = page().pixel(o.x + localX, o.y + localY);
        return shown == playtest::picturePixel(0, localX, localY) ||
               shown == playtest::picturePixel(1, localX, localY);
    }
    PicturePoint clickPoint(int localX, int localY, int side) const {
        const PicturePlacement& p = match.shown().placement;
        const PicturePoint o = side == 0 ? p.left : p.right;
        // The press point is the left or right picture's origin plus the local point, moved up by
        // kCursorHotSpotDy.
        return {o.x + localX, o.y + localY - kCursorHotSpotDy};
    }
};

TEST_F(RoomMatchTest, AStartShowsThePicturesInPlaceOfTheBoardAndTheKeysTurnThem) {
    ASSERT_TRUE(dlg->boardShown());
    ASSERT_TRUE(visible(room::kTeam1));
    EXPECT_FALSE(enabled(room::kNextPicture));

    start();
    ASSERT_TRUE(match.inGame());
    EXPECT_EQ(room.seats()[1].picturesReady, 6);
    EXPECT_EQ(dlg->opening().shown(), RoomOpening::Shown::None);
    EXPECT_FALSE(dlg->boardShown());
    EXPECT_FALSE(visible(room::kTeam1));
    EXPECT_FALSE(visible(room::kStart));
    EXPECT_FALSE(enabled(room::kNextPicture));  // the reveal runs

    // Waiting out the reveal scroll plus one 25 ms tick gives a tick after the scroll ends, and
    // the first picture is loaded by then.
    advance(CScrollMan::kDurationMs + 25);
    ASSERT_TRUE(match.shown().loaded);
    EXPECT_EQ(match.shown().index, 0);
    EXPECT_TRUE(pictureShownAt(5, 5));
    EXPECT_TRUE(pictureShownAt(300, 200));
    EXPECT_TRUE(enabled(room::kNextPicture));
    EXPECT_TRUE(enabled(room::kPreviousPicture));

    key(SDLK_d);
    EXPECT_EQ(match.shown().index, 1);
    // The scroll from the first key must end before the next key is pressed.
    advance(CScrollMan::kDurationMs + 25);
    key(SDLK_a);
    EXPECT_EQ(match.shown().index, 0);
    // The chat line keeps its keys.
    dlg->focusChatInput();
    // While the chat line has focus, the D key goes to the chat input and the picture index stays
    // 0.
    key(SDLK_d);
    EXPECT_EQ(match.shown().index, 0);
}

TEST_F(RoomMatchTest, APressOnADifferenceSendsTheFindAndTheBroadcastMarksIt) {
    start();
    advance(CScrollMan::kDurationMs + 25);
    const PicturePoint at = clickPoint(150, 25, 0);  // difference 2: record 2, centre (150, 25)
    click(at.x, at.y);
    const std::vector<MsgFound> sent = sentOf<MsgFound>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].picture, 0);
    EXPECT_EQ(sent[0].difference, 2);
    EXPECT_EQ(sink.sent.back().slot, DispatchTest::kGameSlot);

    // Sending the find back as the server's broadcast is what makes the found total 1 and marks
    // difference 2 of picture 0.
    MsgFound echo = sent[0];
    deliver(echo);
    EXPECT_EQ(room.seats().me().foundTotal, 1);
    EXPECT_EQ(match.marks().isFound(0, 2), 1);
}

TEST_F(RoomMatchTest, TheResultBoardShowsAfterTheResultAndTheEndBringsTheBoardBack) {
    start();
    advance(CScrollMan::kDurationMs + 25);
    // Entry 0 is me with 120 points and +30; entry 1 is ann with rank 1. With this table the play
    // screen's banner is Win.
    MsgGameResult r;
    r.table.entries[0].userId.set("me01");
    r.table.entries[0].nickname.set("me01");
    r.table.entries[0].pointsBefore = 120;
    r.table.entries[0].pointChange = 30;
    r.table.entries[1].userId.set("ann");
    r.table.entries[1].nickname.set("ann");
    r.table.entries[1].rank = 1;
    deliver(r);
    EXPECT_FALSE(results.shown());  // it waits for the tick
    // One 25 ms tick makes the result board show.
    advance(25);
    ASSERT_TRUE(results.shown());
    // This point inside the board is compared with frame 0 of Result.spr, which is the board
    // frame.
    EXPECT_EQ(page().pixel(CResult::kBoardX + 1, CResult::kBoardY + 1),
              playtest::solidColour(kResultSalt, 0));
    EXPECT_EQ(dlg->matchScreen()->play().banner(), BannerKind::Win);
    EXPECT_FALSE(dlg->boardShown());
    EXPECT_FALSE(enabled(room::kNextPicture));

    deliver(MsgGameEnd{});
    // After the end, one tick hides the result board and restores the settings board. The opening
    // stays Held and is not replayed.
    advance(25);
    EXPECT_FALSE(results.shown());
    EXPECT_NE(page().pixel(CResult::kBoardX + 1, CResult::kBoardY + 1),
              playtest::solidColour(kResultSalt, 0));
    EXPECT_TRUE(dlg->boardShown());
    EXPECT_TRUE(visible(room::kTeam1));
    EXPECT_EQ(dlg->opening().shown(), RoomOpening::Shown::Held);
    EXPECT_EQ(dlg->matchScreen()->play().banner(), BannerKind::None);
    // The seats still hold the room's pictures: the next match can start.
    EXPECT_EQ(room.seats()[0].picturesReady, 6);
    EXPECT_EQ(room.seats()[1].picturesReady, 6);
}

TEST_F(RoomMatchTest, AnEndRightBehindTheResultStillAppliesIt) {
    start();
    MsgGameResult r;
    r.table.entries[0].userId.set("me01");
    r.table.entries[0].pointsBefore = 120;
    r.table.entries[0].pointChange = 30;
    r.table.entries[0].recordA = 4;
    r.table.entries[1].userId.set("ann");
    r.table.entries[1].rank = 1;
    r.table.entries[1].pointChange = -5;
    deliver(r);
    deliver(MsgGameEnd{});  // no tick between them
    // The result and end were applied with no tick between them. Points are 120 + 30 = 150, wins
    // take entry 0's recordA of 4, and ann's points become the -5 change.
    EXPECT_EQ(session.localUser.points, 150);
    EXPECT_EQ(session.localUser.wins, 4);
    EXPECT_EQ(room.seats()[1].user.points, -5);
    EXPECT_FALSE(results.shown());
    EXPECT_TRUE(dlg->boardShown());
    EXPECT_EQ(dlg->matchScreen()->play().banner(), BannerKind::None);
}

TEST_F(RoomMatchTest, TheLeaveButtonDuringAMatchReservesTheExitAndCancelsIt) {
    start();
    // The first press reserves the exit (value 1) and the second cancels it (value 0). No room
    // leave is sent and the room stays open.
    clickButton(room::kLeave);
    clickButton(room::kLeave);
    const std::vector<MsgGameLeaveReserve> sent = sentOf<MsgGameLeaveReserve>();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].value, 1);
    EXPECT_EQ(sent[1].value, 0);
    EXPECT_TRUE(sentOf<MsgRoomLeave>().empty());
    EXPECT_EQ(session.connectionState, ConnectionState::GameRoom);
}

TEST_F(RoomMatchTest, AGainedEventPointShowsForAMomentAndGoesWithTheRoom) {
    start();
    dlg->showPointGained();
    EXPECT_TRUE(dlg->matchScreen()->pointGainedShown());
    // Advancing exactly kPointGainedMs hides the notice. A later resetGame clears one that was
    // just shown.
    advance(RoomMatchScreen::kPointGainedMs);
    EXPECT_FALSE(dlg->matchScreen()->pointGainedShown());
    dlg->showPointGained();
    dlg->resetGame();
    EXPECT_FALSE(dlg->matchScreen()->pointGainedShown());
}

TEST_F(RoomMatchTest, AServerGameEventFlashesTheSeatsBoxForItsTicks) {
    start();
    MsgGameEvent flash;
    flash.userId.set("ann");
    deliver(flash);
    EXPECT_EQ(dlg->matchScreen()->flashTicksLeft(1), RoomMatchScreen::kSeatFlashTicks);
    EXPECT_EQ(dlg->matchScreen()->flashTicksLeft(0), 0);
    // Lit for 8 ticks, dark for 8: the box's frame shows it.
    const Rect box = room::seatBox(1);
    const uint16_t lit = Rgb{255, 230, 90}.to555();
    // A tick with no time passing paints the first, lit phase of seat 1's flash. Seat 0's box,
    // which has no flash, does not show the lit colour.
    advance(0);
    EXPECT_EQ(page().pixel(box.left + 1, box.top + 1), lit);
    EXPECT_NE(page().pixel(room::seatBox(0).left + 1, room::seatBox(0).top + 1), lit);
    // After 8 more ticks the box is in its dark phase. The next loop runs the rest of
    // kSeatFlashTicks, which brings the counter to 0.
    for (int i = 0; i < 8; ++i) advance(25);
    EXPECT_NE(page().pixel(box.left + 1, box.top + 1), lit);
    for (int i = 8; i < RoomMatchScreen::kSeatFlashTicks; ++i) advance(25);
    EXPECT_EQ(dlg->matchScreen()->flashTicksLeft(1), 0);
}

TEST_F(RoomMatchTest, InAnItemGameTheRunawayIsCaughtSelectedAndThrownAtASeatBox) {
    start();
    advance(CScrollMan::kDurationMs + 25);
    deliver(MsgItemAppear{});
    const CatchableItem& runaway = match.items().catchable();
    ASSERT_TRUE(runaway.shown());
    // This single tick, 200 ms later, covers the two 100 ms steps of the appearing animation.
    advance(200);  // its appearing animation (two 100 ms steps) is over: it waits
    ASSERT_EQ(runaway.state(), CatchableItem::State::Waiting);
    const Rect drawn = runaway.drawnRect();
    // The sample is moved right to at least kPlayLeft + 2, so it stays inside the play area even
    // when the item is drawn partly left of it.
    const Point sample{std::max(drawn.left + 2, kPlayLeft + 2), drawn.top + 40};
    // While waiting, the item shows frame 4 or frame 5 of ItemEffect.spr, so either colour passes.
    const uint16_t waitingColours[] = {playtest::solidColour(kRunawaySalt, 4),
                                       playtest::solidColour(kRunawaySalt, 5)};
    EXPECT_NE(
        std::find(std::begin(waitingColours), std::end(waitingColours), page().pixel(sample.x, sample.y)),
        std::end(waitingColours));
    EXPECT_NE(page().pixel(kPlayLeft - 1, drawn.top + 40),
              waitingColours[0]);  // nothing outside the play area

    // A press at the item's own point catches it and goes to the item instead of the pictures.
    click(runaway.point().x, runaway.point().y);
    EXPECT_EQ(runaway.state(), CatchableItem::State::Caught);
    EXPECT_TRUE(sentOf<MsgMiss>().empty());  // the press went to the item, not the pictures
    advance(200);
    const ItemSlots& slots = match.items().slots();
    ASSERT_EQ(slots.count(), 1);
    // Kinds start at 1, so the slot icon is frame kind - 1 of Item.spr.
    const int kind = slots.kind(0);
    // Its icon's corner away from the selection's blink and the new-item sparkle.
    const Rect slot = ItemScreen::slotRect(0);
    EXPECT_EQ(page().pixel(slot.right - 2, slot.bottom - 2), playtest::solidColour(kItemSalt, kind - 1));

    // F1 selects slot 0. The next press on ann's seat box then throws the selected item at seat 1.
    key(SDLK_F1);
    EXPECT_EQ(slots.selected(), 0);
    const Rect annBox = room::seatBox(1);
    click(annBox.left + 30, annBox.top + 40);  // on ann's character
    const std::vector<MsgFlyItem> thrown = sentOf<MsgFlyItem>();
    ASSERT_EQ(thrown.size(), 1u);
    // The throw carries the room, my seat and id, the item kind, and the target seat and id. The
    // slot empties and one item is in flight from seat 0.
    EXPECT_EQ(thrown[0].room, 12);
    EXPECT_EQ(thrown[0].seat, 0);
    EXPECT_TRUE(thrown[0].userId.sameBytes("me01"));
    EXPECT_EQ(thrown[0].item, kind);
    EXPECT_EQ(thrown[0].targetSeat, 1);
    EXPECT_TRUE(thrown[0].targetId.sameBytes("ann"));
    EXPECT_EQ(slots.count(), 0);
    EXPECT_EQ(match.items().flights().inAirFrom(0), 1);
    key(SDLK_2);  // nothing left to throw
    EXPECT_EQ(sentOf<MsgFlyItem>().size(), 1u);
}

TEST_F(RoomMatchTest, AMissingPictureLeavesTheRoomWithItsText) {
    // Picture 100's file is not written. The match does not start: the room is left with one leave
    // request and the missing-picture text is shown once.
    start({0});
    EXPECT_EQ(session.connectionState, ConnectionState::Lobby);
    EXPECT_EQ(sentOf<MsgRoomLeave>().size(), 1u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], kPictureMissingText);
    EXPECT_FALSE(match.inGame());
}

}  // namespace
}  // namespace zembla::test
