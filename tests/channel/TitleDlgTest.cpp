// The channel screen: its commands and their one-request rule, entering my
// own channel, the rows' colours and the list's scrolling, driven through SDL
// events with a recording sink.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "channel/CTitleDlg.h"
#include "controls/SkinClickSound.h"
#include "dispatch/DispatchFixture.h"
#include "model/session/SessionState.h"
#include "platform/Font.h"
#include "platform/UiHost.h"

namespace zembla::test {
namespace {

// Fixture holding the channel screen on a 1024x768 main window, with the session set to the
// channel screen on slot 1, group 3, channel 7. The sink records what is sent, the click-sound
// player counts clicks, and the loop's timers run on clockMs, which only advance moves.
class TitleDlgTest : public ::testing::Test {
  protected:
    UiHost host;
    std::unique_ptr<Font> font = Font::open("굴림", 12);
    SessionState session;
    RecordingSink sink;
    Window mainWindow;
    std::unique_ptr<CTitleDlg> title;
    // Counts calls to the showLobby action installed in SetUp.
    int lobbyShown = 0;
    // Counts sounds requested through SkinClickSound, so a test can tell an ordinary refresh from
    // a quiet one.
    int clicks = 0;
    // The time the loop's timers read; it starts at 1000 and changes only through advance.
    uint64_t clockMs = 1000;

    void SetUp() override {
        ASSERT_TRUE(font) << "the Nanum fonts must be installed";
        ASSERT_TRUE(host.start({"test", 1, true})) << host.lastError();
        // Timers fire against clockMs, so a held arrow repeats only while advance moves the clock.
        host.loop().setTimerClock([this] { return clockMs; });
        // The player is set through a static call and its lambda captures this fixture, so
        // TearDown clears it again.
        SkinClickSound::setPlayer([this](std::string_view) { ++clicks; });
        ASSERT_TRUE(mainWindow.create(host.windows().desktop(), Rect::ofSize(0, 0, 1024, 768)));
        title = std::make_unique<CTitleDlg>(*font, session, sink, CTitleListView::Sprites{});
        ASSERT_TRUE(title->createScreen(mainWindow));
        title->show(true);
        CTitleDlg::Actions actions;
        actions.showLobby = [this] { ++lobbyShown; };
        title->setActions(std::move(actions));
        // The session is set after the screen is built. Group 3, channel 7 is the channel that
        // channel(3, 7) rows match as my own.
        session.connectionState = ConnectionState::ChannelScreen;
        session.gameSlot = 1;
        session.channelGroupId = 3;
        session.channelNumber = 7;
        session.localUser.points = 0;  // grade class 2
        host.loop().drain();
    }
    void TearDown() override {
        // The dialog is destroyed first, while the player and clock still point at this fixture.
        // Only then are the static hooks cleared, so none outlives the fixture it captures.
        title.reset();
        SkinClickSound::setPlayer(nullptr);
        host.loop().setTimerClock(nullptr);
    }

    // SDL_PushEvent returns 1 when the event is queued; draining runs every handler before the
    // test checks anything.
    void push(SDL_Event e) {
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        host.loop().drain();
    }
    // Motion events fill only the motion fields. Button events fill the button fields with the
    // left button, a pressed or released state and the click count.
    void mouse(Uint32 type, int x, int y, Uint8 count = 1) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = count;
            e.button.x = x, e.button.y = y;
        }
        push(e);
    }
    void click(int x, int y) {
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        mouse(SDL_MOUSEBUTTONUP, x, y);
    }
    // Sends a single click, then a second press and release with clicks = 2, as SDL reports the
    // second press of a double click.
    void doubleClick(int x, int y) {
        click(x, y);
        mouse(SDL_MOUSEBUTTONDOWN, x, y, 2);
        mouse(SDL_MOUSEBUTTONUP, x, y, 2);
    }
    // Presses 5 pixels inside the button's top-left corner in screen coordinates, so the click
    // lands within the button.
    void clickButton(int id) {
        const Rect r = title->button(id).screenRect();
        click(r.left + 5, r.top + 5);
    }
    // Moves the clock in 10 ms steps and drains after each step, so every timer that falls due
    // fires on its own tick. advance(400) runs 40 steps; a value that is not a multiple of 10
    // rounds up, so advance(5) is one step.
    void advance(uint64_t ms) {
        for (uint64_t i = 0; i < ms; i += 10) {
            clockMs += 10;
            host.loop().drain();
        }
    }
    // A row's label point on the page (list at 20,117; row i at 44 + 34i).
    static Point rowPoint(int row) { return {20 + 200, 117 + 44 + 34 * row + 10}; }

    // Replaces the whole list. Each row is labelled "채널-group-channel", and the drain paints the
    // result.
    void list(const std::vector<ChannelEntry>& entries) {
        title->clearChannelList();
        for (const ChannelEntry& e : entries)
            title->addChannel(e, "채널-" + std::to_string(e.groupId) + "-" + std::to_string(e.channel));
        title->finishChannelList();
        host.loop().drain();
    }
    // Each row gets 10 users of 100 unless the caller says otherwise.
    static ChannelEntry channel(int16_t group, int16_t number, int16_t users = 10, int16_t capacity = 100) {
        ChannelEntry e;
        e.groupId = group;
        e.channel = number;
        e.setLoad(users, capacity, false);
        return e;
    }
    // Sent messages reduced to their signals, in the order they were sent.
    std::vector<int16_t> sentSignals() const {
        std::vector<int16_t> s;
        for (const SentMessage& m : sink.sent) s.push_back(m.signal());
        return s;
    }
};

// A click on Refresh sends one list request on slot 1, marks the request as pending, disables the
// button and opens the downloading window. While the request is pending a second refresh sends
// nothing.
TEST_F(TitleDlgTest, RefreshAsksOnceAndWaitsForTheList) {
    clickButton(CTitleDlg::kIdRefresh);
    EXPECT_EQ(sentSignals(), std::vector<int16_t>{MsgChannelListRequest::kSignal});
    EXPECT_EQ(sink.sent[0].slot, 1);
    EXPECT_EQ(session.requestPending, 1);
    EXPECT_FALSE(title->button(CTitleDlg::kIdRefresh).isEnabled());
    ASSERT_TRUE(title->waitWindow().exists());
    EXPECT_EQ(title->waitWindow().text().text(), CTitleDlg::kDownloadingText);
    EXPECT_EQ(clicks, 1);

    title->refresh();  // pending: ignored
    EXPECT_EQ(sink.sent.size(), 1u);

    // The list arrives.
    session.requestPending = 0;
    title->enableRefresh();
    title->closeDownloadingWindow();
    host.loop().drain();
    EXPECT_TRUE(title->button(CTitleDlg::kIdRefresh).isEnabled());
    EXPECT_FALSE(title->waitWindow().exists());

    // With nothing pending, leaving the channel screen alone still stops the request.
    session.connectionState = ConnectionState::Lobby;
    title->refresh();
    EXPECT_EQ(sink.sent.size(), 1u) << "only on the channel screen";
}

// The quiet refresh sets a flag, sends its request on the next drain without a click sound, and
// then clears the flag.
TEST_F(TitleDlgTest, RefreshFromTheLobbyPlaysNoClick) {
    title->refreshQuietly();
    EXPECT_TRUE(title->silentRefresh());
    host.loop().drain();
    EXPECT_EQ(sentSignals(), std::vector<int16_t>{MsgChannelListRequest::kSignal});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(title->silentRefresh());
}

// Row 0 is group 3, channel 7, which is the session's own channel. Entering it only returns to the
// lobby: nothing is sent and no request is left pending.
TEST_F(TitleDlgTest, EnteringMyOwnChannelGoesBackToTheLobbyAndSendsNothing) {
    list({channel(3, 7), channel(3, 8)});
    doubleClick(rowPoint(0).x, rowPoint(0).y);
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_EQ(lobbyShown, 1);
    EXPECT_EQ(session.connectionState, ConnectionState::Lobby);
    EXPECT_EQ(session.requestPending, 0);
}

// Row 2 has channel number -1, so double-clicking it neither sends nor selects. Row 1 sends a
// channel request for group 3, channel 8.
TEST_F(TitleDlgTest, EnteringAnotherChannelAsksTheServerOnceAndWaits) {
    list({channel(3, 7), channel(3, 8), channel(2, -1)});
    doubleClick(rowPoint(2).x, rowPoint(2).y);  // a negative number: nothing
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_EQ(title->channels().selectedIndex(), -1);

    doubleClick(rowPoint(1).x, rowPoint(1).y);
    ASSERT_EQ(sentSignals(), std::vector<int16_t>{MsgChannelRequest::kSignal});
    MsgChannelRequest m;
    ASSERT_TRUE(sink.sent[0].read(m));
    EXPECT_EQ(m.group, 3);
    EXPECT_EQ(m.channel, 8);
    EXPECT_EQ(session.requestPending, 1);
    ASSERT_TRUE(title->waitWindow().exists());
    EXPECT_EQ(title->waitWindow().text().text(), CTitleDlg::kConnectingText);

    // While the answer is awaited, neither another entry nor the return goes through.
    doubleClick(rowPoint(0).x, rowPoint(0).y);
    clickButton(CTitleDlg::kIdReturn);
    EXPECT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(lobbyShown, 0);
    EXPECT_EQ(session.connectionState, ConnectionState::ChannelScreen);
}

TEST_F(TitleDlgTest, TheRowButtonEntersItsRow) {
    list({channel(3, 7), channel(4, 2)});
    // x is 430 and y is 117 + 40 + 34 + 10 = 201, on row 1. A single click on the row's button
    // enters it.
    click(20 + 400 + 10, 117 + 40 + 34 + 10);  // row 1's button
    ASSERT_EQ(sentSignals(), std::vector<int16_t>{MsgChannelRequest::kSignal});
    MsgChannelRequest m;
    ASSERT_TRUE(sink.sent[0].read(m));
    EXPECT_EQ(m.group, 4);
    EXPECT_EQ(m.channel, 2);
}

// An empty field sends nothing. Once a search is sent, both the field and the Find button stay
// disabled until enableUserSearch is called.
TEST_F(TitleDlgTest, FindSendsTheTypedIdAndLocksTheSearchUntilTheAnswer) {
    clickButton(CTitleDlg::kIdFind);
    EXPECT_TRUE(sink.sent.empty()) << "an empty field sends nothing";
    title->searchField().setText("finder01");
    clickButton(CTitleDlg::kIdFind);
    ASSERT_EQ(sentSignals(), std::vector<int16_t>{MsgFindUser::kSignal});
    MsgFindUser m;
    ASSERT_TRUE(sink.sent[0].read(m));
    EXPECT_EQ(m.search.view(), "finder01");
    EXPECT_FALSE(title->searchField().isEnabled());
    EXPECT_FALSE(title->button(CTitleDlg::kIdFind).isEnabled());
    title->enableUserSearch();
    EXPECT_TRUE(title->searchField().isEnabled());
    EXPECT_TRUE(title->button(CTitleDlg::kIdFind).isEnabled());
}

// Seventeen rows fit; the eighteenth makes the arrows work, held or clicked.
TEST_F(TitleDlgTest, ArrowsScrollOnlyPastSeventeenAndRepeatWhileHeld) {
    std::vector<ChannelEntry> entries;
    for (int i = 1; i <= 17; ++i) entries.push_back(channel(1, static_cast<int16_t>(i)));
    list(entries);
    // The down arrow sits at page (510, 723).
    const Point down{20 + 490, 117 + 606};
    click(down.x, down.y);
    EXPECT_EQ(title->channels().top(), 0);

    entries.push_back(channel(1, 18));
    list(entries);
    // With 18 rows the top row can move only as far as 18 - 17 = 1, so the second click changes
    // nothing.
    click(down.x, down.y);
    EXPECT_EQ(title->channels().top(), 1);
    click(down.x, down.y);
    EXPECT_EQ(title->channels().top(), 1);

    for (int i = 19; i <= 40; ++i) entries.push_back(channel(1, static_cast<int16_t>(i)));
    list(entries);
    // Reloading the list sends the view back to its first row.
    EXPECT_EQ(title->channels().top(), 0);
    // The press itself scrolls one row, and the held repeats bring the top to 3. After the
    // release, another 400 ms leaves it at 3.
    mouse(SDL_MOUSEBUTTONDOWN, down.x, down.y);
    EXPECT_EQ(title->channels().top(), 1);
    advance(400);  // eight ticks: two repeats
    EXPECT_EQ(title->channels().top(), 3);
    mouse(SDL_MOUSEBUTTONUP, down.x, down.y);
    advance(400);
    EXPECT_EQ(title->channels().top(), 3);
}

// Counts the pixels in r that equal colour. r is half-open: its right column and bottom row are
// not counted.
int countColour(const CPage& page, const Rect& r, uint16_t colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += page.pixel(x, y) == colour;
    return n;
}

// Grade class 2 (no points): group 2 and group 1 are green, group 3 blue, others grey.
TEST_F(TitleDlgTest, RowTextsTakeTheColourOfTheirGradeClass) {
    list({channel(2, 1), channel(3, 1), channel(5, 1), channel(1, 1)});
    // The colours are converted to 16-bit values so they can be compared with the page's pixels.
    const uint16_t green = Rgb{61, 168, 49}.to555(), blue = Rgb{32, 154, 185}.to555(),
                   grey = Rgb{115, 116, 112}.to555();
    const CPage& page = host.page();
    // The expected colours follow the list's order: groups 2, 3, 5 and 1.
    const uint16_t expected[] = {green, blue, grey, green};
    for (int row = 0; row < 4; ++row) {
        // Each label box is 373 x 25, starting at x = 60, three pixels above the row's top. For
        // row 0 it covers y 158 to 182.
        const Rect label = Rect::ofSize(20 + 40, 117 + 44 + 34 * row - 3, 272 + 81 + 20, 25);
        for (uint16_t colour : {green, blue, grey}) {
            // The row's own colour must appear on more than 10 pixels, and each of the other two
            // colours on none.
            if (colour == expected[row])
                EXPECT_GT(countColour(page, label, colour), 10) << "row " << row;
            else
                EXPECT_EQ(countColour(page, label, colour), 0) << "row " << row;
        }
    }
    // An empty row draws no text.
    EXPECT_EQ(countColour(page, Rect::ofSize(20 + 40, 117 + 44 + 34 * 5 - 3, 370, 25), green), 0);
}

}  // namespace
}  // namespace zembla::test
